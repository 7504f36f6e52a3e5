// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_fixture.h"

#include "selection_record.h"

namespace {

// Every test in this group starts with switch 10 set to 1, so a choice shows its material, and
// switch 17 set to 1, so the plan list stays free.
class PlanTest : public LessonFixture {
  protected:
    void SetUp() override {
        LessonFixture::SetUp();
        setSwitch(10, 1);
        setSwitch(17, 1);
    }
    // Point i is 1-based, so list position 0 shows pointText(1).
    QString pointText(int i) const { return tables.ofDulem_Dis.Podtochki(i).value(); }
};

// The first plan entry is the theme. "001 Първа" is listed as "Първа", "002" and "004 Тр" are left
// out, and "003 Втора " keeps its trailing space. PointCount still counts all four entries after
// the theme.
TEST_F(PlanTest, ShortEntriesAreNotListedAndTheOthersCloseUp) {
    tables.ofDulem_Dis.Plan_Dulem(0).assign({QStringLiteral("Тема"), QStringLiteral("001 Първа"),
                                             QStringLiteral("002"), QStringLiteral("003 Втора "),
                                             QStringLiteral("004 Тр")});
    lesson::Dulem& d = startLesson();
    EXPECT_EQ(tables.ofDulem.List_Ur(0).entries(),
              QStringList({QStringLiteral("Първа"), QStringLiteral("Втора ")}));
    // The raw entries live in List_Ur(2), one per listed point, while List_Ur(0) holds only the
    // titles.
    EXPECT_EQ(tables.ofDulem.List_Ur(2).count(), 3);
    EXPECT_EQ(tables.ofDulem.List_Ur(2).entry(2), QStringLiteral("003 Втора "));
    EXPECT_EQ(d.Text_U[0].text(), QStringLiteral("Тема"));
    EXPECT_EQ(d.PointCount, 4);
}

// Before any choice the field shows a placeholder and PointTimes[0] is 0. Choosing position 1
// stores 2, the 1-based point, and loads that point's shipped seconds.
TEST_F(PlanTest, ShippedSecondPointShowsItsTextAndStartsItsCountdown) {
    lesson::Dulem& d = startLesson();
    EXPECT_EQ(d.Text_U[1].text(),
              QStringLiteral("Съдържание на избраната точка/подточка от урока"));
    EXPECT_EQ(d.PointTimes[0], 0);

    choosePoint(1);
    EXPECT_EQ(d.Text_U[1].text(), pointText(2));
    // PointTimes[0] holds the number of the running point.
    EXPECT_EQ(d.PointTimes[0], 2);
    const qint16 shipped = model::wholeNumber16(tables.ofDulem_Glos.Wremena(2).entry(2));
    EXPECT_EQ(d.PointTime, shipped);
    EXPECT_EQ(d.PointTimes[2], shipped);
    // The shipped picture map is all zeros: the empty picture, nothing to enlarge.
    EXPECT_EQ(d.Picture_Ur_0.picture(), tables.ofDulem_Gra.Grafika_W(1));
    EXPECT_EQ(d.PictureIndex, 0);
}

// Both entries end with "Пример", so the title at position 0 matches both of them and the later
// one, point 2, is shown.
TEST_F(PlanTest, TitleEndingSeveralEntriesShowsTheLatest) {
    tables.ofDulem_Dis.Plan_Dulem(0).assign({QStringLiteral("Тема"), QStringLiteral("001 Пример"),
                                             QStringLiteral("002 Още един Пример")});
    lesson::Dulem& d = startLesson();
    choosePoint(0);
    EXPECT_EQ(d.Text_U[1].text(), pointText(2));
    // The countdown follows the list position, not the matched entry.
    EXPECT_EQ(d.PointTimes[0], 1);
}

// The map entry is read as a leading whole number: "7.9 x" gives 7. Zero, -3, 25 and non-numeric
// text give index 0, the empty picture and no store.
TEST_F(PlanTest, PictureRuleFollowsTheMapAndIgnoresNumbersOutsideTheStore) {
    struct Case {
        QString mapEntry;
        double index;
        bool picture;
    };
    const Case cases[] = {
        {QStringLiteral("5"), 5, true},   {QStringLiteral("7.9 x"), 7, true},
        {QStringLiteral("0"), 0, false},  {QStringLiteral("-3"), 0, false},
        {QStringLiteral("25"), 0, false}, {QStringLiteral("няма"), 0, false},
    };
    for (const Case& c : cases) {
        tables.ofDulem.List_Ur(0).clear();
        tables.ofDulem.List_Ur(2).assign({QStringLiteral(" работно копие")});
        // Entry 1 of map 3 is the map entry for the first point.
        tables.ofDulem_Gra.Spi_GR(3).setEntry(1, c.mapEntry);
        lesson::Dulem& d = startLesson();
        choosePoint(0);
        EXPECT_EQ(d.PictureIndex, c.index) << c.mapEntry.toStdString();
        if (c.picture) {
            EXPECT_EQ(d.Picture_Ur_0.picture(), tables.ofDulem_Gra.Grafika_G(int(c.index)));
            EXPECT_EQ(d.PictureShown, lesson::Dulem::PictureStore::Lesson);
        } else {
            EXPECT_EQ(d.Picture_Ur_0.picture(), tables.ofDulem_Gra.Grafika_W(1))
                << c.mapEntry.toStdString();
            EXPECT_EQ(d.PictureShown, lesson::Dulem::PictureStore::None);
        }
    }
}

// With switch 10 off, choosing a point changes neither the text nor the picture, and it starts no
// countdown, so PointTime keeps 1.
TEST_F(PlanTest, ClosedLearningMaterialIgnoresTheSelection) {
    setSwitch(10, 0);
    tables.ofDulem_Gra.Spi_GR(3).setEntry(1, QStringLiteral("4"));
    lesson::Dulem& d = startLesson();
    const QString before = d.Text_U[1].text();
    const model::Picture picture = d.Picture_Ur_0.picture();
    choosePoint(0);
    EXPECT_EQ(d.Text_U[1].text(), before);
    EXPECT_EQ(d.Picture_Ur_0.picture(), picture);
    EXPECT_EQ(d.PointTimes[0], 0);
    EXPECT_EQ(d.PointTime, 1);
}

// With switch 17 off, the list is disabled while a 3-second point runs. Visited[1] is set once it
// runs out, but the list returns only one tick-second later.
TEST_F(PlanTest, SwitchSeventeenLocksThePlanUntilASecondAfterThePointRunsOut) {
    setSwitch(17, 0);
    setPointSeconds(1, 3);
    lesson::Dulem& d = startLesson();
    choosePoint(0);
    EXPECT_FALSE(d.List_Ur_0.isEnabled());
    tickSeconds(3);
    EXPECT_EQ(d.Visited[1], 1);
    EXPECT_FALSE(d.List_Ur_0.isEnabled());
    tickSeconds(1);
    EXPECT_TRUE(d.List_Ur_0.isEnabled());

    // A point that has run out shows its text again, starts nothing, and the
    // list comes back at the next tick.
    choosePoint(1);
    choosePoint(0);
    EXPECT_EQ(d.Text_U[1].text(), pointText(1));
    EXPECT_EQ(d.PointTimes[1], 0);
    EXPECT_FALSE(d.List_Ur_0.isEnabled());
    tickSeconds(1);
    EXPECT_TRUE(d.List_Ur_0.isEnabled());
    // After the re-choice, Visited[0] has reached 2.
    EXPECT_EQ(d.Visited[0], 2);
}

// Point 1 runs for 4 of its 10 seconds, so 6 are left. On return, switch 18 set to 1 keeps the 6,
// and 0 restarts at 10.
TEST_F(PlanTest, SwitchEighteenDecidesWhetherALeftPointResumesOrRestarts) {
    for (const int resume : {0, 1}) {
        setSwitch(18, resume);
        setPointSeconds(1, 10);
        tables.ofDulem.List_Ur(0).clear();
        tables.ofDulem.List_Ur(2).assign({QStringLiteral(" работно копие")});
        lesson::Dulem& d = startLesson();
        choosePoint(0);
        tickSeconds(4);
        choosePoint(1);
        // Leaving a point keeps its remaining seconds whatever switch 18 says; the switch acts
        // only on return.
        EXPECT_EQ(d.PointTimes[1], 6);
        choosePoint(0);
        EXPECT_EQ(d.PointTimes[1], resume ? 6 : 10) << "switch 18 = " << resume;
        EXPECT_EQ(d.PointTime, resume ? 6 : 10);
    }
}

// Two small tasks of its own: task 1 of one condition line, 20 seconds long.
TEST_F(PlanTest, TasksMenuHandsOverToTheTasksScreen) {
    tables.ofDulem_Zad.Uslowie_L(0).assign({"2", "01 ", "02 "});
    tables.ofDulem_Zad.Uslowie_L(1).assign({"указание", "", "ред"});
    tables.ofDulem_Zad.Redowe_L(1).assign({"", "2", "2"});
    tables.ofDulem_Zad.Redowe_L(2).assign({"", "3", "3"});
    tables.ofDulem_Glos.Wremena(1).assign({"", "20", "20"});
    tables.ofDulem_Glos.Wremena(4).assign({"", "1", "1"});
    tables.ofDulem_n.List_Un(1).assign({"01 ", "02 "});
    lesson::Dulem& d = startLesson();
    tasks::Dulem_n& n = d.tasksScreen();
    model::SelectionRecord record(tables);
    // The first hand-over resets the stored task to 0 and selects list position 0. Task 1's time
    // of 20 is taken from Wremena(1).
    record.setCurrentTask(7);
    d.mnu_Wyprosi_Click();
    EXPECT_FALSE(d.Timer1.isEnabled());
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(n.Timer_n.isEnabled());
    EXPECT_TRUE(n.isVisible());
    EXPECT_EQ(n.List_Un_1.selectedIndex(), 0);
    // The condition text holds the lines of Uslowie_L(1) from position 1 on, joined with CR LF, so
    // the empty line gives a leading CR LF.
    EXPECT_EQ(n.Text_Un[tasks::Dulem_n::kConditionField].text(), QStringLiteral("\r\nред"));
    EXPECT_EQ(n.TaskSecondsLeft, 20);
    EXPECT_EQ(record.currentTask(), 0);

    // Back and again with the task kept: the record is left alone.
    n.returnToLesson();
    EXPECT_TRUE(d.Timer1.isEnabled());
    record.setCurrentTask(7);
    d.mnu_Wyprosi_Click();
    EXPECT_EQ(n.List_Un_1.selectedIndex(), 0);
    EXPECT_EQ(record.currentTask(), 7);
}

// With switch 7 on, the colour menu calls the openColourEditor hook once. The test replaces the
// hook with a counter, so no editor is opened.
TEST_F(PlanTest, ColourMenuOpensTheEditor) {
    setSwitch(7, 1);
    lesson::Dulem& d = startLesson();
    int opened = 0;
    d.openColourEditor = [&opened] { ++opened; };
    d.mnu_Cwqt.userChose();
    EXPECT_EQ(opened, 1);
}

}  // namespace
