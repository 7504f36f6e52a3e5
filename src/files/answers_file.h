#pragma once

#include "platform.h"
#include "tables.h"

#include <QIODevice>
#include <QString>

namespace files {

// The two names of the answers file, in the form of an e-mail address and
// without an extension; switch 31 equal to 1 picks the first.
inline const QString kFirstAnswersFileName = QStringLiteral("otgowori@urok");
inline const QString kSecondAnswersFileName = QStringLiteral("otgowori@klas");

// The first line of the file.
inline const QString kAnswersHeading = QStringLiteral("Има въведен текст по следните задачи:");

// Only answers longer than this are recorded.
constexpr int kShortestRecordedAnswer = 6;

QString answersFileName(const model::Tables& tables);

// Switch 12 on and the current directory on a removable or fixed drive.
bool shouldRecordAnswers(const model::Tables& tables, platform::DriveType drive);

// The heading line, then for every task with an answer longer than five
// characters, in task order, "Задача  n" and the answer; every line ends in CR LF.
QString answersText(const model::Tables& tables);

bool writeAnswers(QIODevice& device, const model::Tables& tables);

struct AnswersRecord {
    enum class Outcome { NotRequired, Written, Failed };
    Outcome outcome = Outcome::NotRequired;
    QString fileName;
};

// Records the answers in the current directory at the end of the run,
// replacing an earlier file; on failure an earlier file stays as it was.
AnswersRecord RecordAnswers(const model::Tables& tables, platform::DriveType drive);

}  // namespace files
