// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for the timer-drift benchmarks: a bare 100 ms QTimer in a shown
// empty window, counted as most programs count it (one timeout, 100 ms), for
// the given seconds' worth of timeouts. Usage: bench_qtimer_drift [seconds] [--busy]
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

#include "busy_core.h"
#include "drift_arguments.h"

int main(int argc, char* argv[]) {
    const auto [seconds, busy] = bench::parseDriftArguments(argc, argv);
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(792, 566);
    window.show();
    const bench::BusyCore busyCore(busy);

    constexpr int kIntervalMs = 100;
    const int wanted = seconds * 1000 / kIntervalMs;
    int ticks = 0;
    qint64 wallMs = 0;
    QElapsedTimer sinceStart;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == wanted) {
            wallMs = sinceStart.elapsed();
            timer.stop();
            QCoreApplication::exit(0);
        }
    });
    timer.start(kIntervalMs);
    sinceStart.start();
    QApplication::exec();

    const qint64 countedMs = static_cast<qint64>(ticks) * kIntervalMs;
    std::printf("busy=%d seconds=%d ticks=%d counted_ms=%lld wall_ms=%lld drift_ms=%lld\n",
                busy ? 1 : 0, seconds, ticks, static_cast<long long>(countedMs),
                static_cast<long long>(wallMs), static_cast<long long>(wallMs - countedMs));
    return 0;
}
