// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_glos.h"
#include "line_scrambler.h"
#include "tasks_fixture.h"

#include "numbers.h"

namespace {

using platform::MessageButton;
using tasks::Dulem_n;

// Announcement that heads the hint field; the field reads this line, CRLF twice, then the hint, so
// one empty line separates them, as the scrambled-lesson test spells out in full.
const QString kHintHead = QStringLiteral("Имате достъп до допълнително упътване за въпроса");

// ShowHint is called again after entry 0 of task 2's condition list is overwritten, and the field
// must not change, so the shown hint does not follow later edits to the table.
TEST_F(TasksScreenTest, HintFieldReadsTheAnnouncementAnEmptyLineAndTheHint) {
    openScreen();
    // The queued Yes answers the question the screen asks before it switches to another task.
    chooseTask(2, {MessageButton::Yes});
    screen->ShowHint();
    const QString expected = hintOf(2);
    EXPECT_EQ(text(Dulem_n::kHintField), expected);
    tables.ofDulem_Zad.Uslowie_L(2).setEntry(0, QStringLiteral("друго"));
    screen->ShowHint();
    EXPECT_EQ(text(Dulem_n::kHintField), expected);
}

// Entry 0 carries a decoy: with the scrambled switch on, the hint must come from entry 1 and come
// back as the plain text that scrambleLine was given.
TEST_F(TasksScreenTest, ScrambledLessonTakesTheHintFromLineOneAndDescramblesIt) {
    setSwitch(model::kScrambledSwitch, true);
    tables.ofDulem_Zad.Uslowie_L(2).setEntry(0, QStringLiteral("не този"));
    tables.ofDulem_Zad.Uslowie_L(2).setEntry(1, *files::scrambleLine(QStringLiteral("Дъно!")));
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    screen->ShowHint();
    EXPECT_EQ(text(Dulem_n::kHintField), kHintHead + QStringLiteral("\r\n\r\nДъно!"));
}

// Without switch 31 a stored line is shown as it is, even one that looks scrambled.
TEST_F(TasksScreenTest, PlainLessonShowsEveryLineAsStored) {
    // While the switch is off, neither an empty line nor one opening with the same characters as
    // the scrambled sample below is changed.
    for (const QString& line : {QString(), QStringLiteral("*KI рекурсия")}) {
        EXPECT_EQ(screen->Fn_Decrypt(line), line);
    }
    // The switch is flipped on the same screen object and the next call already descrambles, so
    // Fn_Decrypt reads the switch when called, and the plain results above come from the switch
    // and not from the input.
    setSwitch(model::kScrambledSwitch, true);
    EXPECT_EQ(screen->Fn_Decrypt(QStringLiteral("*KI")), QStringLiteral("AB"));
}

// Pictures 3 and 4 illustrate task 2's condition and solution, 5 and 6 task 1's.
class SolutionAccessTest : public TasksScreenTest {
  protected:
    void SetUp() override {
        TasksScreenTest::SetUp();
        for (int p = 3; p <= 6; ++p) {
            tables.ofDulem_Gra.Grafika_G(p) = {QStringLiteral(":/p%1.png").arg(p), 900, 900};
        }
        // Spi_GR(1) maps a task number to its condition picture and Spi_GR(2) to its solution
        // picture: task 2 gets 3 and 4, task 1 gets 5 and 6.
        tables.ofDulem_Gra.Spi_GR(1).setEntry(2, QStringLiteral("3"));
        tables.ofDulem_Gra.Spi_GR(2).setEntry(2, QStringLiteral("4"));
        tables.ofDulem_Gra.Spi_GR(1).setEntry(1, QStringLiteral("5"));
        tables.ofDulem_Gra.Spi_GR(2).setEntry(1, QStringLiteral("6"));
        setTask(1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"));
        setTask(2, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"));
    }
    // Reports the reference of the picture now in Picture_Un_0, which the tests compare with the
    // resource paths set above.
    QString picture() const { return screen->Picture_Un_0.picture().ref; }
};

TEST_F(SolutionAccessTest, SwitchSixOffRefusesTaskTwoAndKeepsTheConditionPicture) {
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    ticksUntilLocked(20);
    EXPECT_EQ(text(Dulem_n::kSolutionField),
              QStringLiteral("Нямате достъп за раглеждане на решението!"));
    EXPECT_EQ(picture(), QStringLiteral(":/p3.png"));
    // Five more ticks after the lock must leave the refusal in place rather than replace it with
    // the solution.
    tick(5);
    EXPECT_EQ(text(Dulem_n::kSolutionField),
              QStringLiteral("Нямате достъп за раглеждане на решението!"));
    // Entry 3 of the save menu saves the author's solution, so it stays hidden while that solution
    // is refused.
    EXPECT_FALSE(screen->mnu_ZapReshen[3].isVisible());
}

// Task 1 is the one shown at opening, so no chooseTask is needed, and it shows its solution at
// time-up even with switch 6 off.
TEST_F(SolutionAccessTest, TaskOneIsAlwaysOpenedWithItsSolutionPicture) {
    openScreen();
    ticksUntilLocked(20);
    const model::List& lines = tables.ofDulem_Zad.Uslowie_L(1);
    QString expected;
    for (int j = 11; j <= 40; ++j) {
        expected += QStringLiteral("\r\n") + lines.entry(j);
    }
    ASSERT_EQ(lines.count(), 41);
    EXPECT_EQ(text(Dulem_n::kSolutionField), expected);
    EXPECT_EQ(picture(), QStringLiteral(":/p6.png"));
    EXPECT_TRUE(screen->mnu_ZapReshen[3].isVisible());

    // Switching to task 2, whose time has not run out, hides the solution save again and shows
    // task 2's condition picture.
    chooseTask(2, {MessageButton::Yes});
    EXPECT_FALSE(screen->mnu_ZapReshen[3].isVisible());
    EXPECT_EQ(picture(), QStringLiteral(":/p3.png"));
}

// Every way of showing a task again whose time ran out, under the exam's
// switch 6 off: the refusal of the time-up stands (task 1 excepted), whatever
// field the focus window is then opened on.
enum class ShowAgain { OtherTaskAndBack, ExtraTasks, LevelWindow };

struct ShowAgainCase {
    const char* name;
    int task;
    ShowAgain path;
};

void PrintTo(const ShowAgainCase& c, std::ostream* os) {
    *os << c.name;
}

class LockedTaskShownAgainTest : public SolutionAccessTest,
                                 public ::testing::WithParamInterface<ShowAgainCase> {
  protected:
    // Task 3 runs out too, so the answer is still locked when n comes back.
    void runOutTaskThree() {
        setTask(3, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"));
        chooseTask(3, {MessageButton::Yes});
        ticksUntilLocked(20);
    }
    void showAgain(int n, ShowAgain path) {
        switch (path) {
            // Moves to task 3 and lets its time run out, then selects n again through the task
            // list.
            case ShowAgain::OtherTaskAndBack:
                runOutTaskThree();
                chooseTask(n, {MessageButton::Yes});
                break;
            // Dropping the last listed task gives the extra-tasks menu something to add; that menu
            // relists the tasks but keeps the shown one, so n stays selected.
            case ShowAgain::ExtraTasks: {
                model::List& listed = tables.ofDulem_n.List_Un(1);
                listed.remove(listed.count() - 1);
                screen->mnu_All_zadachi.setEnabled(true);
                screen->mnu_All_zadachi.userChose();
                break;
            }
            // The level window is opened while task 3 is shown, so picking n's entry is a real
            // switch that asks the change question.
            case ShowAgain::LevelWindow:
                runOutTaskThree();
                screen->mnu_Tip_Wid.userChose();
                pickLevelEntryOf(n);
                break;
        }
    }
    void pickLevelEntryOf(int n) {
        controls::ListBox& levels = screen->levelWindow()->Wremena_3;
        // The ending's leading space keeps task 1 from matching an entry for task 11 or any other
        // number that ends in 1.
        const QString ending = QStringLiteral(" за задача %1").arg(n);
        for (int i = 0; i < levels.count(); ++i) {
            if (levels.list().entry(i).endsWith(ending)) {
                // Queued before selecting, because the selection asks the change question at once.
                fake.answers = {MessageButton::Yes};
                levels.setSelectedIndex(i);
                return;
            }
        }
        FAIL() << "no level entry for task " << n;
    }
    // Returns the text the screen hands to the focus window for the given field; it stays empty if
    // the hook is never called.
    QString focusOn(int field) {
        QString shown;
        screen->openFocusWindow = [&shown](const QString& text, Dulem_n::FocusEdit) {
            shown = text;
        };
        screen->Text_Un[static_cast<size_t>(field)].userFocused();
        screen->mnu_Pylen_Ekran.userChose();
        return shown;
    }
};

TEST_P(LockedTaskShownAgainTest, SolutionFollowsSwitchSixAsAtTimeUp) {
    const int n = GetParam().task;
    openScreen();
    // Task 1 is already shown at opening; any other task is chosen first.
    if (n != 1) {
        chooseTask(n, {MessageButton::Yes});
    }
    ticksUntilLocked(20);
    const QString atTimeUp = text(Dulem_n::kSolutionField);
    // A non-empty time-up text keeps the equality checks below from passing on two empty fields.
    ASSERT_FALSE(atTimeUp.isEmpty());

    showAgain(n, GetParam().path);
    ASSERT_EQ(screen->selectedTaskNumber(), n);
    ASSERT_TRUE(screen->isAnswerLocked());
    // Lets later timer ticks run, which must not replace the text captured at time-up.
    tick(5);

    EXPECT_EQ(text(Dulem_n::kSolutionField), atTimeUp);
    EXPECT_EQ(focusOn(Dulem_n::kSolutionField), atTimeUp);
    if (n == 1) {
        EXPECT_TRUE(screen->mnu_ZapReshen[3].isVisible());
        EXPECT_EQ(picture(), QStringLiteral(":/p6.png"));
    } else {
        EXPECT_EQ(atTimeUp, QStringLiteral("Нямате достъп за раглеждане на решението!"));
        EXPECT_FALSE(screen->mnu_ZapReshen[3].isVisible());
        EXPECT_EQ(picture(), QStringLiteral(":/p3.png"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LockedTaskShownAgainTest,
    ::testing::Values(ShowAgainCase{"RefusedOtherTaskAndBack", 2, ShowAgain::OtherTaskAndBack},
                      ShowAgainCase{"RefusedExtraTasks", 2, ShowAgain::ExtraTasks},
                      ShowAgainCase{"RefusedLevelWindow", 2, ShowAgain::LevelWindow},
                      ShowAgainCase{"TaskOneOtherTaskAndBack", 1, ShowAgain::OtherTaskAndBack},
                      ShowAgainCase{"TaskOneLevelWindow", 1, ShowAgain::LevelWindow}),
    [](const auto& info) { return std::string(info.param.name); });

// With switch 6 on, even task 2 shows its solution at time-up, together with its solution picture
// 4.
TEST_F(SolutionAccessTest, SwitchSixOnOpensEveryTask) {
    setSwitch(6, true);
    openScreen();
    chooseTask(2, {MessageButton::Yes});
    ticksUntilLocked(20);
    const model::List& lines = tables.ofDulem_Zad.Uslowie_L(2);
    QString expected;
    // Entry 2 of Redowe_L(2) is read as the first solution line of task 2, and every line from it
    // to the last gets a CRLF in front.
    for (int j = model::wholeNumber16(tables.ofDulem_Zad.Redowe_L(2).entry(2)); j < lines.count();
         ++j) {
        expected += QStringLiteral("\r\n") + lines.entry(j);
    }
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(text(Dulem_n::kSolutionField), expected);
    EXPECT_EQ(picture(), QStringLiteral(":/p4.png"));
}

}  // namespace
