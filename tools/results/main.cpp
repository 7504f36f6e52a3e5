// SPDX-License-Identifier: GPL-3.0-or-later
#include "results_command.h"

#include <cstdio>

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
    const int code = results::runResultsCommand(arguments, output);
    std::fputs("\n", stderr);
    return code;
}
