// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tool.h"
#include "text_file.h"

#include <QByteArray>
#include <QString>

namespace config_tool {

// Reads a whole regular file of at most limit bytes. Anything else (missing,
// a folder, a FIFO, a device, too large) is refused with a Bulgarian message
// in output.err, without waiting on the file.
bool readWholeFile(const QString& path, qint64 limit, QByteArray& bytes, ToolOutput& output);

// The size of a file too large to read, for telling it in a message.
QString sizeText(qint64 bytes);

// Reports a save of the file target (files::saveBytes, which every file the
// tool writes goes through): when it failed, says so in output.err with the
// cause on the line below. Whether it was saved.
bool reportSave(const QString& target, const files::Result& saved, ToolOutput& output);

// Why the file at target must not be replaced, naming what it is; empty when it
// may. A link would be cut from what it points to and a file marked read-only
// was protected by someone on purpose (root too must not override that).
QString replaceRefusal(const QString& target);

// Creates a folder and its parents; false with a message when it cannot.
bool makeFolder(const QString& path, ToolOutput& output);

// What the steps above said in output.err when one failed, as a result's cause.
files::Result failedWith(const ToolOutput& output);

}  // namespace config_tool
