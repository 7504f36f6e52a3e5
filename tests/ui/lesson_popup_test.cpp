// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

#include "lesson_ui_fixture.h"

namespace {

using LessonPopup = LessonUiFixture;

TEST_F(LessonPopup, RightClickOnTheFreeAreaPopsUpTheInformationMenuThenEmptiesTheClipboard) {
    QString shown;
    // mouseClick does not return while the popup is open, so a zero timer, which fires inside the
    // popup's loop, records its name and closes it.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = popup->objectName();
            popup->close();
        }
    });
    // Counted from here, so the right click must add exactly one clear.
    const int before = fake.clipboardClears;
    QTest::mouseClick(form(*dulem).canvas(), Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(shown, QStringLiteral("mnu_Sydyrv_plan"));
    EXPECT_EQ(fake.clipboardClears, before + 1);
}

}  // namespace
