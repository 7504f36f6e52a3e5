// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tool.h"

int main(int argc, char* argv[]) {
    config_tool::ToolOutput output;
    const int code = config_tool::runTool(command_line::argumentsOf(argc, argv), output);
    command_line::print(output);
    return code;
}
