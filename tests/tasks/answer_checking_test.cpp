// SPDX-License-Identifier: GPL-3.0-or-later
// „Провери“ on the tasks screen, with a checker that answers when told to.
#include "tasks_fixture.h"

namespace {

using platform::MessageButton;

class ScriptedCheck : public tasks::AnswerCheck {
  public:
    QString whyNot(int task) const override { return task == 11 ? kTextTask : QString(); }
    void check(int task, const QString& answer, std::function<void(const QString&)> done) override {
        checked.append({task, answer});
        pending = std::move(done);
    }
    void finish(const QString& report) { std::exchange(pending, {})(report); }

    static inline const QString kTextTask = QStringLiteral("Отговорът на тази задача е текст.");
    QList<std::pair<int, QString>> checked;
    std::function<void(const QString&)> pending;
};

class AnswerCheckingTest : public TasksScreenTest {
  protected:
    void SetUp() override {
        TasksScreenTest::SetUp();
        setTask(1, QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("900"));
        setTask(2, QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("900"));
    }
    void type(const QString& answer) {
        screen->Text_Un[tasks::Dulem_n::kAnswerField].userEdited(answer);
    }
    const controls::MenuEntry& entry() const { return screen->mnu_Proweri; }
    const controls::TextField& report() const { return screen->Text_Proweri; }

    ScriptedCheck checker;
};

TEST_F(AnswerCheckingTest, WithoutACheckerTheEntryIsNotThere) {
    openScreen();
    EXPECT_FALSE(entry().isVisible());
    screen->checkAnswer();
    EXPECT_FALSE(report().isVisible());
}

TEST_F(AnswerCheckingTest, TheAnswerAsTypedIsCheckedAndItsReportTakesTheSolutionsPlace) {
    screen->setAnswerCheck(&checker);
    openScreen();
    type(QStringLiteral("int main() { }"));
    ASSERT_TRUE(entry().isVisible());
    EXPECT_TRUE(entry().isEnabled());
    EXPECT_EQ(entry().shortcut(), "F5");

    screen->mnu_Proweri.userChose();
    EXPECT_EQ(checker.checked, (QList<std::pair<int, QString>>{{1, "int main() { }"}}));
    EXPECT_EQ(report().text(), "Проверява се…");
    tick(30);  // the countdown goes on while the check runs
    EXPECT_NEAR(screen->TaskSecondsLeft, 17, 0.01);

    checker.finish(QStringLiteral("Примерът минава."));
    EXPECT_TRUE(report().isVisible());
    EXPECT_EQ(report().text(), "Примерът минава.");
    EXPECT_EQ(report().geometry(), screen->Text_Un[tasks::Dulem_n::kSolutionField].geometry());
    EXPECT_EQ(text(tasks::Dulem_n::kSolutionField), "");  // the tick still sees an empty field
    EXPECT_EQ(text(tasks::Dulem_n::kAnswerField), "int main() { }");
}

// A report waits for its task: one that comes while another task is shown is
// there when the student comes back, as long as the answer is the one checked.
TEST_F(AnswerCheckingTest, AReportIsKeptForItsTaskUntilTheAnswerChanges) {
    screen->setAnswerCheck(&checker);
    openScreen();
    type(QStringLiteral("int main() { }"));
    screen->checkAnswer();
    chooseTask(2, {MessageButton::Yes});
    EXPECT_FALSE(report().isVisible());
    checker.finish(QStringLiteral("Примерът минава."));
    EXPECT_FALSE(report().isVisible());

    chooseTask(1, {MessageButton::Yes});
    EXPECT_TRUE(report().isVisible());
    EXPECT_EQ(report().text(), "Примерът минава.");
    // Still running when the student leaves and comes back: the wait is told.
    chooseTask(2, {MessageButton::Yes});
    type(QStringLiteral("int main() { return 1; }"));
    screen->checkAnswer();
    chooseTask(1, {MessageButton::Yes});
    chooseTask(2, {MessageButton::Yes});
    EXPECT_EQ(report().text(), "Проверява се…");
    checker.finish(QStringLiteral("Програмата не се компилира."));
    EXPECT_EQ(report().text(), "Програмата не се компилира.");

    // Task 1's answer changes: its report is gone for good.
    chooseTask(1, {MessageButton::Yes});
    type(QStringLiteral("int main() { return 2; }"));
    chooseTask(2, {MessageButton::Yes});
    chooseTask(1, {MessageButton::Yes});
    EXPECT_FALSE(report().isVisible());
    type(QStringLiteral("int main() { }"));
    chooseTask(2, {MessageButton::Yes});
    chooseTask(1, {MessageButton::Yes});
    EXPECT_FALSE(report().isVisible());
}

TEST_F(AnswerCheckingTest, TheEntryClosesWithItsReasonWhenTheAnswerCannotBeChecked) {
    screen->setAnswerCheck(&checker);
    openScreen();
    chooseTask(11, {MessageButton::Yes, MessageButton::Yes});
    EXPECT_FALSE(entry().isEnabled());
    EXPECT_EQ(entry().toolTip(), ScriptedCheck::kTextTask);

    chooseTask(1, {MessageButton::Yes});
    screen->checkAnswer();
    checker.finish(QStringLiteral("Програмата не се компилира."));
    ticksUntilLocked(300);
    EXPECT_FALSE(entry().isEnabled());
    EXPECT_EQ(entry().toolTip(), "Времето на задачата изтече: отговорът вече не се променя.");
    // Task 1's solution is shown at time-up, and the report gives way to it.
    EXPECT_FALSE(report().isVisible());
    screen->checkAnswer();
    EXPECT_EQ(checker.checked.size(), 1);
}

}  // namespace
