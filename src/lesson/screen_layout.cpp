// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

namespace lesson {

using layout::ProportionalLayout;

// Both main screens' controls, measured against the lesson screen's client
// area.
void Dulem::MeasureLayout() {
    tasks::Dulem_n& n = *m_dulemN;
    // Hands the layout every control group under its kind, the tasks screen's controls with the
    // lesson screen's, so one measurement serves both screens; m_dulemN is dereferenced, so the
    // tasks screen must already exist, as Form_Load ensures by calling createTasksScreen first.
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
}

void Dulem::Form_Resize() {
    m_layout.place(*this);
    m_dulemN->followSolutionField();
    // Runs after place, so the bars that place just set to design size are redrawn keeping the
    // share of the point's time used and of the plan read.
    rescaleRibbons();
}

}  // namespace lesson
