// SPDX-License-Identifier: GPL-3.0-or-later
// Eight hours of a lesson in about a second: both timers tick 288,000 times
// while points are chosen, tasks switched, answers typed and the focus
// window opened and closed, on real widgets. The heap must not grow once
// warmed up and every answer typed must still be there at the end.
#include <QApplication>
#include <QPixmapCache>

#include <gtest/gtest.h>

#include <malloc.h>

#include <map>
#include <memory>

#include "agreeing_platform.h"
#include "content_loader.h"
#include "desktop_window_host.h"
#include "dulem.h"
#include "qt_print.h"
#include "scratch_directory.h"
#include "shipped_setup.h"

namespace {

constexpr int kTicksPerSecond = 10;
constexpr int kTicksPerMinute = 60 * kTicksPerSecond;
constexpr int kTicksPerHour = 60 * kTicksPerMinute;
constexpr int kHours = 8;

// Bytes in use on the heap, mapped blocks included. The style's pixmap cache
// is emptied first: it keeps pictures of each new window's scroll bars up
// to its fixed limit (QPixmapCache::cacheLimit), which is growth by design.
size_t heapInUse() {
    QPixmapCache::clear();
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The sanitizers' allocator keeps freed blocks in quarantine and does not
// report through mallinfo2; leaks are theirs to find in that build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapMeasurable = false;
#else
constexpr bool kHeapMeasurable = true;
#endif
#else
constexpr bool kHeapMeasurable = true;
#endif

class SoakTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_scratch.isValid());
        writeShippedSetup("classroom.toml");
        model::ContentLoader().load(tables);
        dulem = std::make_unique<lesson::Dulem>(tables, platform, &host);
        dulem->Form_Load();
        // Every task gets ten minutes, so that answers can be typed in most
        // of them and some run out while the student is elsewhere.
        for (int n = 1; n < tables.ofDulem_Zad.Uslowie_L(0).count(); ++n) {
            tables.ofDulem_Glos.Wremena(1).setEntry(n, QStringLiteral("600"));
        }
        dulem->start();
        settle();
    }
    void TearDown() override {
        dulem.reset();
        settle();
    }

    // What the event loop does between ticks, timers aside (the ticks are
    // simulated): window-system events, deferred deletions, paint requests.
    static void settle() {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    tasks::Dulem_n& screen() { return dulem->tasksScreen(); }

    void choosePoint(int step) {
        if (!dulem->isVisible()) {
            return;
        }
        const int points = dulem->List_Ur_0.count();
        ASSERT_GT(points, 0);
        dulem->List_Ur_0.setSelectedIndex((step / (5 * kTicksPerMinute)) % points);
    }

    // Switches to the next task (opening the screen when needed) and types
    // an answer when the task still takes one.
    void nextTaskAndAnswer(int step) {
        if (!screen().isVisible()) {
            dulem->mnu_Wyprosi.userChose();
        }
        const int tasks = screen().List_Un_1.count();
        ASSERT_GT(tasks, 0);
        screen().List_Un_1.setSelectedIndex((screen().List_Un_1.selectedIndex() + 1) % tasks);
        if (screen().isAnswerLocked()) {
            return;
        }
        controls::TextField& answer = screen().Text_Un[tasks::Dulem_n::kAnswerField];
        answer.userFocused();
        const QString typed = QStringLiteral("return n <= 1 ? 1 : n * f(n - 1); // %1").arg(step);
        answer.userEdited(typed);
        typedAnswers[screen().CurrentTask] = typed;
    }

    void openAndCloseFocusWindow() {
        if (screen().isVisible()) {
            screen().mnu_Pylen_Ekran.userChose();
        } else {
            dulem->mnu_Fokus.userChose();
        }
        ASSERT_NE(dulem->focusWindow(), nullptr);
        settle();
        dulem->focusWindow()->userClosed();
        settle();
        ASSERT_EQ(dulem->focusWindow(), nullptr);
    }

    void runTicks(int firstStep, int lastStep) {
        for (int step = firstStep; step < lastStep; ++step) {
            dulem->Timer1.tick();
            screen().Timer_n.tick();
            ++lessonTicks;
            ++taskTicks;
            if (step % kTicksPerSecond == 0) {
                settle();
            }
            if (step % (5 * kTicksPerMinute) == 0) {
                choosePoint(step);
            }
            if (step % (2 * kTicksPerMinute) == 0) {
                nextTaskAndAnswer(step);
            }
            if (step % (10 * kTicksPerMinute) == 0) {
                openAndCloseFocusWindow();
            }
            if (step % (20 * kTicksPerMinute) == 7 * kTicksPerMinute && screen().isVisible()) {
                screen().mnu_IzhodN.userChose();
            }
        }
    }

    model::Tables tables;
    AgreeingPlatform platform;
    ui::DesktopWindowHost host;
    std::unique_ptr<lesson::Dulem> dulem;
    std::map<int, QString> typedAnswers;
    long lessonTicks = 0;
    long taskTicks = 0;

  private:
    ScratchDirectory m_scratch;
};

TEST_F(SoakTest, EightHoursOfTicksKeepTheHeapFlatAndEveryAnswer) {
    runTicks(0, kTicksPerHour);  // warm-up: caches, fonts, first windows
    const size_t warmedUp = heapInUse();
    runTicks(kTicksPerHour, kHours * kTicksPerHour);
    const size_t atEnd = heapInUse();

    EXPECT_EQ(lessonTicks, 288000);
    EXPECT_EQ(taskTicks, 288000);
    if (kHeapMeasurable) {
        // Seven hours may add Qt's own bookkeeping of the 42 focus windows
        // opened and closed (under 2 KiB each) and fragmentation, no more.
        constexpr size_t kTolerance = 256 * 1024;
        EXPECT_LE(atEnd, warmedUp + kTolerance) << "after warm-up " << warmedUp << " bytes";
    }

    // The answer in the field is stored by a return to the lesson.
    if (screen().isVisible()) {
        screen().mnu_IzhodN.userChose();
    }
    ASSERT_GE(typedAnswers.size(), 2u);
    for (const auto& [task, typed] : typedAnswers) {
        EXPECT_EQ(tables.ofDulem_n.List_Un(3).entry(task), typed) << "task " << task;
    }
}

}  // namespace
