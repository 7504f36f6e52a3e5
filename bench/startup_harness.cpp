// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the lesson exactly as the program does (platform, name, icon,
// translations, the run) and ends at the first expose of the lesson screen,
// so that a whole-process timer measures the start-up to the first shown window.
// With --steps it prints what each step of the start took, in milliseconds:
// application=… content=… name-locale-icon=… folder-lock=… screens=…
// start-up-sequence=… end-hooks=… window=… first-expose=…
#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <cstring>

#include "expose_quitter.h"
#include "reading_ahead.h"
#include "run.h"

int main(int argc, char* argv[]) {
    QElapsedTimer clock;
    clock.start();
    QStringList steps;
    qint64 last = 0;
    const auto stepEnded = [&](const char* step) {
        const qint64 now = clock.nsecsElapsed();
        steps << QStringLiteral("%1=%2")
                     .arg(QString::fromLatin1(step))
                     .arg(static_cast<double>(now - last) / 1e6, 0, 'f', 2);
        last = now;
    };
    const bool timed = argc > 1 && std::strcmp(argv[1], "--steps") == 0;

    app::Run::choosePlatform();
    app::ReadingAhead ahead;
    QApplication application(argc, argv);
    stepEnded("application");
    model::Tables& tables = ahead.tables();
    stepEnded("content");
    app::Run::prepareApplication(application);
    stepEnded("name-locale-icon");
    app::Run run(tables, timed ? app::Run::StepClock(stepEnded) : app::Run::StepClock());
    if (!run.start()) {
        return 1;
    }
    ui::FormWidget* form = run.host().formOf(run.lessonScreen());
    bench::quitOnFirstExpose(form, [&] {
        if (timed) {
            stepEnded("first-expose");
            std::printf("%s\n", qPrintable(steps.join(QLatin1Char(' '))));
        }
    });
    return QApplication::exec();
}
