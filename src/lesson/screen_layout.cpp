// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

namespace lesson {

using layout::ProportionalLayout;

// The tasks screen is first used here, so it is created and loaded now,
// before the configuration file is read; its controls are measured with the
// lesson screen's own against the lesson screen's client area.
void Dulem::MeasureLayout() {
    m_dulemN = std::make_unique<tasks::Dulem_n>(m_tables, m_platform, m_host);
    m_dulemN->returnToLesson = [this] {
        m_dulemN->Timer_n.setEnabled(false);
        Timer1.setEnabled(true);
        show();
        m_dulemN->hide();
    };
    m_dulemN->openFullSizePicture = [this](const model::Picture& picture, double width,
                                           double height) {
        openFullSizePicture(picture, width, height);
    };
    m_dulemN->openFocusWindow = [this](const QString& text, tasks::Dulem_n::FocusEdit takeEdit) {
        openFocusWindow(text, std::move(takeEdit));
    };
    m_dulemN->endFocusEditing = [this] {
        if (m_focusWindow) {
            m_focusWindow->endEditing();
        }
    };
    m_dulemN->Form_Load();
    m_dulemN->onAnswersChanged = [this] { answersChanged(); };

    tasks::Dulem_n& n = *m_dulemN;
    m_layout.MeasureLayout(
        *this, {{ProportionalLayout::kTextU, {&Text_U[0], &Text_U[1]}},
                {ProportionalLayout::kTextUn,
                 {&n.Text_Un[0], &n.Text_Un[1], &n.Text_Un[2], &n.Text_Un[3], &n.Text_Un[4]}},
                {ProportionalLayout::kLabelU, {&Label_U[0], &Label_U[1], &Label_U[2], &Label_U[3]}},
                {ProportionalLayout::kChasownikLabel, {&n.Chasownik_Label_0}},
                {ProportionalLayout::kPictureUr, {&Picture_Ur_0}},
                {ProportionalLayout::kPictureUn, {&n.Picture_Un_0}},
                {ProportionalLayout::kListUr, {&List_Ur_0}},
                {ProportionalLayout::kListUn, {&n.List_Un_0, &n.List_Un_1}},
                {ProportionalLayout::kShapeLenta,
                 {&Shape_Lenta[0], &Shape_Lenta[1], &Shape_Lenta[2], &Shape_Lenta[3]}}});
    RibbonBase = static_cast<quint8>(m_layout.firstRowOf(ProportionalLayout::kShapeLenta));
}

void Dulem::Form_Resize() {
    m_layout.place(*this);
    RescaleRibbons();
}

}  // namespace lesson
