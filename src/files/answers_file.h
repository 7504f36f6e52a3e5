// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"
#include "result.h"
#include "tables.h"

#include <QByteArray>
#include <QIODevice>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace files {

// The two names of the answers file, in the form of an e-mail address and
// without an extension; switch 31 equal to 1 picks the first.
inline const QString kFirstAnswersFileName = QStringLiteral("otgowori@urok");
inline const QString kSecondAnswersFileName = QStringLiteral("otgowori@klas");

// The first line of the file.
inline const QString kAnswersHeading = QStringLiteral("Има въведен текст по следните задачи:");

// Each task's answer stands under this, two blanks and the task's number
// ("Задача  7"): the number is written with a blank for its sign.
inline const QString kAnswersTaskLine = QStringLiteral("Задача ");

// Only answers longer than this are recorded.
constexpr int kShortestRecordedAnswer = 6;

// The lesson keeps answers for tasks 1 to 98.
constexpr int kLastAnswersTask = 98;

// Files larger than this are not answers files; the reader looks no further.
constexpr qint64 kLargestAnswersFile = 1 << 20;

QString answersFileName(const model::Tables& tables);

// Switch 12 on and the current directory on a removable or fixed drive.
bool shouldRecordAnswers(const model::Tables& tables, platform::DriveType drive);

// The answer of the task shown, which lives in the answer field until the
// task changes and stands in for that task's entry of the answers table.
struct ShownAnswer {
    int task = 0;
    QString text;
};

// The heading line, then for every task with an answer longer than five
// characters, in task order, "Задача  n" and the answer; every line ends in CR LF.
QString answersText(const model::Tables& tables, const std::optional<ShownAnswer>& shown = {});

Result writeAnswers(QIODevice& device, const model::Tables& tables,
                    const std::optional<ShownAnswer>& shown = {});

struct AnswersRecord {
    enum class Outcome { NotRequired, Written, Failed };
    Outcome outcome = Outcome::NotRequired;
    QString fileName;
    QString cause;     // why it failed, for the message's second line
    QString keptCopy;  // the earlier run's file, when it was kept now
};

// What one answers file holds: the answer typed for each task, and a line
// for everything in the file that is not as the lesson writes it.
struct AnswersSheet {
    bool readable = false;  // false: nothing in the file could be used
    QMap<int, QString> answers;
    QString unassigned;  // text that stands under no "Задача  N" line
    QStringList problems;
};

// Reads the bytes of an answers file as answersText writes them, and as a
// teacher's copy may have changed them (UTF-8, other line ends, text moved).
AnswersSheet readAnswersSheet(const QByteArray& bytes, qint64 fileSize);

// The name under which the earlier run's file is kept: the file's name, a
// dot and the time it was last written ("otgowori@klas.2026-12-14_08-45-10").
QString earlierRunCopyName(const QString& fileName);

// A save killed between its write and its rename leaves a hidden file in
// the lesson folder (".otgowori@klas.Ab3xYz"). Each is given a visible name
// of the same family, dated by its last write and marked unfinished
// ("otgowori@klas.2026-12-14_08-45-10.незавършен"), so that the teacher's
// tools collect it like an earlier run's file. Returns the new names.
QStringList showUnfinishedAnswers();

// Writes the answers record, as often as the run asks, to the current
// directory. Before the first write of the run replaces a file from an
// earlier run, that file is kept under a dated name beside it; a failure
// there leaves the file in place and writes nothing.
class AnswersRecorder {
  public:
    AnswersRecord record(const model::Tables& tables, platform::DriveType drive,
                         const std::optional<ShownAnswer>& shown = {});

  private:
    bool m_earlierRunKept = false;
};

}  // namespace files
