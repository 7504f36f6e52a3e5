// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch_directory.h"
#include "tasks_fixture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

#include "saved_files.h"

namespace {

using platform::MessageButton;
using tasks::Dulem_n;

// The shipped lesson's tasks screen, opened, saving into a scratch directory
// and returning to a lesson screen that only counts the hand-overs.
class TasksMenusTest : public TasksScreenTest {
  protected:
    void SetUp() override {
        // If this check fails it returns before the base setup, and the test body does not run.
        ASSERT_TRUE(m_scratch.isValid());
        TasksScreenTest::SetUp();
        // Counts each return and does what a return needs here: stops the task timer and hides the
        // screen.
        screen->returnToLesson = [this] {
            ++returns;
            screen->Timer_n.setEnabled(false);
            screen->hide();
        };
        // Records each text sent to the focus window; an empty edit callback marks a read-only
        // opening, and the last callback is kept so tests can play edits back.
        screen->openFocusWindow = [this](const QString& text, Dulem_n::FocusEdit takeEdit) {
            focusTexts.append(text);
            focusReadOnly.push_back(!takeEdit);
            focusEdit = std::move(takeEdit);
        };
        screen->endFocusEditing = [this] { ++focusEditingEnded; };
        openScreen();
    }

    void type(const QString& answer) { screen->Text_Un[Dulem_n::kAnswerField].userEdited(answer); }
    // Menu entry 1 saves condition and answer, 2 the answer alone, and 3 the author's solution, as
    // the save tests below show.
    void save(int entry) { screen->mnu_ZapReshen[static_cast<size_t>(entry)].userChose(); }
    QString dir() const { return m_scratch.path(); }

    // Opens the focus window on the answer field.
    void focusTheAnswer() {
        screen->Text_Un[Dulem_n::kAnswerField].userFocused();
        screen->mnu_Pylen_Ekran.userChose();
    }
    // List_Un(3) keeps one stored answer per task: entry n holds task n's answer.
    QString answerOf(int n) const { return tables.ofDulem_n.List_Un(3).entry(n); }

    int returns = 0;
    QStringList focusTexts;
    std::vector<bool> focusReadOnly;
    Dulem_n::FocusEdit focusEdit;
    int focusEditingEnded = 0;

