#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace config_tool {

// What a command prints: out for results, err for faults and warnings.
struct ToolOutput {
    QString out;
    QString err;
};

// Exit codes of the tool.
inline constexpr int kDone = 0;
inline constexpr int kRefused = 1;  // bad settings, a file the lesson refuses, I/O failure
inline constexpr int kUsage = 2;

struct Command {
    QString name;
    QString arguments;  // as shown in the usage text
    QString summary;
    int argumentCount = 0;
    std::function<int(const QStringList& arguments, ToolOutput& output)> run;
};

// Every subcommand; a new one is one more entry here.
const std::vector<Command>& commands();

// Runs the tool on its arguments (without the program name).
int runTool(const QStringList& arguments, ToolOutput& output);

}  // namespace config_tool
