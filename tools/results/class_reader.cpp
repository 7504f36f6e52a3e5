// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_reader.h"

#include "answers_file.h"
#include "file_error.h"
#include "text_file.h"
#include "windows1251.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>

namespace results {

namespace {

struct Found {
    QString path;
    QString folderName;  // the computer's name
};

// The folder of a file found under root, relative to root; the root's own
// name when the file lies in it.
QString folderNameUnder(const QDir& root, const QString& filePath) {
    // For example, root /stick and file /stick/pc07/x give "pc07", and a deeper file gives
    // "a/pc07". A file directly in root gives ".", which is replaced by root's own name.
    const QString relative = root.relativeFilePath(QFileInfo(filePath).absolutePath());
    return relative == QStringLiteral(".") ? QFileInfo(root.absolutePath()).fileName() : relative;
}

// A file given directly that is named like an answers file takes its folder's name. Any other file
// takes its name without the last suffix, so pc07.txt gives pc07.
QString nameOfSingleFile(const QFileInfo& info) {
    return isAnswersFileName(info.fileName()) ? info.absoluteDir().dirName()
                                              : info.completeBaseName();
}

// A copy renamed after its computer (pc07.txt) is known by its first line.
bool startsAsAnswersFile(const QString& path) {
    // The encoded heading is built once. The file's first bytes are matched against the heading in
    // Windows-1251, in UTF-8, and in UTF-8 after a byte order mark; the bytes read cover the mark
    // plus the UTF-8 heading.
    static const QByteArray inWindows1251 = files::toWindows1251Replacing(files::kAnswersHeading);
    static const QByteArray inUtf8 = files::kAnswersHeading.toUtf8();
    const QByteArray head = files::readBounded(path, inUtf8.size() + 3).bytes;
    return head.startsWith(inWindows1251) || head.startsWith(inUtf8) ||
           head.startsWith("\xEF\xBB\xBF" + inUtf8);
}

// A copy renamed after its computer (pc07.txt) is that computer's in the
// folder given; inside a computer's folder it is that folder's, whatever
// its name says, and a name of another is noted.
QString copyName(const QDir& root, const QFileInfo& file, QStringList& problems) {
    // A file lying directly in root keeps its own base name. Deeper down, the folder name wins;
    // for example, a/pc07/pc08.txt becomes "a/pc07", with a note because pc08 is not pc07.
    if (file.absolutePath() == root.absolutePath()) {
        return file.completeBaseName();
    }
    const QString folder = folderNameUnder(root, file.absoluteFilePath());
    if (file.completeBaseName() != QFileInfo(folder).fileName()) {
        problems << QStringLiteral(
                        "%1: файл с отговори с име „%2“ в папката на %3; в "
                        "таблицата е на %3")
                        .arg(file.filePath(), file.fileName(), folder);
    }
    return folder;
}

// Files that are not answers files are told in one note per folder given.
QString otherFilesNote(const QString& folder, const QStringList& others) {
    // At most five files are named, followed by an ellipsis when there are more; the wording
    // follows the singular or the plural.
    constexpr int kNamed = 5;
    QString named = others.mid(0, kNamed).join(QStringLiteral(", "));
    if (others.size() > kNamed) {
        named += QStringLiteral(", …");
    }
    return (others.size() == 1
                ? QStringLiteral("%1: %2 файл не е файл с отговори и не е прочетен (%3)")
                : QStringLiteral("%1: %2 файла не са файлове с отговори и не са прочетени (%3)"))
        .arg(folder, QString::number(others.size()), named);
}

void findInFolder(const QString& folder, QList<Found>& found, ClassAnswers& out) {
    // root is made absolute, so the relative names and paths below are computed against a fixed
    // base.
    const QDir root(QFileInfo(folder).absoluteFilePath());
    int count = 0;
    QStringList others;
    // Links are not followed (a link loop on a stick must not hang the
    // reader): links to files and to folders are listed, and noted, never read.
    QDirIterator it(folder,
                    QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Links are tested first. A link to a folder is noted and the iterator does not descend
        // into it.
        if (it.fileInfo().isSymLink()) {
            out.problems << (it.fileInfo().isDir()
                                 ? QStringLiteral("%1: символна връзка към папка; не е прочетена")
                                 : QStringLiteral("%1: символна връзка; не е прочетена"))
                                .arg(path);
        } else if (it.fileInfo().isDir()) {
            // Folders are skipped here, but Subdirectories still makes the iterator walk into
            // them.
            continue;
        } else if (isAnswersFileName(it.fileName())) {
            found.append({path, folderNameUnder(root, path)});
            ++count;
        } else if (startsAsAnswersFile(path)) {
            found.append({path, copyName(root, it.fileInfo(), out.problems)});
            ++count;
        } else {
            others << root.relativeFilePath(it.fileInfo().absoluteFilePath());
        }
    }
    // otherFiles adds up over all the folders given.
    out.otherFiles += static_cast<int>(others.size());
    // A folder without answers files gets one note, and its other files are then not listed
    // separately.
    if (count == 0) {
        out.problems << QStringLiteral("%1: в папката няма файлове с отговори").arg(folder);
    } else if (!others.isEmpty()) {
        out.problems << otherFilesNote(folder, others);
    }
}

// Reads one byte past the limit, so that readAnswersSheet can tell an oversized file. It is passed
// the larger of the reported size and the bytes actually read.
StudentFile readStudentFile(const Found& found) {
    StudentFile student{
        found.folderName, found.path, {}, isEarlierCopyName(QFileInfo(found.path).fileName())};
    const files::BoundedRead read = files::readBounded(found.path, files::kLargestAnswersFile + 1);
    // The errno values sort read failures: ELOOP as a link, EINVAL or EISDIR as not a regular
    // file, and any other as a failed open with its cause.
    if (read.error == ELOOP) {
        student.sheet.problems << QStringLiteral("символна връзка; не е прочетена");
    } else if (read.error == EINVAL || read.error == EISDIR) {
        student.sheet.problems << QStringLiteral("не е обикновен файл; не е прочетен");
    } else if (read.error != 0) {
        student.sheet.problems
            << QStringLiteral("не може да се отвори: %1").arg(files::errorCause(read.error));
    } else {
        student.sheet =
            files::readAnswersSheet(read.bytes, std::max<qint64>(read.size, read.bytes.size()));
    }
    return student;
}

// Several files from one folder are told apart by their file names; the
// same name from two places gets a number, and the report says so.
void nameUniquely(QList<StudentFile>& students, QStringList& problems) {
    // Counts the files per absolute folder, for the first pass below.
    QHash<QString, int> perFolder;
    for (const StudentFile& s : std::as_const(students)) {
        ++perFolder[QFileInfo(s.path).absolutePath()];
    }
    for (StudentFile& s : students) {
        // Only answers files in a folder that holds more than one file get their file name
        // appended, for example "pc07 (otgowori@urok)".
        if (perFolder.value(QFileInfo(s.path).absolutePath()) > 1 &&
            isAnswersFileName(QFileInfo(s.path).fileName())) {
            s.name += QStringLiteral(" (%1)").arg(QFileInfo(s.path).fileName());
        }
    }
    // Names still repeated are numbered in list order: the first keeps its name, the second
    // becomes "name [2]", and each rename is noted.
    QHash<QString, int> seen;
    for (StudentFile& s : students) {
        const int n = ++seen[s.name];
        if (n > 1) {
            const QString renamed = QStringLiteral("%1 [%2]").arg(s.name).arg(n);
            problems << QStringLiteral("%1: името „%2“ се повтаря; в таблицата е „%3“")
                            .arg(s.path, s.name, renamed);
            s.name = renamed;
        }
    }
}

// Computers are numbered: pc2 comes before pc10.
bool namedBefore(const QString& a, const QString& b) {
    // Splits both names into alternating runs of digits and non-digits, which are compared pair by
    // pair.
    static const QRegularExpression runs(QStringLiteral("\\d+|\\D+"));
    auto ia = runs.globalMatch(a);
    auto ib = runs.globalMatch(b);
    while (ia.hasNext() && ib.hasNext()) {
        const QString ra = ia.next().captured();
        const QString rb = ib.next().captured();
        if (ra == rb) {
            continue;
        }
        if (ra[0].isDigit() && rb[0].isDigit()) {
            // Numbers by value: without leading zeros, the shorter is the smaller.
            const QString na = ra.mid(ra.indexOf(QRegularExpression(QStringLiteral("[1-9]|0$"))));
            const QString nb = rb.mid(rb.indexOf(QRegularExpression(QStringLiteral("[1-9]|0$"))));
            if (na != nb) {
                return na.size() != nb.size() ? na.size() < nb.size() : na < nb;
            }
        }
        // Text runs, a digit run against a text run, and equal numbers written differently such as
        // "07" and "7" all fall back to a QString comparison.
        return ra < rb;
    }
    // When one name runs out first and all its runs matched, the shorter name comes first; two
    // equal names give false.
    return !ia.hasNext() && ib.hasNext();
}

}  // namespace

bool isAnswersFileName(const QString& fileName) {
    // A case-insensitive prefix, so names carrying a suffix also match.
    return fileName.startsWith(files::kFirstAnswersFileName, Qt::CaseInsensitive) ||
           fileName.startsWith(files::kSecondAnswersFileName, Qt::CaseInsensitive);
}

bool isEarlierCopyName(const QString& fileName) {
    // A stamp matches only at the end of the name: a dot, a date and time in fixed digit groups,
    // and an optional _N.
    static const QRegularExpression stamp(
        QStringLiteral("\\.\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d(?:_\\d+)?$"));
    return isAnswersFileName(fileName) && stamp.match(fileName).hasMatch();
}

ClassAnswers readClass(const QStringList& paths) {
    ClassAnswers out;
    QList<Found> found;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // A folder is searched. An existing file or a dangling link is taken as given, and
        // anything else is noted as missing.
        if (info.isDir()) {
            findInFolder(path, found, out);
        } else if (info.exists() || info.isSymLink()) {
            found.append({path, nameOfSingleFile(info)});
        } else {
            out.problems << QStringLiteral("%1: няма такъв файл или папка").arg(path);
        }
    }
    QSet<QString> read;
    for (const Found& f : std::as_const(found)) {
        // Paths are compared after canonicalFilePath resolves links and relative parts, so one
        // file given twice is read once.
        const QString canonical = QFileInfo(f.path).canonicalFilePath();
        if (read.contains(canonical)) {
            out.problems
                << QStringLiteral("%1: даден е повече от веднъж; прочетен е веднъж").arg(f.path);
            continue;
        }
        read.insert(canonical);
        out.students.append(readStudentFile(f));
    }
    // Names are made unique first, then sorted with namedBefore, so pc2 comes before pc10.
    nameUniquely(out.students, out.problems);
    std::stable_sort(
        out.students.begin(), out.students.end(),
        [](const StudentFile& a, const StudentFile& b) { return namedBefore(a.name, b.name); });
    return out;
}

}  // namespace results
