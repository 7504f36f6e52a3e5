// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

#include "numbers.h"

#include <cmath>

namespace lesson {

namespace {

// A listed plan entry loses its code and the blank after it.
constexpr int kCodeLength = 4;
constexpr int kLongestUnlisted = 6;

}  // namespace

void Dulem::FillPlanList() {
    const model::List& plan = m_tables.ofDulem_Dis.Plan_Dulem(0);
    model::List& work = m_tables.ofDulem.List_Ur(2);
    const int c = plan.count();
    int m = c;
    for (int i = 1; i < c; ++i) {
        if (plan.entry(i).size() <= kLongestUnlisted) {
            --m;
            continue;
        }
        work.append(plan.entry(i));
    }
    for (int j = 1; j < m; ++j) {
        List_Ur_0.list().append(work.entry(j).mid(kCodeLength));
    }
    Text_U[0].setText(plan.entry(0));
    showPlanPicture(0);
}

// A map entry that names no stored picture (0 or less, or beyond the
// store) shows the empty picture and leaves nothing to enlarge.
void Dulem::showPlanPicture(int entry) {
    const model::Tables::DulemGraGroup& store = m_tables.ofDulem_Gra;
    const double number = std::floor(model::leadingNumber(store.Spi_GR(3).entry(entry)));
    const bool stored = number > 0 && number < store.Grafika_G.size();
    PictureIndex = stored ? number : 0;
    if (stored) {
        Picture_Ur_0.setPicture(store.Grafika_G(static_cast<int>(number)));
        PictureShown = PictureStore::Lesson;
    } else {
        Picture_Ur_0.setPicture(store.Grafika_W(1));
    }
}

// A selected title is matched to the plan by the ending of its entries,
// the latest entry winning.
void Dulem::List_Ur_Click() {
    if (GetSwitch(model::kPlanSwitch) < 1) {
        return;
    }
    const model::List& plan = m_tables.ofDulem_Dis.Plan_Dulem(0);
    const int n = List_Ur_0.selectedIndex() + 1;
    PointTimes[0] = model::toInt16(n);

    const QString title = List_Ur_0.text();
    int match = 0;
    for (int i = plan.count() - 1; i >= 0; --i) {
        if (plan.entry(i).right(title.size()) == title) {
            match = i;
            const model::TextFamily& texts = m_tables.ofDulem_Dis.Podtochki;
            Text_U[1].setText(texts.has(i) ? texts(i).value() : QString());
            break;
        }
    }
    showPlanPicture(match);

    // Points past the last position the countdown keeps start nothing.
    if (n <= kMaxPoints && Visited[n] == 0) {
        const qint16 t = GetSwitch(model::kResumePointSwitch) == 0
                             ? model::wholeNumber16(m_tables.ofDulem_Glos.Wremena(2).entry(n))
                             : PointTimes[n];
        PointTimes[n] = t;
        PointTime = t;
        ResetPointBar();
    }
    if (GetSwitch(model::kPlanDuringPointSwitch) < 1) {
        List_Ur_0.setEnabled(false);
    }
}

void Dulem::mnu_Wyprosi_Click() {
    Timer1.setEnabled(false);
    hide();
    // Both screens share one layout, placed for the lesson screen's size.
    m_dulemN->setClientSize(scaleWidth(), scaleHeight());
    m_dulemN->openFromLesson();
}

void Dulem::mnu_Cwqt_Click() {
    if (openColourEditor) {
        openColourEditor();
    }
}

}  // namespace lesson
