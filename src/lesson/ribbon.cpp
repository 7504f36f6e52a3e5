// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

#include "numbers.h"

namespace lesson {

namespace {

// Positions in RibbonState.
constexpr int kTimeLeftTop = 11;
constexpr int kTimeUsedTop = 12;
constexpr int kTimeLeftHeight = 15;
constexpr int kTimeUsedHeight = 16;
constexpr int kSecondsElapsed = 19;
constexpr int kVerticalStep = 20;
constexpr int kRemainingLeft = 21;
constexpr int kPassedLeft = 22;
constexpr int kRemainingWidth = 25;
constexpr int kPassedWidth = 26;
constexpr int kPointsCompleted = 29;
constexpr int kHorizontalStep = 30;

// The four bars, as rows of the screen layout.
using layout::ProportionalLayout;
constexpr layout::Row kTimeLeftBar{ProportionalLayout::kShapeLenta, 0};
constexpr layout::Row kTimeUsedBar{ProportionalLayout::kShapeLenta, 1};
constexpr layout::Row kRemainingRibbon{ProportionalLayout::kShapeLenta, 2};
constexpr layout::Row kPassedRibbon{ProportionalLayout::kShapeLenta, 3};

constexpr int kTicksPerSecond = 10;
// A remaining ribbon narrower than this is cleared.
constexpr float kNarrowestRemaining = 10;

// Twips per unit, with the fraction dropped; nothing to share out gives no
// step, so a plan without points or a point without seconds moves no bar.
float stepOf(float length, int units) {
    if (units <= 0) {
        return 0;
    }
    return static_cast<float>(static_cast<qint64>(model::roundHalfEven(length)) / units);
}

}  // namespace

void Dulem::Timer1_Timer() {
    ++TickCount;
    m_platform.clearClipboard();
    if (TickCount % kTicksPerSecond == 0) {
        PointTick();
    }
}

void Dulem::Form_MouseDown(controls::MouseButton button) {
    if (button != controls::MouseButton::Right) {
        return;
    }
    mnu_Sydyrv_plan.popup();
    m_platform.clearClipboard();
}

// The used part of the point bar grows by `used` twips at the cost of the
// part left, which is cleared once less than a twip remains.
void Dulem::movePointBar(float used) {
    RibbonState[kTimeUsedTop] -= used;
    RibbonState[kTimeLeftHeight] -= used;
    if (RibbonState[kTimeLeftHeight] < 1) {
        RibbonState[kTimeLeftHeight] = 0;
    }
    RibbonState[kTimeUsedHeight] += used;
    drawPointBar();
}

// The point bar's design place at the window's current size.
void Dulem::ResetPointBar() {
    const layout::Place timeLeft = m_layout.placeOf(kTimeLeftBar, *this);
    const layout::Place timeUsed = m_layout.placeOf(kTimeUsedBar, *this);
    RibbonState[kTimeLeftTop] = timeLeft.top;
    RibbonState[kTimeUsedTop] = timeUsed.top;
    RibbonState[kTimeLeftHeight] = timeLeft.height;
    RibbonState[kTimeUsedHeight] = timeUsed.height;
    RibbonState[kSecondsElapsed] = 0;
    RibbonState[kVerticalStep] = stepOf(RibbonState[kTimeLeftHeight], PointTime);
}

// Once a second: counts the selected point down and draws its bar. A point
// without seconds left (or past the positions kept) only rests.
void Dulem::PointTick() {
    if (PointTimes[0] == 0) {
        return;
    }
    const int pos = List_Ur_0.selectedIndex() + 1;
    if (pos < 1) {
        return;
    }
    if (pos > kMaxPoints || PointTimes[pos] <= 0) {
        HidePointBar();
        return;
    }
    if (GetSwitch(model::kPointBarSwitch) > 0) {
        Shape_Lenta[0].setVisible(true);
        Shape_Lenta[1].setVisible(true);
        mnu_Wyprosi.setEnabled(false);
    }
    --PointTimes[pos];
    RibbonState[kSecondsElapsed] += 1;

    movePointBar(RibbonState[kVerticalStep]);

    if (PointTimes[pos] == 0) {
        Visited[pos] = 1;
        --Visited[0];
        if (Visited[0] == 0 || GetSwitch(model::kTasksMenuSwitch) == 1) {
            mnu_Wyprosi.setEnabled(true);
        }
        AdvancePlanRibbon();
    }
}

void Dulem::HidePointBar() {
    Shape_Lenta[0].setVisible(false);
    Shape_Lenta[1].setVisible(false);
    List_Ur_0.setEnabled(true);
}

void Dulem::AdvancePlanRibbon() {
    if (GetSwitch(model::kFirstInformationSwitch) < 1) {
        Shape_Lenta[2].setVisible(false);
        Shape_Lenta[3].setVisible(false);
        return;
    }
    Shape_Lenta[2].setVisible(true);
    Shape_Lenta[3].setVisible(true);
    Label_U[1].setToolTip(
        QStringLiteral(" Лявата (зелената) част представя какъв материал от плана е преминат, "
                       "а дясната (червената) оставащият "));
    if (RibbonState[kPointsCompleted] > PointCount - 1) {
        return;
    }
    const float step = RibbonState[kHorizontalStep];
    RibbonState[kPointsCompleted] += 1;
    RibbonState[kRemainingLeft] += step;
    RibbonState[kRemainingWidth] -= step;
    if (RibbonState[kRemainingWidth] < kNarrowestRemaining) {
        RibbonState[kRemainingWidth] = 0;
        Shape_Lenta[2].setVisible(false);
    }
    RibbonState[kPassedWidth] += step;
    drawPlanRibbon();
}

void Dulem::drawPointBar() {
    Shape_Lenta[0].setHeight(RibbonState[kTimeLeftHeight]);
    Shape_Lenta[1].move(Shape_Lenta[1].left(), RibbonState[kTimeUsedTop], Shape_Lenta[1].width(),
                        RibbonState[kTimeUsedHeight]);
}

void Dulem::drawPlanRibbon() {
    Shape_Lenta[2].move(RibbonState[kRemainingLeft], Shape_Lenta[2].top(),
                        RibbonState[kRemainingWidth], Shape_Lenta[2].height());
    Shape_Lenta[3].setWidth(RibbonState[kPassedWidth]);
}

// The ribbon's lengths for the window's current width, with the points
// already read still read.
void Dulem::scalePlanRibbon() {
    const layout::Place remaining = m_layout.placeOf(kRemainingRibbon, *this);
    const layout::Place passedPart = m_layout.placeOf(kPassedRibbon, *this);
    RibbonState[kHorizontalStep] = stepOf(remaining.width, PointCount);
    const float passed = RibbonState[kPointsCompleted] * RibbonState[kHorizontalStep];
    RibbonState[kRemainingLeft] = remaining.left + passed;
    RibbonState[kPassedLeft] = passedPart.left;
    RibbonState[kRemainingWidth] = remaining.width - passed;
    RibbonState[kPassedWidth] = passedPart.width + passed;
}

// A resize puts the bars back at their design proportions; they are drawn
// again for the new size, keeping the share of the point's time used and of
// the plan read, so that neither bar lies about what is done.
void Dulem::rescaleRibbons() {
    if (!m_ribbonsReady) {
        return;
    }
    const float elapsed = RibbonState[kSecondsElapsed];
    ResetPointBar();
    RibbonState[kSecondsElapsed] = elapsed;
    movePointBar(elapsed * RibbonState[kVerticalStep]);

    scalePlanRibbon();
    if (RibbonState[kPointsCompleted] > 0 && RibbonState[kRemainingWidth] < kNarrowestRemaining) {
        RibbonState[kRemainingWidth] = 0;
    }
    drawPlanRibbon();
}

void Dulem::InitRibbons() {
    if (GetSwitch(model::kPointBarSwitch) > 0) {
        PointTime = 10;
    }
    ResetPointBar();
    RibbonState[kPointsCompleted] = 0;
    scalePlanRibbon();
    m_ribbonsReady = true;
}

}  // namespace lesson
