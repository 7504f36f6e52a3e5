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

// The names collect takes from a lesson folder, as wildcards: the answers
// files with the copies kept beside them, and the task exports.
QStringList collectedPatterns();

// Whether a name stays one entry inside a folder: not empty, . or .., and
// without / \\ or control characters.
bool validName(const QString& name);

// How storing one collected file ended.
enum class Copied { Done, AlreadyThere, Failed };

// Stores a collected file's bytes at target under collect's rules: a file
// already there with the same bytes is left as it is, a different one is
// never overwritten (told in output.err, with what to do instead).
Copied storeCollected(const QByteArray& bytes, const QString& target, const QString& instead,
                      ToolOutput& output);

}  // namespace config_tool
