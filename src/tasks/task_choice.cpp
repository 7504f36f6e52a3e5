// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_n.h"

#include "numbers.h"
#include "selection_record.h"

namespace tasks {

void Dulem_n::chooseTask() {
    mnu_ZapReshen[3].setVisible(false);
    const int d = selectedTaskNumber() == CurrentTask ? 1 : ConfirmTaskChange();
    if (d < 1) {
        List_Un_1.setSelectedIndex(0);
        CurrentTask = 1;
        model::SelectionRecord(m_tables).setCurrentTask(1);
    }
    // A task whose time has run out keeps the lock as it is.
    if (taskValue(model::TaskValue::TaskSeconds, selectedTaskNumber()) > 0) {
        setAnswerLocked(false);
    }
    ShowTask();
}

// On "No" the task shown before is selected again, which shows it again. No
// tick may run while the question waits: it would count down a task the
// student has not yet agreed to.
int Dulem_n::ConfirmTaskChange() {
    const controls::TimerPause pause(Timer_n);
    if (Greska_Otgowor2(2) == model::kYes) {
        return 1;
    }
    const int d = CurrentTask < 1 ? 0 : CurrentTask - 1;
    List_Un_1.setSelectedIndex(d);
    return d;
}

// Asked for a task of raised difficulty when switch 25 is on; on any answer
// but "Yes" the task shown before is selected again.
bool Dulem_n::confirmDifficultTask(int n) {
    if (taskValue(model::TaskValue::Level, n) <= 1 || GetSwitch(model::kAskHardTaskSwitch) <= 0) {
        return true;
    }
    bool agreed = false;
    {
        const controls::TimerPause pause(Timer_n);
        agreed = Greska_Otgowor2(3) == model::kYes;
    }
    if (!agreed) {
        List_Un_1.setSelectedIndex(CurrentTask - 1);
    }
    return agreed;
}

void Dulem_n::ShowTask() {
    const int n = selectedTaskNumber();
    if (!confirmDifficultTask(n)) {
        return;
    }
    if (n != CurrentTask) {
        stopFocusEditing();
    }
    storeAnswer(CurrentTask);
    model::SelectionRecord record(m_tables);
    // Only a task other than the one recorded as shown starts its countdown.
    if (record.currentTask() != n) {
        Chasownik_Label_0.setCaption(QString());
        startCountdown(n);
    }
    CurrentTask = static_cast<qint16>(n);
    record.setCurrentTask(n);
    Text_Un[kConditionField].setText(QString());
    Text_Un[kSolutionField].setText(QString());
    Text_Un[kHintField].setText(QString());
    PictureSource = PictureList::Conditions;
    ShowPicture(n);
    showCondition(n);
    Text_Un[kAnswerField].setText(m_tables.ofDulem_n.List_Un(3).entry(n));
    showKeptCheckReport(n);
    updateCheckEntry();
}

// Lines past the end of the task read empty, so the range always counts.
void Dulem_n::showCondition(int n) {
    const int first = model::wholeNumber16(m_tables.ofDulem_Zad.Redowe_L(1).entry(n));
    const int last = model::wholeNumber16(m_tables.ofDulem_Zad.Redowe_L(2).entry(n)) - 1;
    const model::List& lines = taskLines(n);
    QString condition;
    for (int j = first; j <= last; ++j) {
        condition += QStringLiteral("\r\n") + Fn_Decrypt(lines.entry(j));
    }
    Text_Un[kConditionField].setText(condition);
}

}  // namespace tasks
