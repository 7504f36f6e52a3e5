// SPDX-License-Identifier: GPL-3.0-or-later
#include <QPlainTextEdit>

#include "lesson_ui_fixture.h"
#include "twips.h"

namespace {

using LessonResize = LessonUiFixture;

// Widening the lesson screen's window moves the widgets of both screens.
TEST_F(LessonResize, DoubleWidthDoublesLeftAndWidthOnBothScreens) {
    QWidget* canvas = form(*dulem).canvas();
    const QSize design = canvas->size();
    EXPECT_EQ(design.width(), ui::toPixels(lesson::Dulem::kDesignClientWidth));

    auto* theme = widget<QPlainTextEdit>(*dulem, QStringLiteral("Text_U_0"));
    auto* answer = widget<QPlainTextEdit>(dulem->tasksScreen(), QStringLiteral("Text_Un_0"));
    ASSERT_NE(theme, nullptr);
    ASSERT_NE(answer, nullptr);
    const QRect themeBefore = theme->geometry();
    const QRect answerBefore = answer->geometry();

    form(*dulem).resize(form(*dulem).width() + design.width(), form(*dulem).height());
    QApplication::processEvents();
    ASSERT_EQ(canvas->width(), 2 * design.width());

    for (const auto& [before, after] :
         {std::pair{themeBefore, theme->geometry()}, std::pair{answerBefore, answer->geometry()}}) {
        // Each edge rounds to a whole pixel, so a doubled width may be 2 off.
        EXPECT_NEAR(after.x(), 2 * before.x(), 1);
        EXPECT_NEAR(after.width(), 2 * before.width(), 2);
        EXPECT_EQ(after.y(), before.y());
        EXPECT_EQ(after.height(), before.height());
    }
}

}  // namespace
