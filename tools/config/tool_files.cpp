// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_files.h"

#include "file_error.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <cerrno>

namespace config_tool {

namespace {

const QString kUnreadable = QStringLiteral("не може да се прочете");

// Always returns false, so callers can end with "return refuse(...)".
bool refuse(const QString& path, const QString& why, ToolOutput& output) {
    output.err += QStringLiteral("%1: %2.\n").arg(path, why);
    return false;
}

// What failed on the first line, the cause (a sentence) on the next.
bool refuse(const QString& path, const QString& what, const QString& cause, ToolOutput& output) {
    output.err += QStringLiteral("%1: %2.\n%3\n").arg(path, what, cause);
    return false;
}

// Creates the folder and its missing parents; the error number of the
// first that cannot be made, or 0.
int makePath(const QString& path) {
    // Recurses up to the nearest existing folder, then creates the rest on the way back down: for
    // a/b/c with only a existing, it makes a/b and then a/b/c.
    if (QFileInfo(path).isDir()) {
        return 0;
    }
    const QString parent = QFileInfo(path).path();
    // The path of "/" is "/" itself, so this comparison stops the recursion at the root.
    if (parent != path) {
        if (const int error = makePath(parent)) {
            return error;
        }
    }
    // EEXIST is not a failure, so a folder that appears between the isDir check and mkdir is
    // accepted.
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

}  // namespace

QString sizeText(qint64 bytes) {
    // From 1 MiB upward the size is given in whole MiB rounded down, so 3,500,000 bytes is "3
    // MiB"; below that it is given in bytes.
    if (bytes >= (1 << 20)) {
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    }
    return QStringLiteral("%1 байта").arg(bytes);
}

bool readWholeFile(const QString& path, qint64 limit, QByteArray& bytes, ToolOutput& output) {
    // The teacher names the file, so a link given is followed.
    const files::BoundedRead read = files::readBounded(path, limit, files::Links::Followed);
    if (!read.opened) {
        return refuse(path, QStringLiteral("не може да се отвори"), files::errorCause(read.error),
                      output);
    }
    // A mode of 0 is not checked, so the file is refused here only when a known mode shows it is
    // not a regular file.
    if (read.mode != 0 && !S_ISREG(read.mode)) {
        return refuse(path, kUnreadable, files::notRegularFileCause(read.mode), output);
    }
    // The size check comes before the error check, so an over-large file is reported by its size
    // rather than by a read error.
    if (read.size > limit) {
        return refuse(path,
                      QStringLiteral("файлът е %1, а се приемат до %2")
                          .arg(sizeText(read.size), sizeText(limit)),
                      output);
    }
    if (read.error != 0) {
        return refuse(path, kUnreadable, files::errorCause(read.error), output);
    }
    // cut means the file grew past the limit after its size was taken, so the bytes read are not
    // the whole file.
    if (read.cut) {
        return refuse(
            path, QStringLiteral("файлът нарасна над %1 по време на четенето").arg(sizeText(limit)),
            output);
    }
    bytes = read.bytes;
    return true;
}

bool reportSave(const QString& target, const files::Result& saved, ToolOutput& output) {
    // Because of the short-circuit, refuse runs, and a message is written, only when the save
    // failed.
    return saved || refuse(target, QStringLiteral("не може да се запише"), saved.cause, output);
}

QString replaceRefusal(const QString& target) {
    const QFileInfo info(target);
    if (info.isSymLink()) {
        return QStringLiteral("%1 е връзка към %2; запишете направо в %2 или махнете връзката.")
            .arg(target, info.symLinkTarget());
    }
    // A save replaces the file by renaming, which only the folder's rights
    // govern; the file's own rights are asked here.
    if (info.exists() && (!(info.permissions() & QFile::WriteOwner) || !info.isWritable())) {
        return QStringLiteral(
                   "%1 е защитен от промяна (само за четене); снемете защитата, "
                   "ако искате да го замените.")
            .arg(target);
    }
    return {};
}

bool makeFolder(const QString& path, ToolOutput& output) {
    // The checks use the cleaned path, while messages name the path as the teacher gave it.
    const QString clean = QDir::cleanPath(path);
    const QFileInfo info(clean);
    if (info.exists() && !info.isDir()) {
        return refuse(path, QStringLiteral("съществува, но не е папка"), output);
    }
    if (const int error = makePath(clean)) {
        return refuse(path, QStringLiteral("папката не може да се създаде"),
                      files::errorCause(error), output);
    }
    return true;
}

files::Result failedWith(const ToolOutput& output) {
    // trimmed removes the final line break refuse adds, so the cause reads as one block of text.
    return files::Result::failed(output.err.trimmed());
}

}  // namespace config_tool
