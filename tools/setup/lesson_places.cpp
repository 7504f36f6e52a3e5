// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_places.h"

#include "text_file.h"
#include "tool_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace setup {

namespace {

// Trial folders whose last change is older than this many days are removed each time a new trial
// folder is made.
constexpr qint64 kKeptTrialDays = 14;
// Upper bound in bytes (1 << 20, so 1 MiB) on how much of the teacher's guide is read.
constexpr qint64 kGuideBytes = 1 << 20;
const QString kGuideName = QStringLiteral("ръководство-за-учителя.md");

// Only subfolders are looked at, and each is judged by its own last-modified time against now
// minus 14 days. Loose files stay. A missing trials folder lists nothing, so nothing is removed.
void removeOldTrials(const QDir& trials) {
    const QDateTime oldest = QDateTime::currentDateTime().addDays(-kKeptTrialDays);
    for (const QFileInfo& trial : trials.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (trial.lastModified() < oldest) {
            QDir(trial.absoluteFilePath()).removeRecursively();
        }
    }
}

// Installed beside the programs, or in the source tree the programs were built in.
QString guideFile() {
    // Candidates are tried in order and the first one that is a file wins. For a program in
    // /a/b/c/bin they are /a/b/c/bin/../share/doc/dulem/docs/NAME, then /a/b/c/docs/NAME,
    // /a/b/docs/NAME, /a/docs/NAME and /docs/NAME.
    const QDir programs(QCoreApplication::applicationDirPath());
    QStringList candidates{programs.filePath(QStringLiteral("../share/doc/dulem/docs/")) +
                           kGuideName};
    QDir up = programs;
    // cdUp fails at the root, which ends the loop before four levels when the tree is shallower.
    for (int level = 0; level < 4 && up.cdUp(); ++level) {
        candidates.append(up.filePath(QStringLiteral("docs/")) + kGuideName);
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return {};
}

// A line is a heading of this level or a higher one when the text before its first space is only
// '#'. With level 2, "## Урок" counts (2 hashes), "### Част" does not (3 > 2), "#x y" does not
// (not all '#') and " ##" does not (space at 0).
bool isHeadingUpTo(const QString& line, qsizetype level) {
    const qsizetype hashes = line.indexOf(u' ');
    return hashes > 0 && hashes <= level && line.left(hashes) == QString(hashes, u'#');
}

}  // namespace

// An unset or empty DULEM_LESSON_DIR both fall back to the home folder's Дулем.
QString lessonFolder() {
    const QString chosen = qEnvironmentVariable("DULEM_LESSON_DIR");
    return chosen.isEmpty() ? QDir::home().filePath(QStringLiteral("Дулем")) : chosen;
}

// Old trials are cleared before the name is picked. The stamp has one-second precision, so a
// second trial in the same second gets a suffix.
TrialFolder newTrialFolder() {
    const QDir trials(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                      QStringLiteral("/dulem-setup/опити"));
    removeOldTrials(trials);
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString folder = trials.filePath(stamp);
    // If "2024-…-101500" exists, "…-101500-2" is tried, then "-3", and so on until a free name is
    // found.
    for (int n = 2; QFileInfo::exists(folder); ++n) {
        folder = trials.filePath(QStringLiteral("%1-%2").arg(stamp).arg(n));
    }
    config_tool::ToolOutput output;
    // On failure the path is left empty and only the result says why.
    if (!config_tool::makeFolder(folder, output)) {
        return {config_tool::failedWith(output), {}};
    }
    return {files::Result::done(), folder};
}

// The heading must equal a whole line of the guide. Without a match the whole guide text is
// returned with the file.
GuideChapter guideChapter(const QString& heading) {
    const QString file = guideFile();
    if (file.isEmpty()) {
        return {};
    }
    const files::BoundedRead read = files::readBounded(file, kGuideBytes);
    const QString text = QString::fromUtf8(read.bytes);
    const QStringList lines = text.split(u'\n');
    const qsizetype start = lines.indexOf(heading);
    if (start < 0) {
        return {file, text};
    }
    // The chapter ends where a heading of its level or a higher one begins.
    const qsizetype level = heading.indexOf(u' ');
    qsizetype end = start + 1;
    while (end < lines.size() && !isHeadingUpTo(lines[end], level)) {
        ++end;
    }
    // The heading line itself is included, up to but not including the next heading of the same or
    // a higher level.
    return {file, lines.mid(start, end - start).join(u'\n')};
}

}  // namespace setup
