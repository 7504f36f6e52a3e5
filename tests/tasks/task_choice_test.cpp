// SPDX-License-Identifier: GPL-3.0-or-later
#include "tasks_fixture.h"

#include "numbers.h"

namespace {

using platform::MessageButton;
using tasks::Dulem_n;

// The question the screen asks before it leaves the shown task; the tests compare the last message
// text, or every one, with it.
const QString kChangeQuestion = QStringLiteral("Да премина ли към друга задача?");
// The second question, which comes after a Yes to the change question when the chosen task's level
// in Wremena(4) is above 1 under the switches these tests set. A No to it keeps the task already
// shown.
const QString kDifficultyQuestion =
    QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");

// Only the fixture's Form_Load has run here, not the opening from the lesson, so the countdown
// timer is still off. With switch 15 off, the save item of mnu_ZapReshen stays disabled.
TEST_F(TasksScreenTest, LoadStartsAtTaskOneUnlockedWithTheConditionHighlighted) {
    EXPECT_EQ(screen->CurrentTask, 1);
    EXPECT_EQ(screen->TaskSecondsLeft, 10.0);
    EXPECT_FALSE(screen->isAnswerLocked());
    EXPECT_EQ(screen->LastFocusedField, Dulem_n::kConditionField);
    EXPECT_EQ(screen->Text_Un[Dulem_n::kConditionField].backColor(), Dulem_n::kFocusColor);
    EXPECT_FALSE(screen->mnu_ZapReshen[1].isEnabled());
    EXPECT_FALSE(screen->Timer_n.isEnabled());
}

TEST_F(TasksScreenTest, LoadKeepsConditionAndAnswerSaveWhenSwitch15IsOn) {
    // Switch 15 is read while the screen loads, so a second screen is built and loaded after the
    // switch is set; the fixture's screen loaded with it off.
    setSwitch(15, true);
    Dulem_n second(tables, fake, &host);
    second.Form_Load();
    EXPECT_TRUE(second.mnu_ZapReshen[1].isEnabled());
}

// The condition is the lines from Redowe_L(1) up to before Redowe_L(2), each
// after a CR LF.
TEST_F(TasksScreenTest, OpeningShowsTaskOneWithoutAskingAndStartsItsCountdown) {
    // Index 0 holds the hint and index 4 a solution line. With Redowe_L entries 2 and 4 for task
    // 1, only indices 2 and 3 form the condition.
    tables.ofDulem_Zad.Uslowie_L(1).assign({QStringLiteral("подсказка"), QString(),
                                            QStringLiteral("ред 1"), QStringLiteral("ред 2"),
                                            QStringLiteral("решение")});
    tables.ofDulem_Zad.Redowe_L(1).setEntry(1, QStringLiteral("2"));
    tables.ofDulem_Zad.Redowe_L(2).setEntry(1, QStringLiteral("4"));
    // Task 1 is at level 1 with 90 seconds and a 30-second hint, so the countdown starts at 90
    // once the screen opens.
    setTask(1, QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("30"));
    openScreen();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(text(Dulem_n::kConditionField), QStringLiteral("\r\nред 1\r\nред 2"));
    EXPECT_EQ(screen->TaskSecondsLeft, 90);
    // The selection record still reads 0 after the opening, although task 1 is shown.
    EXPECT_EQ(record().currentTask(), 0);
}

TEST_F(TasksScreenTest, LinesPastTheEndOfATaskReadEmpty) {
    model::List& lines = tables.ofDulem_Zad.Uslowie_L(3);
    lines.assign({QStringLiteral("hint"), QString(), QStringLiteral("a"), QStringLiteral("b"),
                  QStringLiteral("c"), QStringLiteral("d")});
    // Redowe_L entries 2 and 11 give indices 2 to 10, which is nine lines. Only a to d exist, at 2
    // to 5, so indices 6 to 10 add five bare CR LF pairs after d.
    tables.ofDulem_Zad.Redowe_L(1).setEntry(3, QStringLiteral("2"));
    tables.ofDulem_Zad.Redowe_L(2).setEntry(3, QStringLiteral("11"));
    openScreen();
    chooseTask(3, {MessageButton::Yes});
    EXPECT_EQ(text(Dulem_n::kConditionField),
              QStringLiteral("\r\na\r\nb\r\nc\r\nd\r\n\r\n\r\n\r\n\r\n"));
}

TEST_F(TasksScreenTest, AnswerTypedForATaskComesBackWhenItIsShownAgain) {
    openScreen();
    chooseTask(3, {MessageButton::Yes});
    // userEdited stands for the student's typing, which is how text gets into the answer field
    // here.
    screen->Text_Un[Dulem_n::kAnswerField].userEdited(QStringLiteral("int f(int n);"));
    chooseTask(5, {MessageButton::Yes});
    EXPECT_EQ(text(Dulem_n::kAnswerField), QString());
    // Leaving task 3 stores its draft in List_Un(3) at the entry for task number 3, and task 5,
    // with no draft of its own, shows an empty field.
    EXPECT_EQ(tables.ofDulem_n.List_Un(3).entry(3), QStringLiteral("int f(int n);"));
    chooseTask(3, {MessageButton::Yes});
    EXPECT_EQ(text(Dulem_n::kAnswerField), QStringLiteral("int f(int n);"));
}

TEST_F(TasksScreenTest, NoToTheChangeKeepsTheShownTaskAndItsCountdown) {
    openScreen();
    chooseTask(3, {MessageButton::Yes});
    screen->Text_Un[Dulem_n::kAnswerField].userEdited(QStringLiteral("draft"));
    // Thirty ticks run the countdown down, so the check below shows that a refusal does not reset
    // it.
    tick(30);
    const double left = screen->TaskSecondsLeft;
    chooseTask(6, {MessageButton::No});
    EXPECT_EQ(fake.messageTexts().last(), kChangeQuestion);
    // After a No, the list selection goes back to index 2 (task 3), the timer runs again and the
    // draft stays.
    EXPECT_EQ(screen->List_Un_1.selectedIndex(), 2);
    EXPECT_EQ(screen->CurrentTask, 3);
    EXPECT_EQ(screen->TaskSecondsLeft, left);
    EXPECT_EQ(text(Dulem_n::kAnswerField), QStringLiteral("draft"));
    EXPECT_TRUE(screen->Timer_n.isEnabled());
}

TEST_F(TasksScreenTest, NoToTheChangeFromTaskOneStaysOnTaskOne) {
    openScreen();
    chooseTask(2, {MessageButton::No});
    EXPECT_EQ(screen->List_Un_1.selectedIndex(), 0);
    EXPECT_EQ(screen->CurrentTask, 1);
    // A refused change from task 1 leaves the record at 1, unlike the 0 that is read right after
    // opening.
    EXPECT_EQ(record().currentTask(), 1);
}

TEST_F(TasksScreenTest, ChoosingTheShownTaskAgainAsksNothingAndKeepsCounting) {
    openScreen();
    chooseTask(4, {MessageButton::Yes});
    tick(5);
    const double left = screen->TaskSecondsLeft;
    const size_t asked = fake.messages.size();
    // Clearing first makes index 3 (task 4, already shown) a fresh selection rather than an
    // unchanged one. No question follows, and the countdown keeps its value.
    screen->List_Un_1.clearSelection();
    screen->List_Un_1.setSelectedIndex(3);
    EXPECT_EQ(fake.messages.size(), asked);
    EXPECT_EQ(screen->TaskSecondsLeft, left);
}

TEST_F(TasksScreenTest, DifficultTaskIsAskedAboutWhenSwitch25IsOn) {
    // Task 2 is level 1 and task 5 is level 2, so choosing task 2 asks only the change question,
    // while task 5 asks both.
    setSwitch(25, true);
    setTask(2, QStringLiteral("1"), QStringLiteral("30"), QStringLiteral("5"));
    setTask(5, QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("5"));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    // Yes to the change and No to the difficulty leave task 2 shown, at index 1.
    chooseTask(5, {MessageButton::Yes, MessageButton::No});
    EXPECT_EQ(fake.messageTexts().last(), kDifficultyQuestion);
    EXPECT_EQ(screen->List_Un_1.selectedIndex(), 1);
    EXPECT_EQ(screen->CurrentTask, 2);

    chooseTask(5, {MessageButton::Yes, MessageButton::Yes});
    EXPECT_EQ(screen->CurrentTask, 5);
    // With both questions answered Yes, task 5 is shown and its countdown is expected at 300 from
    // the entry "30". The level-1 task in the opening test kept "90" as 90.
    EXPECT_EQ(screen->TaskSecondsLeft, 300.0);
}

// Going back to a previous task that is itself difficult asks again for it.
TEST_F(TasksScreenTest, RefusingADifficultTaskAsksAgainForADifficultPreviousOne) {
    setSwitch(25, true);
    setTask(4, QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("5"));
    setTask(5, QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("5"));
    // Task 4 is level 3 and task 5 is level 2; task 6 stays at level 1 until its level is set
    // further down.
    openScreen();
    chooseTask(5, {MessageButton::Yes, MessageButton::Yes});
    fake.messages.clear();
    // Going from task 5 to task 6 asks only the change question. Task 4's difficulty question is
    // then refused, so task 6 stays.
    chooseTask(6, {MessageButton::Yes});
    chooseTask(4, {MessageButton::Yes, MessageButton::No});
    EXPECT_EQ(fake.messageTexts(),
              QStringList({kChangeQuestion, kChangeQuestion, kDifficultyQuestion}));
    EXPECT_EQ(screen->CurrentTask, 6);

    fake.messages.clear();
    // Now task 6 is difficult too. Refusing task 4 falls back to task 6, which asks its own
    // difficulty question again; its Yes keeps task 6, selected at index 5.
    tables.ofDulem_Glos.Wremena(4).setEntry(6, QStringLiteral("2"));
    chooseTask(4, {MessageButton::Yes, MessageButton::No, MessageButton::Yes});
    EXPECT_EQ(fake.messageTexts(),
              QStringList({kChangeQuestion, kDifficultyQuestion, kDifficultyQuestion}));
    EXPECT_EQ(screen->List_Un_1.selectedIndex(), 5);
    EXPECT_EQ(screen->CurrentTask, 6);
}

TEST(TasksScreenTimerTest, TimerStopsWhileEitherQuestionWaitsAndRunsAgainAfter) {
    model::Tables tables;
    prepareTasksScreenTables(tables, 6, QStringLiteral("1"));
    tables.ofDulem_Glos.Wremena(4).setEntry(5, QStringLiteral("2"));
    TimerWatchingPlatform fake;
    NullWindowHost host;
    const std::unique_ptr<Dulem_n> screen = loadTasksScreen(tables, fake, &host);
    // fake.timer lets the platform note, for each question it shows, whether Timer_n was enabled
    // at that moment. Task 5 at level 2 draws two questions here, so two entries are expected,
    // both false.
    fake.timer = &screen->Timer_n;
    screen->openFromLesson();
    fake.answers = {MessageButton::Yes, MessageButton::Yes};
    screen->List_Un_1.setSelectedIndex(4);
    EXPECT_EQ(fake.timerRanDuringQuestion, std::vector<bool>({false, false}));
    EXPECT_TRUE(screen->Timer_n.isEnabled());
    EXPECT_EQ(screen->CurrentTask, 5);
}

// A finished task restarts at 0 and never counts again: if another task left
// the field unlocked, the next tick locks it.
TEST_F(TasksScreenTest, TaskWhoseTimeRanOutIsLockedAgainAtOnce) {
    // Task 2 gets one second and a 50-second hint. ticksUntilLocked gives up after 20 ticks, so a
    // countdown that never ends cannot hang the test.
    setTask(2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    ticksUntilLocked(20);
    ASSERT_TRUE(screen->isAnswerLocked());
    chooseTask(3, {MessageButton::Yes});
    // Task 3 has its own time left, so showing it unlocks the answer field.
    EXPECT_FALSE(screen->isAnswerLocked());
    chooseTask(2, {MessageButton::Yes});
    EXPECT_EQ(screen->TaskSecondsLeft, 0.0);
    tick();
    EXPECT_TRUE(screen->isAnswerLocked());
    // Task 2's time entry in Wremena(1) reads "0" once its time has run out.
    EXPECT_EQ(wremena(1, 2), QStringLiteral("0"));
}

TEST_F(TasksScreenTest, TermChoiceShowsTheDefinitionAndRecordsThePosition) {
    // Entry 0 is a heading, and "рекурсия" appears at both 1 and 3. Choosing it shows Glos(3) and
    // sets CurrentTerm to 3, so the last match wins.
    model::List& names = tables.ofDulem_Glos.glos_All(0);
    names.assign({QStringLiteral("Термини"), QStringLiteral("рекурсия"), QStringLiteral("стек"),
                  QStringLiteral("рекурсия")});
    tables.ofDulem_Glos.Glos(1).setValue(QStringLiteral("първа"));
    tables.ofDulem_Glos.Glos(3).setValue(QStringLiteral("последна"));
    // Spi_GR(0) entry 3 is "4", so term 3 shows picture 4 from Grafika_G.
    tables.ofDulem_Gra.Spi_GR(0).assign({QString(), QString(), QString(), QStringLiteral("4")});
    tables.ofDulem_Gra.Grafika_G(4) = {QStringLiteral(":/p4.png"), 1000, 1000};
    model::List& terms = tables.ofDulem_n.List_Un(0);
    // The term list sorts its entries, so a term's position is looked up after all appends rather
    // than taken from the order they were added.
    terms.setSorted(true);
    for (const QString& name :
         {QStringLiteral("стек"), QStringLiteral("рекурсия"), QStringLiteral("Рекурсия")}) {
        terms.append(name);
    }
    const int position = static_cast<int>(terms.entries().indexOf(QStringLiteral("рекурсия")));
    screen->List_Un_0.setSelectedIndex(position);
    EXPECT_EQ(text(Dulem_n::kDefinitionField), QStringLiteral("последна"));
    EXPECT_EQ(screen->CurrentTerm, 3);
    // The record keeps the list position of the chosen term, not its index 3 in glos_All.
    EXPECT_EQ(record().termPosition(), position);
    EXPECT_EQ(screen->Picture_Un_0.picture().ref, QStringLiteral(":/p4.png"));

    // No exact match: the definition and the term stay.
    screen->List_Un_0.setSelectedIndex(
        static_cast<int>(terms.entries().indexOf(QStringLiteral("Рекурсия"))));
    EXPECT_EQ(text(Dulem_n::kDefinitionField), QStringLiteral("последна"));
    EXPECT_EQ(screen->CurrentTerm, 3);
}

// One picture size for the click test, and whether a left click should open the full-size window.
struct ClickCase {
    const char* name;
    double width;
    double height;
    bool opens;
};

// Lets googletest print a case by its name in failure messages.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class IllustrationClickTest : public TasksScreenTest,
                              public ::testing::WithParamInterface<ClickCase> {};

TEST_P(IllustrationClickTest, OpensTheFullSizeWindowUnlessTheBoxShowsThePictureWhole) {
    const ClickCase c = GetParam();
    // Spi_GR(1) entry 2 gives task 2 picture 7, whose size comes from the case.
    tables.ofDulem_Gra.Spi_GR(1).setEntry(2, QStringLiteral("7"));
    tables.ofDulem_Gra.Grafika_G(7) = {QStringLiteral(":/p7.png"), c.width, c.height};
    std::vector<std::tuple<QString, double, double>> opened;
    // The hook replaces the real window, so each opening is recorded with the size asked for.
    screen->openFullSizePicture = [&](const model::Picture& p, double w, double h) {
        opened.emplace_back(p.ref, w, h);
    };
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    screen->Picture_Un_0.userClicked(controls::MouseButton::Left);
    // The click records picture 7 as the one to enlarge, whether or not a window opens.
    EXPECT_EQ(screen->EnlargePictureNumber, 7.0);
    // Against the 3300 by 2580 box, only Smaller, which is below the box on both sides, stays
    // closed. AsTall, equal in height, still opens.
    if (c.opens) {
        ASSERT_EQ(opened.size(), 1u);
        // The window asked for is 100 wider and 150 taller than the picture; for example, 4100 by
        // 1150 for the Wider case.
        EXPECT_EQ(opened[0],
                  std::make_tuple(QStringLiteral(":/p7.png"), c.width + 100, c.height + 150));
    } else {
        EXPECT_TRUE(opened.empty());
    }
}

// The box is 3300 by 2580 twips.
INSTANTIATE_TEST_SUITE_P(Sizes, IllustrationClickTest,
                         ::testing::Values(ClickCase{"Smaller", 1000, 1000, false},
                                           ClickCase{"Wider", 4000, 1000, true},
                                           ClickCase{"AsTall", 1000, 2580, true},
                                           ClickCase{"Larger", 5000, 4000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksScreenTest, BlankIllustrationIgnoresClicks) {
    bool opened = false;
    screen->openFullSizePicture = [&](const model::Picture&, double, double) { opened = true; };
    tables.ofDulem_Gra.Spi_GR(1).setEntry(2, QStringLiteral("25"));  // beyond the store
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    // The entry outside the store leaves the picture empty, and a click on an empty picture opens
    // nothing.
    EXPECT_TRUE(screen->Picture_Un_0.picture().isEmpty());
    screen->Picture_Un_0.userClicked(controls::MouseButton::Left);
    EXPECT_FALSE(opened);
}

}  // namespace
