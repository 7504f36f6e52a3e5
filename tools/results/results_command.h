// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace results {

struct CommandOutput {
    std::function<void(const QString&)> out;       // results and help
    std::function<void(const QString&)> err;       // errors
    std::function<void(const QString&)> progress;  // a line that replaces the one before
};

// Where the task tests are compiled in.
inline const QString kBuiltInTaskTests = QStringLiteral(":/task_tests");

// dulem-results [--no-run] [--out FOLDER] [--name NAME] [--jobs N]
//               [--tests FOLDER] PATH... | --help | --version
// The task tests come from `defaultTests` unless --tests names a folder.
// Returns the process's exit code.
int runResultsCommand(const QStringList& arguments, const CommandOutput& output,
                      const QString& defaultTests = kBuiltInTaskTests);

}  // namespace results
