// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_line.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace results {

// Where the task tests are compiled in.
inline const QString kBuiltInTaskTests = QStringLiteral(":/task_tests");

// dulem-results [--no-run] [--out FOLDER] [--name NAME] [--jobs N]
//               [--tests FOLDER] PATH... | --help | --version
// The task tests come from `defaultTests` unless --tests names a folder.
// How many programs are checked is shown through `progress` as they are.
// Once `interrupted` is set, the checks stop, their scratch folder is
// removed and no report is written. Returns the process's exit code.
int runResultsCommand(const QStringList& arguments, command_line::ToolOutput& output,
                      const command_line::ProgressLine& progress = {},
                      const QString& defaultTests = kBuiltInTaskTests,
                      const std::atomic_bool* interrupted = nullptr);

}  // namespace results
