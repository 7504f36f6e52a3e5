// SPDX-License-Identifier: GPL-3.0-or-later
// dulem-collect LESSON_FOLDER DESTINATION [--name NAME]: dulem-config's
// collect alone, for a student's computer, which has no teacher's tools.
// dulem-lesson --collect runs it on the account's lesson folder.
#include "config_tool.h"

int main(int argc, char* argv[]) {
    config_tool::ToolOutput output;
    const int code = config_tool::runTool(
        QStringList{QStringLiteral("collect")} + command_line::argumentsOf(argc, argv), output);
    command_line::print(output);
    return code;
}
