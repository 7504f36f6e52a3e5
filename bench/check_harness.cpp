// SPDX-License-Identifier: GPL-3.0-or-later
// „Провери“ in the real tasks window: from the entry's command to the report
// on the screen, for the author's solution of task 1, against compiling and
// running the same program alone with g++ from a shell; and how late the
// screen's 100 ms tick came while the checks ran. The first check, made
// while the common header may still be precompiling, is reported apart.
// Prints: first_ms=… check_ms=… floor_ms=… ratio=… tick_late_ms=…
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "desktop_platform.h"
#include "desktop_window_host.h"
#include "dulem_n.h"
#include "example_check_seam.h"
#include "numbers.h"
#include "tasks_screen_start.h"

namespace {

constexpr int kRounds = 7;
constexpr int kEveryTask = 99;
constexpr int kPreparedMs = 4000;  // the header precompiled meanwhile

// The author's solution of task 1, as the lesson holds it.
QString authorsSolution(const model::Tables& tables) {
    const model::List& lines = tables.ofDulem_Zad.Uslowie_L(1);
    QStringList code;
    for (int j = model::wholeNumber16(tables.ofDulem_Zad.Redowe_L(2).entry(1)); j < lines.count();
         ++j) {
        code << lines.entry(j);
    }
    return code.join(QLatin1Char('\n'));
}

qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the event loop until done says so.
void waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1);
    }
}

// Compiling and running the program alone, as a student would from a shell.
qint64 shellFloorMs(const QString& source) {
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("answer.cpp")));
    file.open(QIODevice::WriteOnly);
    file.write(source.toUtf8());
    file.close();
    std::vector<qint64> times;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        shell.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("g++ -o answer answer.cpp && echo 5 | ./answer >/dev/null")});
        shell.waitForFinished(-1);
        times.push_back(clock.elapsed());
    }
    return median(times);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    model::Tables tables;
    prepareTasksScreenTables(tables, kEveryTask);
    tables.ofDulem_Glos.Wremena(4).setEntry(1, QStringLiteral("1"));
    tables.ofDulem_Glos.Wremena(1).setEntry(1, QStringLiteral("3600"));
    ui::DesktopWindowHost host;
    ui::DesktopPlatform platform(host);
    tasks::Dulem_n screen(tables, platform, &host);
    screen.Form_Load();
    screen.show();
    app::ExampleCheckSeam checker;
    screen.setAnswerCheck(&checker);
    checker.prepare();
    screen.Timer_n.setEnabled(true);
    screen.List_Un_1.setSelectedIndex(0);

    // The latest tick against its 100 ms, while checks run.
    QElapsedTimer sinceTick;
    qint64 lateMs = 0;
    bool checking = false;
    const std::function<void()> tick = screen.Timer_n.onTimer;
    screen.Timer_n.onTimer = [&] {
        tick();
        if (checking && sinceTick.isValid()) {
            lateMs = std::max(lateMs, sinceTick.elapsed() - controls::Timer::kIntervalMs);
        }
        sinceTick.start();
    };

    const QString waiting = QStringLiteral("Проверява се…");
    const auto check = [&] {
        QElapsedTimer clock;
        clock.start();
        screen.mnu_Proweri.userChose();
        waitUntil([&] { return screen.Text_Proweri.text() != waiting; });
        return clock.elapsed();
    };
    screen.Text_Un[tasks::Dulem_n::kAnswerField].userEdited(authorsSolution(tables));
    waitUntil([&] { return screen.mnu_Proweri.isEnabled(); });
    checking = true;
    const qint64 firstMs = check();
    checking = false;
    QElapsedTimer pause;
    pause.start();
    waitUntil([&] { return pause.elapsed() >= kPreparedMs; });
    checking = true;
    std::vector<qint64> times;
    for (int i = 0; i < kRounds; ++i) {
        times.push_back(check());
    }
    checking = false;
    if (!screen.Text_Proweri.text().contains(QStringLiteral("Примерът минава."))) {
        std::fprintf(stderr, "the check did not pass:\n%s\n",
                     qPrintable(screen.Text_Proweri.text()));
        return 1;
    }
    const qint64 checkMs = median(times);
    const qint64 floorMs = shellFloorMs(authorsSolution(tables));
    std::printf("first_ms=%lld check_ms=%lld floor_ms=%lld ratio=%.2f tick_late_ms=%lld\n",
                static_cast<long long>(firstMs), static_cast<long long>(checkMs),
                static_cast<long long>(floorMs), static_cast<double>(checkMs) / floorMs,
                static_cast<long long>(lateMs));
    return 0;
}
