// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_line.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace config_tool {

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
};

// Every subcommand; a new one is one more entry here.
const std::vector<Command>& commands();

// Runs the tool on its arguments (without the program name).
int runTool(const QStringList& arguments, ToolOutput& output);

}  // namespace config_tool
