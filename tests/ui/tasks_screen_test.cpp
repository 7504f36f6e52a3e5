// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "colors.h"
#include "desktop_window_host.h"
#include "dulem_n.h"
#include "fake_platform.h"
#include "list_clicks.h"
#include "qt_print.h"
#include "tasks_screen_start.h"

namespace {

using tasks::Dulem_n;

// The real widgets of the tasks screen over the shipped lesson, opened on task 1.
class TasksScreenWidgets : public ::testing::Test {
  protected:
    void SetUp() override {
        // The tasks screen is prepared with 5 tasks.
        prepareTasksScreenTables(tables, 5);
        tables.ofDulem_Glos.Wremena(1).setEntry(1, QStringLiteral("1"));
        screen = loadTasksScreen(tables, fake, &host);
        form = host.formOf(*screen);
        ASSERT_NE(form, nullptr);
        screen->show();
        // A real mouse click on row 0 opens task 1, as a person would.
        clickRow(list(QStringLiteral("List_Un_1")), 0);
    }

    // Both helpers return null when no widget of that name and type exists.
    QListWidget* list(const QString& name) const { return form->findChild<QListWidget*>(name); }
    QPlainTextEdit* field(int i) const {
        return form->findChild<QPlainTextEdit*>(QStringLiteral("Text_Un_%1").arg(i));
    }

    model::Tables tables;
    FakePlatform fake;
    ui::DesktopWindowHost host;
    std::unique_ptr<Dulem_n> screen;
    ui::FormWidget* form = nullptr;
};

TEST_F(TasksScreenWidgets, TypedAnswerReachesTheAnswersTable) {
    // Keys typed into the widget must reach the field's text.
    QTest::keyClicks(field(Dulem_n::kAnswerField), QStringLiteral("f(n-1)"));
    EXPECT_EQ(screen->Text_Un[Dulem_n::kAnswerField].text(), QStringLiteral("f(n-1)"));
    // Switching task asks a question, answered Yes. The answer is then stored in entry 1 of the
    // answers table, and the field is empty for task 2.
    fake.answers = {platform::MessageButton::Yes};
    clickRow(list(QStringLiteral("List_Un_1")), 1);
    EXPECT_EQ(tables.ofDulem_n.List_Un(3).entry(1), QStringLiteral("f(n-1)"));
    EXPECT_EQ(field(Dulem_n::kAnswerField)->toPlainText(), QString());
}

TEST_F(TasksScreenWidgets, LockMakesTheAnswerWidgetReadOnly) {
    QPlainTextEdit* answer = field(Dulem_n::kAnswerField);
    EXPECT_FALSE(answer->isReadOnly());
    screen->Timer_n.setEnabled(true);
    // The timer is ticked by hand, at most 15 times, stopping as soon as the answer locks; the
    // ASSERT fails if it never does.
    for (int i = 0; i < 15 && !screen->isAnswerLocked(); ++i) {
        screen->Timer_n.tick();
    }
    ASSERT_TRUE(screen->isAnswerLocked());
    EXPECT_TRUE(answer->isReadOnly());
    // After the lock, typed keys change neither the widget nor the field.
    QTest::keyClicks(answer, QStringLiteral("late"));
    EXPECT_EQ(answer->toPlainText(), QString());
    EXPECT_EQ(screen->Text_Un[Dulem_n::kAnswerField].text(), QString());
}

TEST_F(TasksScreenWidgets, FocusedFieldWidgetShowsTheFocusColour) {
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // A FocusIn event is sent straight to the widget, so the field's focus handling runs whichever
    // window is active.
    QApplication::sendEvent(field(Dulem_n::kSolutionField), &focusIn);
    // Entry 7 of table 2 holds the colour that every highlighted field other than the focused one
    // should show.
    const QColor background = ui::resolveColor(tables.ofDulem_n.List_Un(2).entry(7).toInt());
    for (int i = 0; i < Dulem_n::kHighlightedFields; ++i) {
        const QColor expected = i == Dulem_n::kSolutionField ? QColor(125, 110, 105) : background;
        EXPECT_EQ(field(i)->palette().color(QPalette::Base), expected) << "field " << i;
    }
    EXPECT_EQ(screen->LastFocusedField, Dulem_n::kSolutionField);
}

}  // namespace
