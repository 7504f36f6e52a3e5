// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace command_line {

// What a command prints: out for results, err for faults and warnings. Both
// are printed when the command has ended, with its exit code returned apart.
struct ToolOutput {
    QString out;
    QString err;
};

// Shows a line that replaces the one before it, at once, while a long
// command runs.
using ProgressLine = std::function<void(const QString& line)>;

// The program's arguments without its name.
QStringList argumentsOf(int argc, char* argv[]);

// Prints out on the standard output and err on the standard error.
void print(const ToolOutput& output);

}  // namespace command_line
