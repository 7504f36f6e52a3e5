// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_command.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>

namespace {

std::atomic_bool interrupted{false};

// Ctrl+C or a SIGTERM ends the checks, whose scratch folder is then removed;
// a second one ends the program at once.
extern "C" void onInterrupt(int) {
    if (interrupted.exchange(true)) {
        ::_exit(130);
    }
}

void catchInterrupts() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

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
    catchInterrupts();
    command_line::ToolOutput output;
    bool progressShown = false;
    const int code = results::runResultsCommand(
        command_line::argumentsOf(argc, argv), output,
        [&progressShown](const QString& line) {
            std::fprintf(stderr, "\r%s", line.toUtf8().constData());
            std::fflush(stderr);
            progressShown = true;
        },
        installedTaskTests(), &interrupted);
    // Ends the progress line, where there was one (not after --help).
    if (progressShown) {
        std::fputs("\n", stderr);
    }
    command_line::print(output);
    return code;
}
