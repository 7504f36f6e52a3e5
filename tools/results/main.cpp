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
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    results::CommandOutput output;
    output.out = [](const QString& text) { std::fputs(text.toUtf8().constData(), stdout); };
    output.err = [](const QString& text) { std::fputs(text.toUtf8().constData(), stderr); };
    output.progress = [](const QString& line) {
        std::fprintf(stderr, "\r%s", line.toUtf8().constData());
        std::fflush(stderr);
    };
    const int code = results::runResultsCommand(arguments, output, installedTaskTests());
    std::fputs("\n", stderr);
    return code;
}
