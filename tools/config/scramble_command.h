// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tool.h"

namespace config_tool {

// scramble <list.json> <scrambled.json>: stores every entry of a lesson list
// (a JSON array of strings) in the scrambled form that the lesson reads
// when switch 31 is on. Nothing is written unless every entry can be.
int scrambleCommand(const QStringList& arguments, ToolOutput& output);

}  // namespace config_tool
