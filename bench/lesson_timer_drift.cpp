// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the first point of the lesson in the real lesson window and reports
// the wall-clock time from its choice to the tick that runs it out against
// the ticks the countdown took, each worth 100 ms. Usage:
//   bench_lesson_timer_drift [seconds] [--busy]
// With --busy a spinning thread keeps another core occupied for the run.
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

#include "busy_core.h"
#include "desktop_window_host.h"
#include "drift_arguments.h"
#include "lesson_bench_support.h"

int main(int argc, char* argv[]) {
    const auto [seconds, busy] = bench::parseDriftArguments(argc, argv);
    QApplication application(argc, argv);
    model::Tables tables;
    ui::DesktopWindowHost host;
    bench::QuietDesktopPlatform platform(host);
    std::unique_ptr<lesson::Dulem> dulem = bench::startLesson(tables, platform, &host, seconds);

    const bench::BusyCore busyCore(busy);

    QElapsedTimer sinceChoice;
    int ticks = 0;
    qint64 wallMs = 0;
    const std::function<void()> tick = dulem->Timer1.onTimer;
    dulem->Timer1.onTimer = [&] {
        tick();
        ++ticks;
        if (dulem->Visited[1] == 1 && wallMs == 0) {
            wallMs = sinceChoice.elapsed();
            dulem->Timer1.setEnabled(false);
            // The lesson window refuses a close (it asks the exit question),
            // and quit() would ask every window to close first.
            QApplication::exit(0);
        }
    };
    // The point starts with the timer's period, as a click right after a tick.
    dulem->Timer1.setEnabled(false);
    dulem->TickCount = 0;
    dulem->Timer1.setEnabled(true);
    dulem->List_Ur_0.setSelectedIndex(0);
    sinceChoice.start();
    QApplication::exec();

    const qint64 countedMs = static_cast<qint64>(ticks) * controls::Timer::kIntervalMs;
    std::printf("busy=%d seconds=%d ticks=%d counted_ms=%lld wall_ms=%lld drift_ms=%lld\n",
                busy ? 1 : 0, seconds, ticks, static_cast<long long>(countedMs),
                static_cast<long long>(wallMs), static_cast<long long>(wallMs - countedMs));
    return 0;
}
