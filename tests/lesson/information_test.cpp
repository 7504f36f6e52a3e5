// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_fixture.h"

namespace {

class InformationTest : public LessonFixture {
  protected:
    // Pictures of the further store, unlike the lesson store used by showLessonPicture.
    model::Picture& furtherPicture(int k) { return tables.ofDulem_Gra.Grafika_W(k); }
    // Makes the picture field show stored lesson picture p of the given size.
    void showLessonPicture(lesson::Dulem& d, int p, double width, double height) {
        // Sizes are in twips. Lesson store entry p is changed in the tables, so later lookups of
        // Grafika_G(p) see the same picture.
        tables.ofDulem_Gra.Grafika_G(p) = {QStringLiteral(":/test/picture.png"), width, height};
        d.Picture_Ur_0.setPicture(tables.ofDulem_Gra.Grafika_G(p));
        // Index and store are set directly, as a plan choice would set them, so the click tests
        // need no plan setup.
        d.PictureIndex = p;
        d.PictureShown = lesson::Dulem::PictureStore::Lesson;
    }
};

// Entry 0 of map 3 names lesson picture 3 for the information pages. Further picture 3 is the same
// as the empty picture 1, so none of the nine pages changes to the further store.
TEST_F(InformationTest, InformationPagesShowTheirTextAndKeepTheShippedPicture) {
    tables.ofDulem_Gra.Spi_GR(3).setEntry(0, QStringLiteral("3"));
    lesson::Dulem& d = startLesson();
    ASSERT_EQ(furtherPicture(3).ref, furtherPicture(1).ref);
    for (int k = 1; k <= 9; ++k) {
        // Each page entry is enabled first so the choice goes through whatever its start-up state
        // was.
        d.Sydyrv_pla[k].setEnabled(true);
        d.Sydyrv_pla[k].userChose();
        EXPECT_EQ(d.Text_U[1].text(), tables.ofDulem_Dis.Dopyln_M(k).value()) << k;
        EXPECT_EQ(d.Picture_Ur_0.picture(), tables.ofDulem_Gra.Grafika_G(3)) << k;
        EXPECT_EQ(d.PictureIndex, 3);
        EXPECT_EQ(d.PictureShown, lesson::Dulem::PictureStore::Lesson);
    }
}

// Once further picture 3 holds a real image, page 4 shows it from the further store with index 3.
TEST_F(InformationTest, InformationPictureIsShownWhenItExists) {
    furtherPicture(3) = {QStringLiteral(":/test/info.png"), 2000, 1000};
    lesson::Dulem& d = startLesson();
    d.Sydyrv_pla_Click(4);
    EXPECT_EQ(d.Picture_Ur_0.picture(), furtherPicture(3));
    EXPECT_EQ(d.PictureIndex, 3);
    EXPECT_EQ(d.PictureShown, lesson::Dulem::PictureStore::Further);
}

// Pages 2 and 3 change only the text and mark no store. Page 1 also shows further picture 2.
TEST_F(InformationTest, OnlyTheSponsorPageChangesThePicture) {
    lesson::Dulem& d = startLesson();
    const model::Picture before = d.Picture_Ur_0.picture();
    for (const int k : {2, 3}) {
        d.awtori[k].userChose();
        EXPECT_EQ(d.Text_U[1].text(), tables.ofDulem_Dis.Reklama_Par(k).value());
        EXPECT_EQ(d.Picture_Ur_0.picture(), before);
        EXPECT_EQ(d.PictureShown, lesson::Dulem::PictureStore::None);
    }
    d.awtori[1].userChose();
    EXPECT_EQ(d.Text_U[1].text(), tables.ofDulem_Dis.Reklama_Par(1).value());
    EXPECT_EQ(d.Picture_Ur_0.picture(), furtherPicture(2));
    EXPECT_EQ(d.PictureIndex, 2);
    EXPECT_EQ(d.PictureShown, lesson::Dulem::PictureStore::Further);
}

// A width equal to the field's 1545 already opens the window, and so does a height above 2160. A
// 1000 x 1000 picture fits and does not.
TEST_F(InformationTest, PictureOpensAtFullSizeOnlyWhenItDoesNotFit) {
    lesson::Dulem& d = startLesson();  // the field is 1545 x 2160
    struct Case {
        double width, height;
        bool opens;
    };
    const Case cases[] = {
        {1000, 1000, false}, {1545, 1000, true}, {1000, 2500, true}, {3000, 2000, true}};
    for (const Case& c : cases) {
        showLessonPicture(d, 5, c.width, c.height);
        d.Picture_Ur_0.userClicked(controls::MouseButton::Left);
        ASSERT_EQ(d.fullSizeWindow() != nullptr, c.opens) << c.width << " x " << c.height;
        if (d.fullSizeWindow()) {
            // Closed after each case so the next case starts with no window.
            d.fullSizeWindow()->userClosed();
        }
    }
    lesson::Dulem_Gra* window = d.fullSizeWindow();
    EXPECT_EQ(window, nullptr);

    d.Picture_Ur_0.userClicked(controls::MouseButton::Left);
    window = d.fullSizeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->caption(), QStringLiteral("Пълен размер на графиката"));
    // The window is the picture plus 100 in each direction, here 3000 x 2000 becoming 3100 x 2100,
    // with the picture placed at 20, 20.
    EXPECT_EQ(window->width(), 3100);
    EXPECT_EQ(window->height(), 2100);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Grafika_G_0.geometry(), (controls::Geometry{20, 20, 3000, 2000}));
    EXPECT_EQ(window->Grafika_G_0.picture(), tables.ofDulem_Gra.Grafika_G(5));
    // Opening copies the enlarged picture into lesson store slot 0.
    EXPECT_EQ(tables.ofDulem_Gra.Grafika_G(0), tables.ofDulem_Gra.Grafika_G(5));

    // A further click on another picture reuses the open window.
    showLessonPicture(d, 6, 4000.4, 1000);
    d.Picture_Ur_0.userClicked(controls::MouseButton::Left);
    EXPECT_EQ(d.fullSizeWindow(), window);
    EXPECT_EQ(window->width(), 4100);
    // The width of 4000.4 becomes 4000 for the picture and 4100 for the window.
    EXPECT_EQ(window->Grafika_G_0.width(), 4000);
}

// A click on the empty picture opens nothing. A right click never opens anything, even on a
// picture of 9000 twips.
TEST_F(InformationTest, NothingToEnlargeOpensNothing) {
    lesson::Dulem& d = startLesson();
    d.Picture_Ur_0.userClicked(controls::MouseButton::Left);  // the empty picture
    EXPECT_EQ(d.fullSizeWindow(), nullptr);

    d.awtori_Click(1);
    furtherPicture(2).widthTwips = 9000;
    d.Picture_Ur_0.userClicked(controls::MouseButton::Right);
    EXPECT_EQ(d.fullSizeWindow(), nullptr);
    d.Picture_Ur_0.userClicked(controls::MouseButton::Left);
    EXPECT_NE(d.fullSizeWindow(), nullptr);
}

}  // namespace
