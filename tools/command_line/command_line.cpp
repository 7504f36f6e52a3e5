// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <cstdio>

namespace command_line {

// Starts at 1 to skip the program's name, and decodes each argument with the local 8-bit encoding.
QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Writes out and then err, each encoded as UTF-8 and exactly as given, with no newline added.
void print(const ToolOutput& output) {
    std::fputs(output.out.toUtf8().constData(), stdout);
    std::fputs(output.err.toUtf8().constData(), stderr);
}

}  // namespace command_line
