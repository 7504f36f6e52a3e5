// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QtTest/QTest>

#include "lesson_ui_fixture.h"
#include "twips.h"

namespace {

class LessonFullSize : public LessonUiFixture {
  protected:
    // A stored picture too large for the field, shown in it.
    void showLargePicture() {
        // Slot 5 of the picture table is made 3000 by 2000 twips, larger than the field, and then
        // shown in it.
        model::Picture& picture = tables.ofDulem_Gra.Grafika_G(5);
        picture.widthTwips = 3000;
        picture.heightTwips = 2000;
        dulem->Picture_Ur_0.setPicture(picture);
        dulem->PictureIndex = 5;
        // Index and store mark the shown picture as slot 5 of the lesson's pictures, which a click
        // opens at full size.
        dulem->PictureShown = lesson::Dulem::PictureStore::Lesson;
    }
    void clickPicture() {
        QTest::mouseClick(widget<QLabel>(*dulem, QStringLiteral("Picture_Ur_0")), Qt::LeftButton);
    }
};

TEST_F(LessonFullSize, ClickOpensTheWindowAndClosingDestroysIt) {
    showLargePicture();
    clickPicture();
    lesson::Dulem_Gra* window = dulem->fullSizeWindow();
    ASSERT_NE(window, nullptr);
    ui::FormWidget& gra = form(*window);
    EXPECT_TRUE(gra.isVisible());
    EXPECT_EQ(gra.windowTitle(), QStringLiteral("Пълен размер на графиката"));
    // The window is 100 twips larger than the picture in each direction: 3000+100 by 2000+100.
    EXPECT_EQ(gra.size(), QSize(ui::toPixels(3100), ui::toPixels(2100)));
    auto* display = widget<QLabel>(*window, QStringLiteral("Grafika_G_0"));
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(display->pixmap().isNull());

    gra.close();
    // Closing clears the pointer at once; processEvents then lets queued events run before the
    // second click opens a new window.
    EXPECT_EQ(dulem->fullSizeWindow(), nullptr);
    QApplication::processEvents();

    clickPicture();
    EXPECT_NE(dulem->fullSizeWindow(), nullptr);
}

}  // namespace
