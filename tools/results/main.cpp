// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_command.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// The task tests installed beside the program (share/dulem/task_tests under
// its prefix), which a teacher may copy and change; the compiled-in ones
// where none are installed, as in a build folder.
QString installedTaskTests() {
    const QString bin = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    const QString installed = QDir::cleanPath(bin + QStringLiteral("/../share/dulem/task_tests"));
    return !bin.isEmpty() && QFileInfo(installed).isDir() ? installed : results::kBuiltInTaskTests;
}

}  // namespace

int main(int argc, char* argv[]) {
    command_line::ToolOutput output;
    bool progressShown = false;
    const int code = results::runResultsCommand(
        command_line::argumentsOf(argc, argv), output,
        [&progressShown](const QString& line) {
            std::fprintf(stderr, "\r%s", line.toUtf8().constData());
            std::fflush(stderr);
            progressShown = true;
        },
        installedTaskTests());
    // Ends the progress line, where there was one (not after --help).
    if (progressShown) {
        std::fputs("\n", stderr);
    }
    command_line::print(output);
    return code;
}
