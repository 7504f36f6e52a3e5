// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

namespace platform {

// `--help` (or `-h`) and `--version` given alone, answered on standard output
// before any window exists, so that they work without a display. The exit
// code when one of them was asked; nothing otherwise.
std::optional<int> answerInformationOption(int argc, char* argv[], const char* program,
                                           const char* help);

}  // namespace platform
