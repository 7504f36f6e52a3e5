// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_fixture.h"

#include <vector>

namespace {

using controls::Geometry;

// Single-precision fractions bring a control back to within a hair of its
// design place, far below a pixel.
void expectNearGeometries(const std::vector<Geometry>& actual,
                          const std::vector<Geometry>& expected) {
    // Asserted first so that the element loop never indexes past the shorter vector.
    ASSERT_EQ(actual.size(), expected.size());
    // Tolerance in twips, which is far below a pixel.
    constexpr double kHair = 0.01;
    for (size_t k = 0; k < actual.size(); ++k) {
        EXPECT_NEAR(actual[k].left, expected[k].left, kHair) << "row " << k;
        EXPECT_NEAR(actual[k].top, expected[k].top, kHair) << "row " << k;
        EXPECT_NEAR(actual[k].width, expected[k].width, kHair) << "row " << k;
        EXPECT_NEAR(actual[k].height, expected[k].height, kHair) << "row " << k;
    }
}

class LayoutTest : public LessonFixture {
  protected:
    // The 21 laid-out controls of both screens, in the layout's row order.
    std::vector<const controls::Control*> laidOut() const {
        // The order must match the layout's rows, because row k of LayoutRatios describes element
        // k of this list.
        const lesson::Dulem& d = *dulem;
        const tasks::Dulem_n& n = dulem->tasksScreen();
        return {&d.Text_U[0],     &d.Text_U[1],      &n.Text_Un[0],     &n.Text_Un[1],
                &n.Text_Un[2],    &n.Text_Un[3],     &n.Text_Un[4],     &d.Label_U[0],
                &d.Label_U[1],    &d.Label_U[2],     &d.Label_U[3],     &n.Chasownik_Label_0,
                &d.Picture_Ur_0,  &n.Picture_Un_0,   &d.List_Ur_0,      &n.List_Un_0,
                &n.List_Un_1,     &d.Shape_Lenta[0], &d.Shape_Lenta[1], &d.Shape_Lenta[2],
                &d.Shape_Lenta[3]};
    }
    // Reads the current geometries in the same row order, so two snapshots can be compared element
    // by element.
    std::vector<Geometry> geometries() const {
        std::vector<Geometry> result;
        for (const controls::Control* c : laidOut()) {
            result.push_back(c->geometry());
        }
        return result;
    }
};

// The layout measures both screens at start-up. The ratios are float, hence the 5e-5 tolerance.
TEST_F(LayoutTest, MeasuresTheDesignFractionsOfBothScreens) {
    lesson::Dulem& d = startLesson();
    const layout::ProportionalLayout& l = d.screenLayout();
    // Rows 0 (theme field), 4 (task condition) and 20 (green ribbon).
    EXPECT_NEAR(l.LayoutRatios[0][0], 0.0968, 5e-5);
    EXPECT_NEAR(l.LayoutRatios[0][3], 0.1099, 5e-5);
    EXPECT_NEAR(l.LayoutRatios[4][1], 0.3236, 5e-5);
    EXPECT_NEAR(l.LayoutRatios[20][2], 0.0013, 5e-5);
    // Row 21 lies past the 21 rows 0 to 20 and stays all zero.
    EXPECT_EQ(l.LayoutRatios[21], (std::array<float, 4>{}));
    EXPECT_EQ(l.LayoutGroupEnd[11], 4);
    EXPECT_EQ(l.LayoutGroupEnd[14], 1);
    // The four ribbon shapes are the last four rows, 17 to 20, as in laidOut.
    EXPECT_EQ(l.firstRowOf(layout::ProportionalLayout::kShapeLenta), 17);
}

// 11880 x 8190 is the design client area, so resizing to it changes nothing. Doubling only the
// width doubles each left and width and leaves tops and heights.
TEST_F(LayoutTest, DesignSizeKeepsEveryPlaceAndDoubleWidthDoublesLeftAndWidth) {
    lesson::Dulem& d = startLesson();
    const std::vector<Geometry> design = geometries();
    d.userResized(11880, 8190);
    expectNearGeometries(geometries(), design);

    d.userResized(23760, 8190);
    std::vector<Geometry> doubled = design;
    for (Geometry& g : doubled) {
        g.left *= 2;
        g.width *= 2;
    }
    expectNearGeometries(geometries(), doubled);
}

// A zero client area makes every rectangle zero. The next resize restores the design places, so
// placement is computed from the stored fractions and not from the current geometry.
TEST_F(LayoutTest, ZeroClientAreaShrinksEverythingAndTheNextResizeRestores) {
    lesson::Dulem& d = startLesson();
    const std::vector<Geometry> design = geometries();
    d.userResized(0, 0);
    for (const Geometry& g : geometries()) {
        EXPECT_EQ(g, Geometry{});
    }
    d.userResized(11880, 8190);
    expectNearGeometries(geometries(), design);
}

// Resizing the tasks screen moves no laid-out control. The copy field Text_U[2] and the hidden
// Text_Un[5] are not in the layout, so even the lesson screen's resize leaves them alone.
TEST_F(LayoutTest, OnlyTheLessonScreensResizeMovesAndHiddenFieldsStay) {
    lesson::Dulem& d = startLesson();
    tasks::Dulem_n& n = d.tasksScreen();
    const std::vector<Geometry> design = geometries();
    n.userResized(5000, 3000);
    EXPECT_EQ(geometries(), design);

    const Geometry copyField = d.Text_U[2].geometry();
    const Geometry hiddenTasksField = n.Text_Un[5].geometry();
    d.userResized(20000, 4000);
    EXPECT_EQ(d.Text_U[2].geometry(), copyField);
    EXPECT_EQ(n.Text_Un[5].geometry(), hiddenTasksField);
}

// A resize redraws both bars for the new size, keeping the share of the
// point's time used and of the plan read.
TEST_F(LayoutTest, ResizeKeepsTheShareDoneOnBothBars) {
    // Switches 10, 13 and 19 are on for this test.
    setSwitch(10, 1);
    setSwitch(13, 1);
    setSwitch(19, 1);
    setPointSeconds(1, 10);
    lesson::Dulem& d = startLesson();
    choosePoint(0);
    tickSeconds(2);
    // 2 seconds into a 10-second point, the 5000-high bar has lost 2 * 500.
    EXPECT_EQ(d.Shape_Lenta[0].height(), 4000);
    d.userResized(11880, 8190);
    EXPECT_EQ(d.Shape_Lenta[0].height(), 4000);
    d.userResized(11880, 16380);  // twice the height: twice the step
    // At twice the height the bar is 10000 high with 2 of 10 seconds used, which leaves 8000.
    EXPECT_NEAR(d.Shape_Lenta[0].height(), 8000, 0.01);
    tickSeconds(1);
    // One more second at the doubled step of 1000 leaves 7000.
    EXPECT_NEAR(d.Shape_Lenta[0].height(), 7000, 0.01);

    tickSeconds(7);  // the point has run out: the ribbon has advanced once
    const double passed = d.Shape_Lenta[3].width();
    d.userResized(23760, 16380);  // twice the width
    // The tolerance grows with the point count, allowing up to 2 twips per point.
    EXPECT_NEAR(d.Shape_Lenta[3].width(), 2 * passed, d.PointCount * 2.0);
    // The ribbon's right edge, 360 + 11000 at the design width, doubles with the width.
    EXPECT_NEAR(d.Shape_Lenta[2].left() + d.Shape_Lenta[2].width(), 2 * (360 + 11000), 2.0);
}

}  // namespace
