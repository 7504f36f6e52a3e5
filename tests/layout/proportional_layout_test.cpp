// SPDX-License-Identifier: GPL-3.0-or-later
#include "proportional_layout.h"

#include "label.h"

#include <gtest/gtest.h>

namespace {

using layout::ProportionalLayout;

// A window whose client area is 1000 by 500, so every ratio measured against it is a position or
// size divided by 1000 across and 500 down.
class Frame : public controls::Window {
  public:
    Frame() : Window(QStringLiteral("Frame"), QString(), nullptr) { setClientSize(1000, 500); }
};

// Traced numbers: first at 100,50,200,100 gives 0.1,0.1,0.2,0.2, and shape at 900,0,100,500 gives
// 0.9,0,0.1,1. The shape group still starts at row 17 although Text_U filled only two rows, so
// each group's first row does not depend on how many members came before it.
TEST(ProportionalLayout, WalksTheGroupsInOrderAndSkipsMembersBeyondTheEnd) {
    Frame frame;
    controls::Label first(QStringLiteral("first")), second(QStringLiteral("second")),
        third(QStringLiteral("third")), shape(QStringLiteral("shape"));
    first.move(100, 50, 200, 100);
    second.move(500, 250, 100, 50);
    third.move(10, 10, 10, 10);
    shape.move(900, 0, 100, 500);
    ProportionalLayout layout;
    // Text_U lays out two members: the third keeps its place.
    layout.MeasureLayout(frame, {{ProportionalLayout::kTextU, {&first, &second, &third}},
                                 {ProportionalLayout::kShapeLenta, {&shape}}});
    EXPECT_EQ(layout.LayoutRatios[0], (std::array<float, 4>{0.1F, 0.1F, 0.2F, 0.2F}));
    EXPECT_EQ(layout.LayoutRatios[1], (std::array<float, 4>{0.5F, 0.5F, 0.1F, 0.1F}));
    EXPECT_EQ(layout.firstRowOf(ProportionalLayout::kShapeLenta), 17);
    EXPECT_EQ(layout.LayoutRatios[17], (std::array<float, 4>{0.9F, 0, 0.1F, 1}));

    // After resizing to 2000 by 250, place multiplies each ratio by the new size: first becomes
    // 0.1*2000=200, 0.1*250=25, 0.2*2000=400, 0.2*250=50.
    frame.userResized(2000, 250);
    layout.place(frame);
    EXPECT_EQ(first.geometry(), (controls::Geometry{200, 25, 400, 50}));
    EXPECT_EQ(shape.geometry(), (controls::Geometry{1800, 0, 200, 250}));
    EXPECT_EQ(third.geometry(), (controls::Geometry{10, 10, 10, 10}));
    // A row named by its control gives the place the walk gives it.
    EXPECT_EQ(layout.placeOf({ProportionalLayout::kTextU, 1}, frame),
              (layout::Place{1000, 125, 200, 25}));
    // The shape row gives 0.9*2000=1800, 0, 0.1*2000=200 and 1*250=250, the same values place gave
    // the control.
    EXPECT_EQ(layout.placeOf({ProportionalLayout::kShapeLenta, 0}, frame),
              (layout::Place{1800, 0, 200, 250}));
}

// Before MeasureLayout, place leaves controls where they are. A client area of 0 by 0 yields
// all-zero ratios instead of a division by zero.
TEST(ProportionalLayout, PlacesNothingBeforeMeasuringAndDividesNothingByZero) {
    Frame frame;
    controls::Label label(QStringLiteral("label"));
    label.move(100, 50, 200, 100);
    ProportionalLayout layout;
    layout.place(frame);
    EXPECT_FALSE(layout.isMeasured());
    EXPECT_EQ(label.geometry(), (controls::Geometry{100, 50, 200, 100}));

    frame.userResized(0, 0);
    layout.MeasureLayout(frame, {{ProportionalLayout::kTextU, {&label}}});
    EXPECT_EQ(layout.LayoutRatios[0], (std::array<float, 4>{}));
}

}  // namespace
