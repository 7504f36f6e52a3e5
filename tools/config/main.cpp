// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tool.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    config_tool::ToolOutput output;
    const int code = config_tool::runTool(arguments, output);
    std::fputs(output.out.toUtf8().constData(), stdout);
    std::fputs(output.err.toUtf8().constData(), stderr);
    return code;
}
