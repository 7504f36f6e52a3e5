// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QListWidget>

#include <gtest/gtest.h>

#include "desktop_window_host.h"
#include "dulem_n.h"
#include "fake_platform.h"
#include "list_clicks.h"
#include "qt_print.h"
#include "tasks_screen_start.h"

namespace {

using tasks::Dulem_n;

// The real widgets of the tasks screen over the shipped lesson, opened on task 1.
class TasksMenusWidgets : public ::testing::Test {
  protected:
    void SetUp() override {
        // 12 here matches the 12 rows the level window's list is expected to hold.
        prepareTasksScreenTables(tables, 12);
        screen = loadTasksScreen(tables, fake, &host);
        // Instead of going back to a lesson, the handler counts the return and hides the screen,
        // so a test can check that the form stays bound to it.
        screen->returnToLesson = [this] {
            ++returns;
            screen->hide();
        };
        form = host.formOf(*screen);
        ASSERT_NE(form, nullptr);
        screen->show();
        // Selects task 1 without a mouse click.
        screen->List_Un_1.setSelectedIndex(0);
    }

    // Triggers the menu's action by object name, as a pick from the menu would; the ASSERT ends
    // only this helper.
    void choose(ui::FormWidget* window, const QString& menu) {
        QAction* action = window->findChild<QAction*>(menu);
        ASSERT_NE(action, nullptr) << menu.toStdString();
        action->trigger();
    }

    model::Tables tables;
    FakePlatform fake;
    ui::DesktopWindowHost host;
    std::unique_ptr<Dulem_n> screen;
    ui::FormWidget* form = nullptr;
    int returns = 0;
};

// The pick destroys the window from inside its own list widget's signal.
TEST_F(TasksMenusWidgets, PickInTheLevelWindowClosesItAndShowsTheTask) {
    // This menu opens the level window.
    choose(form, QStringLiteral("mnu_Tip_Wid"));
    ASSERT_NE(screen->levelWindow(), nullptr);
    ui::FormWidget* levelForm = host.formOf(*screen->levelWindow());
    ASSERT_NE(levelForm, nullptr);
    EXPECT_TRUE(levelForm->isVisible());
    QListWidget* levels = levelForm->findChild<QListWidget*>(QStringLiteral("Wremena_3"));
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->count(), 12);
    // Only one row may end with " за задача 10".
    const auto ten = levels->findItems(QStringLiteral(" за задача 10"), Qt::MatchEndsWith);
    ASSERT_EQ(ten.size(), 1);

    // The pick asks a question; the fake platform answers Yes.
    fake.answers = {platform::MessageButton::Yes};
    clickRow(levels, levels->row(ten.front()));
    // Runs the pending deferred deletes so the closed level window is actually destroyed before
    // the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(screen->levelWindow(), nullptr);
    EXPECT_EQ(host.formOf(*screen), form);
    EXPECT_EQ(screen->selectedTaskNumber(), 10);
    // Task 10 sits in row 9 because rows count from 0.
    EXPECT_EQ(form->findChild<QListWidget*>(QStringLiteral("List_Un_1"))->currentRow(), 9);
}

TEST_F(TasksMenusWidgets, ClosingTheScreenByItsFrameReturnsToTheLesson) {
    // Stands in for the user typing an answer, so closing has something to store.
    screen->Text_Un[Dulem_n::kAnswerField].userEdited(QStringLiteral("отговор"));

    form->close();

    EXPECT_EQ(returns, 1);
    EXPECT_FALSE(form->isVisible());
    // The answer typed for task 1 is stored in entry 1 of the answers table.
    EXPECT_EQ(tables.ofDulem_n.List_Un(3).entry(1), QStringLiteral("отговор"));
    // Closing hides the form but leaves it bound to the screen.
    EXPECT_EQ(host.formOf(*screen), form);
}

}  // namespace
