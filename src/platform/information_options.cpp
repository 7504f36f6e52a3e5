// SPDX-License-Identifier: GPL-3.0-or-later
#include "information_options.h"

#include <cstdio>
#include <cstring>

namespace platform {

std::optional<int> answerInformationOption(int argc, char* argv[], const char* program,
                                           const char* help) {
    // Only a lone argument counts. "--help" followed by anything else, or no argument, returns
    // nothing and the normal start goes on.
    if (argc != 2) {
        return std::nullopt;
    }
    const char* option = argv[1];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
        std::fputs(help, stdout);
    } else if (std::strcmp(option, "--version") == 0) {
        std::printf("%s %s\n", program, DULEM_VERSION);
    } else {
        return std::nullopt;
    }
    // The exit code is 1 when the text could not be flushed, for example to a closed standard
    // output.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace platform
