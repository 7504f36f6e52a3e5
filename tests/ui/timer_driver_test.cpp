// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer_driver.h"

#include <gtest/gtest.h>

namespace {

// A running timer that counts its ticks, driven on a clock the test sets.
class TimerDriverTest : public ::testing::Test {
  protected:
    TimerDriverTest() {
        timer.onTimer = [this] { ++ticks; };
        timer.setEnabled(true);
    }
    void deliverAt(qint64 ms) {
        now = ms;
        driver.deliverDueTicks();
    }

    controls::Timer timer{QStringLiteral("t")};
    int ticks = 0;
    qint64 now = 0;
    ui::TimerDriver driver{timer, [this] { return now; }};
};

TEST_F(TimerDriverTest, DeliversEveryWholePeriodThatPassed) {
    deliverAt(99);
    EXPECT_EQ(ticks, 0);
    // A late timeout catches up on the periods it missed.
    deliverAt(350);
    EXPECT_EQ(ticks, 3);
    deliverAt(400);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerDriverTest, CatchUpIsBoundedAndStopsWhenATickDisablesTheTimer) {
    deliverAt(3600 * 1000);
    EXPECT_EQ(ticks, ui::TimerDriver::kMaxCatchUpTicks);

    timer.onTimer = [this] {
        ++ticks;
        timer.setEnabled(false);
    };
    ticks = 0;
    deliverAt(now + 1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(driver.isRunning());
}

}  // namespace
