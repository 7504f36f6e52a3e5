// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_line.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace config_tool {

using command_line::ProgressLine;
using command_line::ToolOutput;

// Exit codes of the tool.
inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;  // bad settings, a file the lesson refuses, I/O failure
inline constexpr int kUsage = 2;

// A command's arguments: the positional ones in order, options by name.
struct Arguments {
    QStringList positional;
    QHash<QString, QString> options;  // "--force" -> "", "--name" -> its value
    bool has(const QString& option) const { return options.contains(option); }
    // Where a long command shows how far it is, and where a command that
    // keeps running shows each new screen; both print at once.
    ProgressLine progress;
    std::function<void(const QString& screen)> screen;
};

struct Command {
    QString name;
    QString arguments;  // as shown in the usage text
    QString summary;
    int argumentCount = 0;
    QStringList flags;         // options without a value
    QStringList valueOptions;  // options followed by a value
    bool hidden = false;       // a developer's command, left out of the usage text
    std::function<int(const Arguments& arguments, ToolOutput& output)> run;
    int optionalArguments = 0;  // how many more positional ones it may take
};

// Every subcommand; a new one is one more entry here.
const std::vector<Command>& commands();

// Runs the tool on its arguments (without the program name); live carries
// the progress and screen callbacks of a command that shows them.
int runTool(const QStringList& arguments, ToolOutput& output, const Arguments& live = {});

// The configuration file a path gives: a KRAG4.DLM as it is, or settings
// text turned into one; nothing (told in output.err) when it cannot be read
// or the lesson would refuse it.
std::optional<QByteArray> lessonConfigBytes(const QString& path, ToolOutput& output);

}  // namespace config_tool
