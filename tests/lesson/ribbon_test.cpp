// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_fixture.h"

namespace {

using controls::Geometry;

// Three points of ten seconds on the design client area, every bar and the
// ribbon switched on, the plan free to change between points.
class RibbonTest : public LessonFixture {
  protected:
    void SetUp() override {
        LessonFixture::SetUp();
        // Switches 10, 13, 17 and 19 are on.
        for (const int k : {10, 13, 17, 19}) {
            setSwitch(k, 1);
        }
        for (int n = 1; n <= 3; ++n) {
            setPointSeconds(n, 10);
        }
    }
    // Chooses a point and lets it run out.
    void readPoint(int index, int seconds = 10) {
        choosePoint(index);
        tickSeconds(seconds);
    }
    // Shape_Lenta 0 is the yellow countdown bar, 1 the bar above it, 2 the red ribbon and 3 the
    // green ribbon.
    const controls::Shape& bar(int i) const { return dulem->Shape_Lenta[i]; }
};

// With three points, the green step is 11000 / 3 = 3666, the fraction dropped. A 10-second point
// moves the 5000-high bar by 5000 / 10 = 500 each second.
TEST_F(RibbonTest, WorkedExampleHoldsToTheTwip) {
    lesson::Dulem& d = startLesson();
    EXPECT_EQ(d.RibbonState[30], 3666);

    choosePoint(0);
    EXPECT_EQ(d.RibbonState[20], 500);
    tickSeconds(1);
    EXPECT_EQ(bar(0).height(), 4500);
    // Each second moves bar 1's top up by 500 and adds 500 to its starting height of 15.
    EXPECT_EQ(bar(1).top(), 5000);
    EXPECT_EQ(bar(1).height(), 515);
    tickSeconds(9);
    EXPECT_EQ(bar(0).height(), 0);
    EXPECT_EQ(bar(1).top(), 500);
    EXPECT_EQ(bar(1).height(), 5015);
    EXPECT_EQ(bar(0).top(), 495);
    // The green part starts at 15 and grows by one step per point run out.
    EXPECT_EQ(bar(3).width(), 15 + 3666);

    readPoint(1);
    readPoint(2);
    EXPECT_EQ(bar(2).left(), 11358);
    EXPECT_EQ(bar(2).width(), 0);
    EXPECT_FALSE(bar(2).isVisible());
    // After all three points, green is 15 + 3 * 3666 = 11013 and red starts at 360 + 10998 = 11358
    // with nothing left to show.
    EXPECT_EQ(bar(3).width(), 11013);
    EXPECT_TRUE(bar(3).isVisible());
    EXPECT_EQ(d.Visited[0], 0);
    EXPECT_EQ(d.Label_U[1].toolTip(),
              QStringLiteral(" Лявата (зелената) част представя какъв материал от плана е "
                             "преминат, а дясната (червената) оставащият "));
}

// tickSeconds gives 10 ticks per second, and every tick clears the clipboard and counts in
// TickCount. Point time moves only while a point is chosen and the lesson timer runs.
TEST_F(RibbonTest, TicksEmptyTheClipboardAndCountSecondsOnlyWhileThePointRuns) {
    lesson::Dulem& d = startLesson();
    const int before = fake.clipboardClears;
    tickSeconds(2);
    EXPECT_EQ(fake.clipboardClears - before, 20);
    EXPECT_EQ(d.TickCount, 20);
    EXPECT_EQ(bar(0).height(), 5000);  // no point chosen: nothing moves

    choosePoint(0);
    // After the hand-over, ticks of Timer1 neither count nor take time from point 1.
    d.mnu_Wyprosi_Click();  // the tasks screen stops the lesson timer
    tickSeconds(5);
    EXPECT_EQ(d.TickCount, 20);
    EXPECT_EQ(d.PointTimes[1], 10);
}

// The tasks menu is closed while a point runs. Switch 16 set to 1 opens it after each point; set
// to 0, only after the last point.
TEST_F(RibbonTest, SwitchSixteenOpensTheTasksMenuAfterEveryPointOrOnlyAfterTheLast) {
    for (const int everyPoint : {0, 1}) {
        setSwitch(16, everyPoint);
        tables.ofDulem.List_Ur(0).clear();
        tables.ofDulem.List_Ur(2).assign({QStringLiteral(" работно копие")});
        lesson::Dulem& d = startLesson();
        choosePoint(0);
        tickSeconds(1);
        EXPECT_FALSE(d.mnu_Wyprosi.isEnabled()) << "closed while a point runs";
        tickSeconds(9);
        EXPECT_EQ(d.mnu_Wyprosi.isEnabled(), everyPoint == 1) << "switch 16 = " << everyPoint;
        readPoint(1);
        readPoint(2);
        EXPECT_TRUE(d.mnu_Wyprosi.isEnabled());
    }
}

// With switch 13 off, bars the test has hidden stay hidden and the tasks menu stays open during
// the point. The point is still counted as visited when it runs out.
TEST_F(RibbonTest, WithoutSwitchThirteenTheBarStaysHiddenAndTheMenuOpen) {
    setSwitch(13, 0);
    setSwitch(16, 1);
    lesson::Dulem& d = startLesson();
    d.Shape_Lenta[0].setVisible(false);
    d.Shape_Lenta[1].setVisible(false);
    choosePoint(0);
    tickSeconds(5);
    EXPECT_FALSE(bar(0).isVisible());
    EXPECT_FALSE(bar(1).isVisible());
    EXPECT_TRUE(d.mnu_Wyprosi.isEnabled());
    tickSeconds(5);
    EXPECT_EQ(d.Visited[1], 1);
}

// With switch 19 off, the ribbon is shown at start-up and hidden once the first point runs out.
// The green part stays at 15 and RibbonState[29] stays 0.
TEST_F(RibbonTest, WithoutSwitchNineteenTheRibbonHidesAtTheFirstPoint) {
    setSwitch(19, 0);
    lesson::Dulem& d = startLesson();
    EXPECT_TRUE(bar(2).isVisible());
    readPoint(0);
    EXPECT_FALSE(bar(2).isVisible());
    EXPECT_FALSE(bar(3).isVisible());
    EXPECT_EQ(bar(3).width(), 15);
    readPoint(1);
    EXPECT_FALSE(bar(2).isVisible());
    EXPECT_EQ(d.RibbonState[29], 0);
}

// 5000 / 3 gives a step of 1666, so three steps leave 5000 - 4998 = 2.
TEST_F(RibbonTest, UnevenStepLeavesLessThanOneStepOfYellow) {
    setPointSeconds(1, 3);
    startLesson();
    readPoint(0, 3);
    EXPECT_EQ(bar(0).height(), 5000 - 3 * 1666);
}

// A left click does nothing. A right click pops up the information menu once and also clears the
// clipboard once.
TEST_F(RibbonTest, RightClickOnTheFreeAreaPopsUpTheInformationMenu) {
    lesson::Dulem& d = startLesson();
    int popups = 0;
    d.mnu_Sydyrv_plan.setObserver(
        [&popups](controls::Property p) { popups += p == controls::Property::Popup ? 1 : 0; });
    const int before = fake.clipboardClears;
    d.userMouseDown(controls::MouseButton::Left, 100, 100);
    EXPECT_EQ(popups, 0);
    EXPECT_EQ(fake.clipboardClears, before);
    d.userMouseDown(controls::MouseButton::Right, 100, 100);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(fake.clipboardClears, before + 1);
}

// Content the program cannot divide by: no point, a point of no seconds.
TEST_F(RibbonTest, NoPointsOrNoSecondsMoveNoBar) {
    // A plan holding only the theme gives a step of 0 and leaves the red ribbon at its design
    // place.
    tables.ofDulem_Dis.Plan_Dulem(0).assign({QStringLiteral("Тема")});
    lesson::Dulem& empty = startLesson();
    EXPECT_EQ(empty.RibbonState[30], 0);
    tickSeconds(2);
    EXPECT_EQ(bar(2).geometry(), (Geometry{360, 7200, 11000, 195}));

    tables.ofDulem_Dis.Plan_Dulem(0).assign({QStringLiteral("Тема"), QStringLiteral("001 Първа")});
    tables.ofDulem.List_Ur(2).assign({QStringLiteral(" работно копие")});
    // A point of 0 seconds gives a step of 0. The yellow bar keeps its design place, the point is
    // never marked visited, and the list stays enabled.
    setPointSeconds(1, 0);
    lesson::Dulem& d = startLesson();
    choosePoint(0);
    EXPECT_EQ(d.RibbonState[20], 0);
    tickSeconds(3);
    EXPECT_EQ(bar(0).geometry(), (Geometry{11500, 495, 195, 5000}));
    EXPECT_EQ(d.Visited[1], 0);
    EXPECT_TRUE(d.List_Ur_0.isEnabled());
}

// The -5 stays in PointTimes[1], but the bar does not move and is hidden.
TEST_F(RibbonTest, NegativeSecondsCountAsNone) {
    setPointSeconds(1, -5);
    lesson::Dulem& d = startLesson();
    choosePoint(0);
    tickSeconds(3);
    EXPECT_EQ(d.PointTimes[1], -5);
    EXPECT_EQ(bar(0).height(), 5000);
    EXPECT_FALSE(bar(0).isVisible());
}

// All 60 entries are listed, and the green step is 11000 / 60 = 183. Choosing position 55, point
// 56, records 56 but has no text, no countdown and no visit.
TEST_F(RibbonTest, PointsPastFiftyAreListedButNeverCounted) {
    QStringList plan{QStringLiteral("Тема")};
    for (int i = 1; i <= 60; ++i) {
        plan.append(QStringLiteral("%1 Точка %2").arg(i, 3, 10, QLatin1Char('0')).arg(i));
    }
    tables.ofDulem_Dis.Plan_Dulem(0).assign(plan);
    setSwitch(17, 0);
    lesson::Dulem& d = startLesson();
    ASSERT_EQ(d.List_Ur_0.count(), 60);
    EXPECT_EQ(d.RibbonState[30], 11000 / 60);

    // Copied so the comparison can show that choosing point 56 touches no other entry; entry 0 of
    // PointTimes is skipped because it holds the choice itself.
    const auto times = d.PointTimes;
    const auto visited = d.Visited;
    choosePoint(55);
    EXPECT_EQ(d.PointTimes[0], 56);
    EXPECT_EQ(d.Text_U[1].text(), QString());  // no text stored for entry 56
    tickSeconds(1);
    EXPECT_TRUE(d.List_Ur_0.isEnabled());
    EXPECT_TRUE(std::equal(times.begin() + 1, times.end(), d.PointTimes.begin() + 1));
    EXPECT_EQ(d.Visited, visited);

    // Point 50 is still counted, so its run of 5 seconds marks it visited and Visited[0] becomes
    // 49.
    setPointSeconds(50, 5);
    choosePoint(49);
    tickSeconds(5);
    EXPECT_EQ(d.Visited[50], 1);
    EXPECT_EQ(d.Visited[0], 49);
}

}  // namespace
