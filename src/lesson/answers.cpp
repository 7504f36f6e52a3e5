// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

namespace lesson {

// The answer typed for the task shown lives in the answer field until the
// task changes; the record takes it from there, as the return to the lesson
// screen would store it. While a question about another task waits, the
// field still belongs to the task shown before.
std::optional<files::ShownAnswer> Dulem::shownAnswer() const {
    if (!m_dulemN || m_dulemN->selectedTaskNumber() < 1 || m_dulemN->CurrentTask < 1) {
        return std::nullopt;
    }
    return files::ShownAnswer{m_dulemN->CurrentTask,
                              m_dulemN->Text_Un[tasks::Dulem_n::kAnswerField].text()};
}

files::AnswersRecord Dulem::writeAnswersRecord() {
    Timer_Zapis.setEnabled(false);
    m_quietTicks = 0;
    m_unsavedTicks = 0;
    const files::AnswersRecord record =
        m_recorder.record(m_tables, m_platform.currentDriveType(), shownAnswer());
    m_answersUnsaved = record.outcome == files::AnswersRecord::Outcome::Failed;
    return record;
}

// At the confirmed exit. A failure is told before the program ends, since
// the class's answers would otherwise be lost without a word.
void Dulem::RecordAnswers() {
    const files::AnswersRecord record = writeAnswersRecord();
    m_answersFinal = true;
    if (record.outcome == files::AnswersRecord::Outcome::Failed) {
        m_platform.showMessage(model::saveFailedMessage(record.fileName, record.cause));
    }
}

void Dulem::scheduleAnswersSave() {
    if (m_answersFinal) {
        return;
    }
    m_answersUnsaved = true;
    m_quietTicks = 0;
    Timer_Zapis.setEnabled(true);
}

// Written once the typing pauses, and at the latest a while after the first
// unsaved change, so steady typing is kept too.
void Dulem::Timer_Zapis_Timer() {
    ++m_quietTicks;
    ++m_unsavedTicks;
    if (m_quietTicks < kQuietTicksBeforeSave && m_unsavedTicks < kLongestUnsavedTicks) {
        return;
    }
    const files::AnswersRecord record = writeAnswersRecord();
    // One message for a run of failures; the student keeps working and the
    // next change tries again.
    if (record.outcome == files::AnswersRecord::Outcome::Failed && !m_saveFailureTold) {
        m_saveFailureTold = true;
        m_platform.showMessage(model::saveFailedMessage(record.fileName, record.cause));
    } else if (record.outcome == files::AnswersRecord::Outcome::Written) {
        m_saveFailureTold = false;
    }
}

// The process is asked to end: no question and no message, the work at this
// moment goes to the disk.
void Dulem::keepAnswers() {
    if (m_answersUnsaved && !m_answersFinal) {
        writeAnswersRecord();
    }
}

}  // namespace lesson
