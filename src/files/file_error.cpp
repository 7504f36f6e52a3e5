// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_error.h"

#include <sys/stat.h>
#include <cerrno>

namespace files {

namespace {

// One row of the lookup table: an errno value and its sentence, kept as UTF-8.
struct ErrorCause {
    int error;
    const char* cause;
};

// A save into the lesson folder meets the first few; the rest come from
// the teacher's paths on the command line.
constexpr ErrorCause kErrorCauses[] = {
    {ENOSPC, "Няма свободно място на диска."},
    {EDQUOT, "Изчерпана е квотата на потребителя."},
    {EFBIG, "Файлът надхвърля разрешения размер."},
    {EACCES, "Няма разрешение за достъп."},
    {EPERM, "Операцията не е разрешена."},
    {EROFS, "Дискът е само за четене."},
    {EISDIR, "Името е заето от папка."},
    {ENOTEMPTY, "Името е заето от папка."},
    {EEXIST, "Името вече е заето."},
    {EIO, "Грешка при четене или запис на устройството."},
    {ENOENT, "Няма такъв файл или папка."},
    {ENOTDIR, "Част от пътя не е папка."},
    {ENAMETOOLONG, "Името е твърде дълго."},
    {ELOOP, "Твърде много символни връзки в пътя."},
    {EBUSY, "Файлът е зает."},
    {EINVAL, "Неправилно име."},
    {ENOMEM, "Няма достатъчно памет."},
    {ENOLCK, "Файловата система не поддържа заключване."},
};

}  // namespace

// A linear search where the first row with a matching errno wins, so EISDIR and ENOTEMPTY both
// give the folder sentence. An errno absent from the table still gets a sentence, with the number
// itself filled in for %1.
QString errorCause(int error) {
    for (const ErrorCause& e : kErrorCauses) {
        if (e.error == error) {
            return QString::fromUtf8(e.cause);
        }
    }
    return QStringLiteral("Системна грешка номер %1.").arg(error);
}

QString shortWriteCause() {
    return QStringLiteral("Записът прекъсна, преди всички данни да бъдат записани.");
}

// Checked in order: a folder, then a FIFO, then character and block devices, which share one
// sentence. Sockets, and any other mode, fall through to the general sentence.
QString notRegularFileCause(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("Това е папка, а не файл.");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("Това е именуван канал (FIFO), а не обикновен файл.");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("Това е устройство, а не обикновен файл.");
    }
    return QStringLiteral("Това не е обикновен файл.");
}

}  // namespace files
