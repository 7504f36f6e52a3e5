// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <cstring>

namespace bench {

// The drift harnesses take the countdown's length in seconds and "--busy"
// to keep the other core spinning meanwhile.
struct DriftArguments {
    int seconds = 10;
    bool busy = false;
};

inline DriftArguments parseDriftArguments(int argc, char* argv[]) {
    DriftArguments args;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--busy") == 0) {
            args.busy = true;
        } else {
            args.seconds = std::atoi(argv[i]);
        }
    }
    return args;
}

}  // namespace bench
