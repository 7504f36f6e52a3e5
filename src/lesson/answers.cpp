#include "dulem.h"

#include "answers_file.h"

namespace lesson {

// At the confirmed exit. A failure is told before the program ends, since
// the class's answers would otherwise be lost without a word.
void Dulem::RecordAnswers() {
    const files::AnswersRecord record =
        files::RecordAnswers(m_tables, m_platform.currentDriveType());
    if (record.outcome == files::AnswersRecord::Outcome::Failed) {
        m_platform.showMessage(model::saveFailedMessage(record.fileName));
    }
}

}  // namespace lesson
