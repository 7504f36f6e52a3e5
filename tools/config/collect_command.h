// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tool.h"

namespace config_tool {

// collect <lesson folder> <destination> [--name NAME]: copies the lesson
// folder's answers files (with their dated copies) and task exports into
// <destination>/NAME, NAME being this computer's host name unless given.
// Nothing there is overwritten; every file copied is reported, and any
// failure makes the exit code non-zero.
int collectCommand(const Arguments& arguments, ToolOutput& output);

}  // namespace config_tool
