// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer_driver.h"

#include <gtest/gtest.h>

namespace {

struct Clock {
    qint64 now = 0;
    std::function<qint64()> fn() {
        return [this] { return now; };
    }
};

TEST(TimerDriver, DeliversEveryWholePeriodThatPassed) {
    controls::Timer timer(QStringLiteral("t"));
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    Clock clock;
    ui::TimerDriver driver(timer, clock.fn());
    timer.setEnabled(true);
    clock.now = 99;
    driver.deliverDueTicks();
    EXPECT_EQ(ticks, 0);
    // A late timeout catches up on the periods it missed.
    clock.now = 350;
    driver.deliverDueTicks();
    EXPECT_EQ(ticks, 3);
    clock.now = 400;
    driver.deliverDueTicks();
    EXPECT_EQ(ticks, 4);
}

TEST(TimerDriver, CatchUpIsBoundedAndStopsWhenATickDisablesTheTimer) {
    controls::Timer timer(QStringLiteral("t"));
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    Clock clock;
    ui::TimerDriver driver(timer, clock.fn());
    timer.setEnabled(true);
    clock.now = 3600 * 1000;
    driver.deliverDueTicks();
    EXPECT_EQ(ticks, ui::TimerDriver::kMaxCatchUpTicks);

    timer.onTimer = [&] {
        ++ticks;
        timer.setEnabled(false);
    };
    ticks = 0;
    clock.now += 1000;
    driver.deliverDueTicks();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(driver.isRunning());
}

}  // namespace
