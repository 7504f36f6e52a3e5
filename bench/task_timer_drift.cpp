// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a 20-second level-1 task in the real tasks window and reports the
// wall-clock time from its display to the lock against the ticks the
// countdown took, each worth 100 ms. With --busy a spinning thread keeps
// another core occupied for the whole run.
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

#include "busy_core.h"
#include "desktop_platform.h"
#include "desktop_window_host.h"
#include "dulem_n.h"
#include "tasks_screen_start.h"

namespace {

constexpr const char* kTaskSeconds = "20";

constexpr int kEveryTask = 99;

// Task 1 made a short level-1 task on the screen as the lesson leaves it.
void prepareShortFirstTask(model::Tables& tables) {
    prepareTasksScreenTables(tables, kEveryTask);
    tables.ofDulem_Glos.Wremena(4).setEntry(1, QStringLiteral("1"));
    tables.ofDulem_Glos.Wremena(1).setEntry(1, QString::fromLatin1(kTaskSeconds));
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool busy = argc > 1 && std::strcmp(argv[1], "--busy") == 0;
    QApplication application(argc, argv);
    model::Tables tables;
    prepareShortFirstTask(tables);
    ui::DesktopWindowHost host;
    ui::DesktopPlatform platform(host);
    tasks::Dulem_n screen(tables, platform, &host);
    screen.Form_Load();
    screen.show();

    const bench::BusyCore busyCore(busy);

    QElapsedTimer sinceDisplay;
    int ticks = 0;
    qint64 wallMs = 0;
    const std::function<void()> tick = screen.Timer_n.onTimer;
    screen.Timer_n.onTimer = [&] {
        tick();
        ++ticks;
        if (screen.isAnswerLocked() && wallMs == 0) {
            wallMs = sinceDisplay.elapsed();
            screen.Timer_n.setEnabled(false);
            QCoreApplication::exit(0);
        }
    };
    screen.Timer_n.setEnabled(true);
    screen.List_Un_1.setSelectedIndex(0);
    sinceDisplay.start();
    QApplication::exec();

    const qint64 countedMs = static_cast<qint64>(ticks) * controls::Timer::kIntervalMs;
    std::printf("busy=%d ticks=%d counted_ms=%lld wall_ms=%lld drift_ms=%lld\n", busy ? 1 : 0,
                ticks, static_cast<long long>(countedMs), static_cast<long long>(wallMs),
                static_cast<long long>(wallMs - countedMs));
    return 0;
}
