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

// dulem-results [--no-run] [--out FOLDER] [--name NAME] [--jobs N]
//               [--tests FOLDER] PATH...
// Returns the process's exit code.
int runResultsCommand(const QStringList& arguments, const CommandOutput& output);

}  // namespace results