  private:
    ScratchDirectory m_scratch;
};

// Level 2 multiplies the stored 30 s by 10.
TEST_F(TasksMenusTest, ReturnKeepsTheAnswerAndTheNextDisplayRestartsTheCountdown) {
    // Level 2 with 30 and 10 gives 300 seconds, which the new selection below must restore after
    // 50 ticks were spent.
    setTask(4, QStringLiteral("2"), QStringLiteral("30"), QStringLiteral("10"));
    chooseTask(4, {MessageButton::Yes});
    type(QStringLiteral("void hanoi(int n);"));
    tick(50);

    screen->mnu_IzhodN.userChose();

    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(screen->Timer_n.isEnabled());
    EXPECT_EQ(tables.ofDulem_n.List_Un(3).entry(4), QStringLiteral("void hanoi(int n);"));
    // The record holds 3 for task 4, its position in the task list.
    EXPECT_EQ(record().currentTask(), 3);

    openScreen();
    EXPECT_EQ(text(Dulem_n::kAnswerField), QStringLiteral("void hanoi(int n);"));
    // Clearing first makes index 3 a new selection, so the countdown starts again while the stored
    // answer is shown again.
    screen->List_Un_1.clearSelection();
    screen->List_Un_1.setSelectedIndex(3);
    EXPECT_EQ(screen->TaskSecondsLeft, 300);
    EXPECT_EQ(text(Dulem_n::kAnswerField), QStringLiteral("void hanoi(int n);"));
}

TEST_F(TasksMenusTest, ClosingByTheFrameReturnsToTheLessonAndKeepsTheScreen) {
    type(QStringLiteral("n * fact(n - 1)"));

    // The frame close is refused, so the screen object survives, yet it still returns to the
    // lesson and stores the typed answer.
    EXPECT_FALSE(screen->userRequestedClose());

    EXPECT_EQ(returns, 1);
    EXPECT_EQ(tables.ofDulem_n.List_Un(3).entry(1), QStringLiteral("n * fact(n - 1)"));
    EXPECT_EQ(record().currentTask(), 0);
}

TEST_F(TasksMenusTest, FocusShowsTheLastFocusedFieldEditableOnlyForTheAnswer) {
    screen->mnu_Pylen_Ekran.userChose();  // the condition, highlighted at load
    type(QStringLiteral("моят отговор"));
    screen->Text_Un[Dulem_n::kAnswerField].userFocused();
    screen->mnu_Pylen_Ekran.userChose();
    screen->Text_Un[Dulem_n::kDefinitionField].setText(QStringLiteral("дефиниция"));
    screen->Text_Un[Dulem_n::kDefinitionField].userFocused();
    screen->mnu_Pylen_Ekran.userChose();

    EXPECT_EQ(focusTexts,
              QStringList({text(Dulem_n::kConditionField), QStringLiteral("моят отговор"),
                           QStringLiteral("дефиниция")}));
    // Only the answer field opens editable; the condition and the definition open read-only.
    EXPECT_EQ(focusReadOnly, (std::vector<bool>{true, false, true}));
    // After the definition is shown, the hidden field holds its text.
    EXPECT_EQ(text(Dulem_n::kHiddenField), QStringLiteral("дефиниция"));
}

TEST_F(TasksMenusTest, FocusEditsBecomeTheAnswerAndReachTheSavedFile) {
    chooseTask(4, {MessageButton::Yes});
    type(QStringLiteral("void hanoi"));
    focusTheAnswer();
    ASSERT_TRUE(focusEdit);
    EXPECT_EQ(focusTexts.last(), QStringLiteral("void hanoi"));

    // Playing back an edit updates both the field and the stored answer, and focus editing does
    // not end.
    focusEdit(QStringLiteral("void hanoi(int n);"));

    EXPECT_EQ(text(Dulem_n::kAnswerField), QStringLiteral("void hanoi(int n);"));
    EXPECT_EQ(answerOf(4), QStringLiteral("void hanoi(int n);"));
    EXPECT_EQ(focusEditingEnded, 0);
    save(2);
    // The answer-only save writes the stored answer's bytes under the task's two-digit file name.
    EXPECT_EQ(readBytes(QStringLiteral("KRAG4_04.TXT")), QByteArray("void hanoi(int n);"));
}

TEST_F(TasksMenusTest, LockedAnswerOpensReadOnlyInTheFocusWindow) {
    setTask(3, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("50"));
    chooseTask(3, {MessageButton::Yes});
    ticksUntilLocked(20);
    ASSERT_TRUE(screen->isAnswerLocked());
    focusTheAnswer();
    EXPECT_EQ(focusReadOnly, std::vector<bool>{true});
    // A locked answer gives the focus window no edit callback at all.
    EXPECT_FALSE(focusEdit);
}

// Whatever closes the answer while the focus window edits it turns the window
// read-only; a late edit then changes no answer.
enum class AnswerCloses { TimeUp, TypedInTheField, OtherTask, ReturnToLesson };

struct AnswerClosesCase {
    const char* name;
    AnswerCloses event;
};

void PrintTo(const AnswerClosesCase& c, std::ostream* os) {
    *os << c.name;
}

class FocusEditingEndsTest : public TasksMenusTest,
                             public ::testing::WithParamInterface<AnswerClosesCase> {
  protected:
    // Each event closes the answer in its own way; time-up gets a larger tick bound because task 3
    // gets a longer time setting here than in the other tests.
    void close(AnswerCloses event) {
        switch (event) {
            case AnswerCloses::TimeUp:
                ticksUntilLocked(200);
                break;
            case AnswerCloses::TypedInTheField:
                type(QStringLiteral("в полето"));
                break;
            case AnswerCloses::OtherTask:
                chooseTask(5, {MessageButton::Yes});
                break;
            case AnswerCloses::ReturnToLesson:
                screen->mnu_IzhodN.userChose();
                break;
        }
    }
};

TEST_P(FocusEditingEndsTest, LaterEditsChangeNoAnswer) {
    setTask(3, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("50"));
    chooseTask(3, {MessageButton::Yes});
    focusTheAnswer();
    ASSERT_TRUE(focusEdit);
    // Before the closing event, this edit is accepted and stored as task 3's answer.
    focusEdit(QStringLiteral("от фокуса"));

    close(GetParam().event);
    // Each event must end focus editing exactly once.
    EXPECT_EQ(focusEditingEnded, 1);
    const QString answer = text(Dulem_n::kAnswerField);
    const QString kept = answerOf(3);
    focusEdit(QStringLiteral("късно"));

    EXPECT_EQ(text(Dulem_n::kAnswerField), answer);
    EXPECT_EQ(answerOf(3), kept);
    // Task 5, shown after the OtherTask event, must not receive the late edit.
    EXPECT_EQ(answerOf(5), QString());
    // In every case the stored answer of task 3 stays the accepted focus edit.
    EXPECT_EQ(kept, QStringLiteral("от фокуса"));
}

INSTANTIATE_TEST_SUITE_P(
    Events, FocusEditingEndsTest,
    ::testing::Values(AnswerClosesCase{"TimeUp", AnswerCloses::TimeUp},
                      AnswerClosesCase{"TypedInTheField", AnswerCloses::TypedInTheField},
                      AnswerClosesCase{"OtherTask", AnswerCloses::OtherTask},
                      AnswerClosesCase{"ReturnToLesson", AnswerCloses::ReturnToLesson}),
    [](const auto& info) { return std::string(info.param.name); });

// Fifteen tasks listed of the lesson's twenty.
TEST_F(TasksMenusTest, ExtraTasksListEveryTaskAndKeepTheShownOneWithoutAsking) {
    model::List& listed = tables.ofDulem_n.List_Un(1);
    // Trims the listed tasks to the first fifteen.
    while (listed.count() > 15) {
        listed.remove(listed.count() - 1);
    }
    chooseTask(3, {MessageButton::Yes});
    type(QStringLiteral("a draft"));
    tick(20);
    const double left = screen->TaskSecondsLeft;
    // Cleared so that the empty check below covers only the extra-tasks menu.
    fake.messages.clear();
    screen->mnu_All_zadachi.setEnabled(true);

    screen->mnu_All_zadachi.userChose();

    EXPECT_EQ(listed.count(), 20);
    // Listed entries come from Uslowie_L(0), entry n for task n, so list position 19 holds task
    // 20's entry.
    EXPECT_EQ(listed.entry(19), tables.ofDulem_Zad.Uslowie_L(0).entry(20));
    EXPECT_EQ(screen->selectedTaskNumber(), 3);
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(text(Dulem_n::kAnswerField), QStringLiteral("a draft"));
    EXPECT_EQ(screen->TaskSecondsLeft, left);
    EXPECT_FALSE(screen->mnu_All_zadachi.isEnabled());
    // Once every task is listed, the menu is disabled and its caption counts no tasks left to add.
    EXPECT_EQ(screen->mnu_All_zadachi.caption(), QStringLiteral("+0 задачи"));

    screen->mnu_Tip_Wid.userChose();
    ASSERT_NE(screen->levelWindow(), nullptr);
    EXPECT_EQ(screen->levelWindow()->Wremena_3.count(), 20);
    EXPECT_EQ(screen->levelWindow()->Wremena_5.count(), 20);
}

// A multi-line answer with CRLF breaks and Cyrillic text, so the byte comparison covers both line
// endings and encoding.
const QString kAnswer = QStringLiteral(
    "// факториел\r\nlong long fact(int n)\r\n{\r\n    return n == 0 ? 1 : n * fact(n - 1);\r\n}");

// Reads a reference file from the directory that LESSON_TASKS_FIXTURES names.
QByteArray fixture(const QString& name) {
    return readBytes(QStringLiteral(LESSON_TASKS_FIXTURES) + QStringLiteral("/") + name);
}

// Task 1's condition ends in four empty lines, so the second heading starts a
// line; task 11's last condition line holds text, so the heading follows it.
TEST_F(TasksMenusTest, ConditionAndAnswerSaveMatchesTheShippedLessonByteForByte) {
    screen->mnu_ZapReshen[1].setEnabled(true);  // as with switch 15 on
    type(kAnswer);
    save(1);
    // Task 11 is saved in the same run to cover a condition whose last line holds text.
    chooseTask(11, {MessageButton::Yes});
    type(kAnswer);
    save(1);

    EXPECT_EQ(readBytes(QStringLiteral("KRAG4_01.TXT")),
              fixture(QStringLiteral("KRAG4_01_mode1.TXT")));
    EXPECT_EQ(readBytes(QStringLiteral("KRAG4_11.TXT")),
              fixture(QStringLiteral("KRAG4_11_mode1.TXT")));
    EXPECT_EQ(fake.messages.size(), 1u);  // the change question only
}

TEST_F(TasksMenusTest, AnswerOnlySaveOfAnEmptyAnswerIsAnEmptyFileAndTheLastSaveWins) {
    chooseTask(10, {MessageButton::Yes});
    type(QStringLiteral("first"));
    save(2);
    type(QString());
    save(2);

    // The second, empty save replaces the first file's content rather than keeping or adding to
    // it.
    EXPECT_EQ(readBytes(QStringLiteral("KRAG4_10.TXT")), QByteArray());
    // No other file is left in the directory, such as a second name for the earlier save.
    EXPECT_EQ(QDir(dir()).entryList(QDir::Files), QStringList{QStringLiteral("KRAG4_10.TXT")});
}

TEST_F(TasksMenusTest, AuthorSolutionSaveBeginsWithAnEmptyLine) {
    // Task 1 runs out and shows its solution, which every saved byte must match.
    ticksUntilLocked(1000);
    tick();
    ASSERT_TRUE(screen->mnu_ZapReshen[3].isVisible());

    save(3);

    const QByteArray saved = readBytes(QStringLiteral("KRAG4_01.TXT"));
    // The solution text puts a CRLF before each line, so the file starts with a line break
    // followed by the first line's comment.
    EXPECT_TRUE(saved.startsWith("\r\n//")) << saved.left(20).toStdString();
    // The shown text is converted with cp1251, so the file must be written in that encoding.
    EXPECT_EQ(saved, cp1251(text(Dulem_n::kSolutionField)));
}

TEST_F(TasksMenusTest, SaveOpensALockedTaskList) {
    screen->List_Un_1.setEnabled(false);

    save(2);

    EXPECT_TRUE(screen->List_Un_1.isEnabled());
}

TEST_F(TasksMenusTest, FailedSaveIsToldAndTheTaskListStillOpens) {
    // A directory with the target file's name makes the write fail.
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("KRAG4_01.TXT")));
    screen->List_Un_1.setEnabled(false);
    fake.messages.clear();

    save(2);

    ASSERT_EQ(fake.messages.size(), 1u);
    // The message text comes from saveFailedMessage with the file name and the reason, and the
    // message must be critical.
    EXPECT_EQ(fake.messages[0].text,
              model::saveFailedMessage(QStringLiteral("KRAG4_01.TXT"),
                                       QStringLiteral("Името е заето от папка."))
                  .text);
    EXPECT_EQ(fake.messages[0].style, model::MessageStyle::Critical);
    // The task list is enabled again even though the save failed.
    EXPECT_TRUE(screen->List_Un_1.isEnabled());
}

}  // namespace
