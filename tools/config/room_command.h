// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tool.h"
#include "room_file.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace config_tool {

// room <стая> prepare <файл> | collect <клас> | status [--watch]: the three
// actions on every computer of a room file at once, over OpenSSH.
int roomCommand(const Arguments& arguments, ToolOutput& output);

// Reads a room file; every bad line is told in output.err and then nothing
// is returned, so that nothing runs.
std::optional<QList<RoomComputer>> readRoomFile(const QString& path, ToolOutput& output);

// Puts the configuration file into every computer's lesson folder: a line
// per computer in output.out, kRefused when any failed.
int prepareRoom(const QList<RoomComputer>& computers, const QByteArray& config, ToolOutput& output,
                const ProgressLine& progress = {});

// Brings every computer's answers files and task exports into
// classFolder/ИМЕ under collect's rules: a line per computer, kRefused when
// any failed.
int collectRoom(const QList<RoomComputer>& computers, const QString& classFolder,
                ToolOutput& output, const ProgressLine& progress = {});

// The room's state as a table, a row per computer; kRefused when a computer
// could not be reached.
int roomStatus(const QList<RoomComputer>& computers, ToolOutput& output,
               const ProgressLine& progress = {});

}  // namespace config_tool
