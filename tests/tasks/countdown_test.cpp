// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks_fixture.h"

#include <cmath>

namespace {

using platform::MessageButton;
using tasks::Dulem_n;

TEST_F(TasksScreenTest, LevelOneTwentySecondTaskCountsDownAndLocksAfter200Ticks) {
    setTask(1, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("900"));
    openScreen();
    // 200 steps of 0.1 s end a hair above zero, so the tick after them locks.
    EXPECT_EQ(ticksUntilLocked(300), 201);
    EXPECT_EQ(wremena(1, 1), QStringLiteral("0"));
    EXPECT_EQ(wremena(0, 1), QStringLiteral("0"));
}

TEST_F(TasksScreenTest, ClockShowsEveryWholeSecondDownToTheLock) {
    setTask(1, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("900"));
    openScreen();
    QStringList readings;
    for (int i = 0; i < 205 && !screen->isAnswerLocked(); ++i) {
        tick();
        const QString shown = screen->Chasownik_Label_0.caption();
        if (readings.isEmpty() || readings.last() != shown) {
            readings.append(shown);
        }
    }
    QStringList expected;
    for (int s = 19; s >= 0; --s) {
        expected.append(QString::number(s));
    }
    EXPECT_EQ(readings, expected);
    // Time-up leaves the clock at 0, never below; with task 1's solution
    // shown the following ticks touch nothing.
    tick(3);
    EXPECT_EQ(screen->Chasownik_Label_0.caption(), QStringLiteral("0"));
}

// At time-up the clock stays at 0, whether the solution opens (the classroom)
// or is refused (an exam without solutions): never below zero.
TEST_F(TasksScreenTest, ClockEndsAtZeroWhetherTheSolutionOpensOrNot) {
    openScreen();
    for (const bool solutionsOpen : {true, false}) {
        const int task = solutionsOpen ? 2 : 3;
        setSwitch(6, solutionsOpen);
        setTask(task, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("900"));
        chooseTask(task, {MessageButton::Yes});
        QStringList negative;
        for (int i = 0; i < 210; ++i) {
            tick();
            if (screen->Chasownik_Label_0.caption().startsWith(QLatin1Char('-'))) {
                negative << screen->Chasownik_Label_0.caption();
            }
        }
        ASSERT_TRUE(screen->isAnswerLocked()) << solutionsOpen;
        EXPECT_EQ(negative, QStringList()) << solutionsOpen;
        EXPECT_EQ(screen->Chasownik_Label_0.caption(), QStringLiteral("0")) << solutionsOpen;
    }
}

struct LevelCase {
    const char* name;
    const char* level;
    double multiplier;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelMultiplierTest : public TasksScreenTest,
                            public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelMultiplierTest, CountdownIsTheLengthTimesTheLevelMultiplier) {
    setTask(2, QString::fromLatin1(GetParam().level), QStringLiteral("20"), QStringLiteral("5"));
    openScreen();
    chooseTask(2, {MessageButton::Yes, MessageButton::Yes});
    EXPECT_EQ(screen->LevelMultiplier(2), GetParam().multiplier);
    EXPECT_EQ(screen->TaskSecondsLeft, 20 * GetParam().multiplier);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelMultiplierTest,
                         ::testing::Values(LevelCase{"Empty", "", 1}, LevelCase{"One", "1", 1},
                                           LevelCase{"OneAndHalf", "1.5", 10},
                                           LevelCase{"Two", "2", 10}, LevelCase{"Three", "3", 1000},
                                           LevelCase{"Four", "4", 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksScreenTest, TimedHintComesOnceJustPastItsTimeAndAtOnceOnALaterDisplay) {
    setSwitch(5, true);
    setTask(2, QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("20"));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    int ticks = 0;
    while (text(Dulem_n::kHintField).isEmpty() && ticks < 600) {
        tick();
        ++ticks;
    }
    // elapsed - 20 > -1: 190 steps of 0.1 s end a hair past 19 seconds.
    EXPECT_EQ(ticks, 190);
    EXPECT_EQ(wremena(0, 2), QStringLiteral("0"));
    const QString hint = text(Dulem_n::kHintField);
    EXPECT_EQ(hint, hintOf(2));
    tick(50);
    EXPECT_EQ(text(Dulem_n::kHintField), hint);

    chooseTask(3, {MessageButton::Yes});
    chooseTask(2, {MessageButton::Yes});
    EXPECT_EQ(text(Dulem_n::kHintField), QString());
    tick();
    EXPECT_EQ(text(Dulem_n::kHintField), hint);
}

// The hint time carries the level's multiplier, as the countdown does, and
// counts from the task's start: 2 s of hint in a 60 s task come once more
// than 1 s, 19 s, 1999 s have passed at levels 1, 2, 3 and 4 (the release
// allows a second). From 60000 s, 19990 steps of 0.1 s end a hair short of
// 1999 s, so levels 3 and 4 take one tick more.
struct HintCase {
    const char* name;
    const char* level;
    int ticks;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class HintReleaseTest : public TasksScreenTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintReleaseTest, HintComesAfterItsTimeTimesTheLevelMultiplier) {
    setSwitch(5, true);
    setTask(2, QString::fromLatin1(GetParam().level), QStringLiteral("60"), QStringLiteral("2"));
    openScreen();
    chooseTask(2, {MessageButton::Yes, MessageButton::Yes});
    int ticks = 0;
    while (text(Dulem_n::kHintField).isEmpty() && !screen->isAnswerLocked() && ticks < 30000) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, GetParam().ticks);
    EXPECT_FALSE(screen->isAnswerLocked());
    EXPECT_EQ(wremena(0, 2), QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Levels, HintReleaseTest,
                         ::testing::Values(HintCase{"One", "1", 10}, HintCase{"Two", "2", 190},
                                           HintCase{"Three", "3", 19991},
                                           HintCase{"Four", "4", 19991}),
                         [](const auto& info) { return std::string(info.param.name); });

// The timed hint follows the lesson's own switch table, not the screen's copy.
TEST_F(TasksScreenTest, TimedHintReadsSwitchFiveFromTheLessonSwitchTable) {
    tables.Otgowori(2).setEntry(5, QStringLiteral("1"));
    setTask(1, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("0"));
    openScreen();
    tick();
    EXPECT_EQ(text(Dulem_n::kHintField), hintOf(1));
}

TEST_F(TasksScreenTest, WithoutTimedHintsTheHintComesOnlyOnceLocked) {
    setSwitch(6, true);
    setTask(2, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("0"));
    tables.ofDulem_Zad.Redowe_L(2).setEntry(2, QStringLiteral("99"));  // no author's solution
    tables.ofDulem_n.List_Un(4).setEntry(5, QStringLiteral("1"));      // the screen's copy alone
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    tick(50);
    EXPECT_EQ(text(Dulem_n::kHintField), QString());
    ticksUntilLocked(5);
    ASSERT_TRUE(screen->isAnswerLocked());
    EXPECT_EQ(text(Dulem_n::kHintField), QString());
    tick();
    EXPECT_EQ(text(Dulem_n::kHintField), hintOf(2));
    EXPECT_EQ(screen->Chasownik_Label_0.caption(), QString());
    EXPECT_EQ(screen->TaskSecondsLeft, 0.0);
}

// Switch 28 keeps each task's time across visits; off, every visit starts over.
TEST_F(TasksScreenTest, WithSwitch28ATaskShownAgainGoesOnWithTheSecondsItHadLeft) {
    setSwitch(28, true);
    setTask(2, QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("900"));
    setTask(3, QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("900"));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    tick(100);  // 10 s of task 2
    chooseTask(3, {MessageButton::Yes});
    EXPECT_EQ(screen->TaskSecondsLeft, 40.0);  // a first visit has its full time
    tick(50);
    chooseTask(2, {MessageButton::Yes});
    EXPECT_NEAR(screen->TaskSecondsLeft, 50.0, 1e-6);
    tick(10);
    EXPECT_EQ(screen->Chasownik_Label_0.caption(), QStringLiteral("48"));
    chooseTask(3, {MessageButton::Yes});
    EXPECT_NEAR(screen->TaskSecondsLeft, 35.0, 1e-6);
}

// Going back to the lesson and choosing the task again is a new display too.
TEST_F(TasksScreenTest, WithSwitch28ReturningToTheLessonKeepsTheTasksTime) {
    setSwitch(28, true);
    setTask(1, QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("900"));
    openScreen();
    tick(200);
    screen->mnu_IzhodN.userChose();
    openScreen();
    screen->List_Un_1.clearSelection();
    screen->List_Un_1.setSelectedIndex(0);
    EXPECT_NEAR(screen->TaskSecondsLeft, 40.0, 1e-6);
}

TEST_F(TasksScreenTest, WithoutSwitch28ATaskShownAgainStartsOverAtItsFullTime) {
    setTask(2, QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("900"));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    tick(100);
    chooseTask(3, {MessageButton::Yes});
    chooseTask(2, {MessageButton::Yes});
    EXPECT_EQ(screen->TaskSecondsLeft, 60.0);
}

// A task whose time ran out keeps none, whatever it had when it was left.
TEST_F(TasksScreenTest, WithSwitch28ATaskWhoseTimeRanOutStaysAtZero) {
    setSwitch(28, true);
    setTask(2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("900"));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    ticksUntilLocked(20);
    chooseTask(3, {MessageButton::Yes});
    chooseTask(2, {MessageButton::Yes});
    EXPECT_LE(screen->TaskSecondsLeft, 0.0);
    tick();
    EXPECT_TRUE(screen->isAnswerLocked());
}

TEST_F(TasksScreenTest, EveryTickEmptiesTheClipboardWhateverTheState) {
    EXPECT_EQ(fake.clipboardClears, 1);  // the load's highlight
    screen->Timer_n.setEnabled(true);
    tick(3);  // idle: no task selected yet
    EXPECT_EQ(fake.clipboardClears, 4);
    openScreen();
    const int before = fake.clipboardClears;
    tick(4);
    EXPECT_EQ(fake.clipboardClears, before + 4);
}

TEST_F(TasksScreenTest, FocusedFieldTakesTheFocusColourAndTheOthersTheFieldBackground) {
    tables.ofDulem_n.List_Un(2).setEntry(7, QStringLiteral("-2147483643"));
    const int before = fake.clipboardClears;
    screen->Text_Un[Dulem_n::kSolutionField].userFocused();
    for (int i = 0; i < Dulem_n::kHighlightedFields; ++i) {
        const controls::Color expected = i == Dulem_n::kSolutionField
                                             ? controls::rgbColor(125, 110, 105)
                                             : controls::systemColor(5);
        EXPECT_EQ(screen->Text_Un[static_cast<size_t>(i)].backColor(), expected) << "field " << i;
    }
    EXPECT_EQ(screen->LastFocusedField, Dulem_n::kSolutionField);
    EXPECT_EQ(fake.clipboardClears, before + 1);
}

}  // namespace
