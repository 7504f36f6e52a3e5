// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"

#include "numbers.h"
#include "text_file.h"
#include "windows1251.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace files {

QString answersFileName(const model::Tables& tables) {
    // Any value of the switch other than 1, zero or negative included, picks the second name.
    return model::switchFromOtgowori(tables, model::kScrambledSwitch) == 1 ? kFirstAnswersFileName
                                                                           : kSecondAnswersFileName;
}

bool shouldRecordAnswers(const model::Tables& tables, platform::DriveType drive) {
    // Both conditions must hold; any drive type other than these two writes nothing, whatever the
    // switch says.
    return model::switchFromOtgowori(tables, model::kRecordAnswersSwitch) >= 1 &&
           (drive == platform::DriveType::Removable || drive == platform::DriveType::Fixed);
}

QString answersText(const model::Tables& tables, const std::optional<ShownAnswer>& shown) {
    const model::List& answers = tables.ofDulem_n.List_Un(3);
    // Entry 0 of the task index is not a task, so the count is its entries less one, capped at the
    // last task the file keeps: an index of 120 entries records tasks 1 to 98.
    const int taskCount =
        std::min<int>(tables.ofDulem_Zad.Uslowie_L(0).count() - 1, kLastAnswersTask);
    QString text = kAnswersHeading + kLineEnd;
    for (int n = 1; n <= taskCount; ++n) {
        // The shown task takes its text from the answer field rather than the table, so an answer
        // still being typed is recorded.
        const QString answer = shown && shown->task == n ? shown->text : answers.entry(n);
        // Five characters are too few: "abcde" is skipped and "abcdef" is recorded; a skipped task
        // gets no task line either.
        if (answer.size() >= kShortestRecordedAnswer) {
            text += kAnswersTaskLine + model::signBlankForm(n) + kLineEnd + answer + kLineEnd;
        }
    }
    return text;
}

Result writeAnswers(QIODevice& device, const model::Tables& tables,
                    const std::optional<ShownAnswer>& shown) {
    return writeAll(device, toWindows1251Replacing(answersText(tables, shown)));
}

QString earlierRunCopyName(const QString& fileName) {
    // The time is the file's last write, not the present time, so the copy's name tells when the
    // earlier run saved it.
    const QDateTime written = QFileInfo(fileName).lastModified();
    return fileName + QStringLiteral(".") + written.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

namespace {

// ".<answers file>.XXXXXX", the temporary name of a save; compared by hand,
// since a name filter compiles a regular expression at every start.
bool isUnfinishedSave(const QString& name) {
    constexpr qsizetype kTemporarySuffix = 6;
    for (const QString& answers : {kFirstAnswersFileName, kSecondAnswersFileName}) {
        if (name.size() == answers.size() + 2 + kTemporarySuffix && name.startsWith(u'.') &&
            name.at(answers.size() + 1) == u'.' &&
            QStringView(name).mid(1, answers.size()).compare(answers, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The unfinished saves in the current folder, in the order of their names.
QFileInfoList unfinishedSaves() {
    QFileInfoList found;
    // Hidden is needed because the leftover saves start with a dot; directories are not listed.
    QDirIterator entries(QStringLiteral("."), QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        if (isUnfinishedSave(entries.fileName())) {
            found << entries.fileInfo();
        }
    }
    std::sort(found.begin(), found.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    return found;
}

}  // namespace

QStringList showUnfinishedAnswers() {
    QStringList shown;
    for (const QFileInfo& left : unfinishedSaves()) {
        // Symbolic links among the leftovers are skipped and keep their hidden names.
        if (left.isSymLink()) {
            continue;
        }
        const QString family = left.fileName().mid(1).chopped(7);
        const QString base = family + QStringLiteral(".") +
                             left.lastModified().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
                             QStringLiteral(".незавършен");
        // QFile::rename never replaces an existing file.
        for (int n = 1; n < 100; ++n) {
            const QString name = n == 1 ? base : base + QStringLiteral("_%1").arg(n);
            if (QFile::rename(left.fileName(), name)) {
                shown << name;
                break;
            }
            // A failed rename to a name that does not exist has another cause, so no later suffix
            // is tried and the file keeps its hidden name.
            if (!QFileInfo::exists(name)) {
                break;
            }
        }
    }
    return shown;
}

AnswersRecord AnswersRecorder::record(const model::Tables& tables, platform::DriveType drive,
                                      const std::optional<ShownAnswer>& shown) {
    if (!shouldRecordAnswers(tables, drive)) {
        return {};
    }
    // Starts as Failed, so that each early return below reports a failure along with the file's
    // name.
    AnswersRecord record{AnswersRecord::Outcome::Failed, answersFileName(tables), {}, {}};
    // The earlier run's file is kept once per recorder; the flag is set only after a successful
    // keep, so a failed keep is tried again on the next call.
    if (!m_earlierRunKept) {
        const KeptCopy kept = keepCopy(record.fileName, earlierRunCopyName(record.fileName));
        if (!kept.result) {
            record.cause = kept.result.cause;
            return record;
        }
        m_earlierRunKept = true;
        record.keptCopy = kept.copyName;
    }
    const Result saved = saveFile(
        record.fileName, [&](QIODevice& device) { return writeAnswers(device, tables, shown); },
        Readers::OwnerOnly);
    record.cause = saved.cause;
    if (saved) {
        record.outcome = AnswersRecord::Outcome::Written;
    }
    return record;
}

}  // namespace files
