// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tool.h"

#include <cstdio>

#include <unistd.h>

int main(int argc, char* argv[]) {
    config_tool::ToolOutput output;
    config_tool::Arguments live;
    bool progressShown = false;
    // The progress line only on a terminal, where the next one replaces it.
    if (isatty(STDERR_FILENO)) {
        live.progress = [&progressShown](const QString& line) {
            std::fprintf(stderr, "\r%s\033[K", line.toUtf8().constData());
            std::fflush(stderr);
            progressShown = true;
        };
    }
    // A new screen replaces the one before it on a terminal.
    live.screen = [](const QString& screen) {
        std::fputs(isatty(STDOUT_FILENO) ? "\r\033[K\033[H\033[2J" : "\n", stdout);
        std::fputs(screen.toUtf8().constData(), stdout);
        std::fflush(stdout);
    };
    const int code = config_tool::runTool(command_line::argumentsOf(argc, argv), output, live);
    if (progressShown) {
        std::fputs("\r\033[K", stderr);
    }
    command_line::print(output);
    return code;
}
