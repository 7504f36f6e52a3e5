// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_n.h"

namespace tasks {

namespace {

constexpr controls::Color kReportBack = controls::rgbColor(255, 252, 230);
constexpr controls::Color kReportText = controls::rgbColor(0, 0, 0);

}  // namespace

void Dulem_n::placeCheckReport() {
    Text_Proweri.setReadOnly(true);
    // It comes and goes over the solution field; Tab keeps the screen's
    // fields in their order and the window's first focus where it was.
    Text_Proweri.setTabStop(false);
    Text_Proweri.setVisible(false);
    Text_Proweri.setBackColor(kReportBack);
    Text_Proweri.setForeColor(kReportText);
    Text_Proweri.setToolTip(QStringLiteral(" Какво показа „Провери“ за програмата ви "));
    followSolutionField();
}

void Dulem_n::setAnswerCheck(AnswerCheck* check) {
    m_answerCheck = check;
    mnu_Proweri.setVisible(check != nullptr);
    if (check != nullptr) {
        check->onReadinessChanged = [this] { updateCheckEntry(); };
    }
    updateCheckEntry();
}

// Why the shown task's answer cannot be checked now, empty when it can: no
// task, an answer whose time is over, a task without an example, a check
// running.
QString Dulem_n::checkClosedBecause() const {
    const int n = selectedTaskNumber();
    if (n < 1) {
        return QStringLiteral("Изберете задача.");
    }
    if (isAnswerLocked()) {
        return QStringLiteral("Времето на задачата изтече: отговорът вече не се променя.");
    }
    return m_answerCheck->whyNot(n);
}

void Dulem_n::updateCheckEntry() {
    if (m_answerCheck == nullptr) {
        return;
    }
    const QString why = checkClosedBecause();
    mnu_Proweri.setEnabled(why.isEmpty());
    mnu_Proweri.setToolTip(why.isEmpty() ? QStringLiteral("Пуска програмата ви върху примера на "
                                                          "задачата (F5)")
                                         : why);
}

// The answer goes as it stands in the field; nothing is stored or counted.
void Dulem_n::checkAnswer() {
    if (m_answerCheck == nullptr || !checkClosedBecause().isEmpty()) {
        return;
    }
    const int n = selectedTaskNumber();
    const QString answer = Text_Un[kAnswerField].text();
    keepCheckReport(n, answer, QStringLiteral("Проверява се…"));
    m_answerCheck->check(n, answer, [this, n, answer](const QString& report) {
        keepCheckReport(n, answer, report);
    });
    updateCheckEntry();
}

// Each task's last report is kept for the run, with the answer it was made
// for, and shown while its task is.
void Dulem_n::keepCheckReport(int task, const QString& answer, const QString& report) {
    m_checkReports.insert(task, {answer, report});
    showCheckReport(task, report);
}

// A task shown again brings back its report, unless the answer is no longer
// the one that was checked.
void Dulem_n::showKeptCheckReport(int task) {
    hideCheckReport();
    const auto kept = m_checkReports.constFind(task);
    if (kept == m_checkReports.cend()) {
        return;
    }
    if (kept->answer != Text_Un[kAnswerField].text()) {
        m_checkReports.erase(kept);
        return;
    }
    showCheckReport(task, kept->report);
}

// A report whose task is not shown waits for it; the solution, once shown,
// has the field.
void Dulem_n::showCheckReport(int task, const QString& report) {
    updateCheckEntry();
    if (task != selectedTaskNumber() || !Text_Un[kSolutionField].text().isEmpty()) {
        return;
    }
    Text_Proweri.setFont(Text_Un[kSolutionField].font());
    Text_Proweri.setText(report);
    Text_Proweri.setVisible(true);
}

void Dulem_n::hideCheckReport() {
    if (Text_Proweri.isVisible()) {
        Text_Proweri.setVisible(false);
        Text_Proweri.setText(QString());
    }
}

}  // namespace tasks
