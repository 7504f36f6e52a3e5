// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_n.h"

#include "numbers.h"

namespace tasks {

namespace {

const QString kHintAnnouncement =
    QStringLiteral("Имате достъп до допълнително упътване за въпроса");
const QString kSolutionRefused = QStringLiteral("Нямате достъп за раглеждане на решението!");

}  // namespace

// Filled at most once per display: the task display empties the field.
void Dulem_n::ShowHint() {
    controls::TextField& hint = Text_Un[kHintField];
    if (!hint.text().isEmpty()) {
        return;
    }
    const int n = selectedTaskNumber();
    const int line = GetSwitch(model::kScrambledSwitch) > 0 ? 1 : 0;
    hint.setText(kHintAnnouncement + QStringLiteral("\r\n") + QStringLiteral("\r\n") +
                 Fn_Decrypt(taskLines(n).entry(line)));
}

void Dulem_n::ShowAuthorSolution() {
    const int n = selectedTaskNumber();
    const model::List& lines = taskLines(n);
    QString solution;
    for (int j = model::wholeNumber16(m_tables.ofDulem_Zad.Redowe_L(2).entry(n)); j < lines.count();
         ++j) {
        solution += QStringLiteral("\r\n") + Fn_Decrypt(lines.entry(j));
    }
    Text_Un[kSolutionField].setText(solution);
    hideCheckReport();
    PictureSource = PictureList::Solutions;
    ShowPicture(n);
    if (!solution.isEmpty()) {
        mnu_ZapReshen[3].setVisible(true);
    }
}

// Task 1 is always opened, so every class sees at least one worked solution.
void Dulem_n::applySolutionAccessRule(int n) {
    if (GetSwitch(model::kAuthorSolutionSwitch) < 1 && n > 1) {
        Text_Un[kSolutionField].setText(kSolutionRefused);
    } else {
        ShowAuthorSolution();
    }
}

}  // namespace tasks
