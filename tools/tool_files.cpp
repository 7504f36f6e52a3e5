// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_files.h"

#include <QDir>
#include <QFileInfo>
#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace config_tool {

namespace {

struct ErrorText {
    int error;
    const char* text;
};

// Error numbers that fileSystemMessage turns into Bulgarian text; any other number falls back to a
// numbered system-error message.
constexpr ErrorText kErrorTexts[] = {
    {ENOENT, "няма такъв файл или папка"},
    {EACCES, "нямате права за достъп"},
    {EPERM, "операцията не е разрешена"},
    {EROFS, "дискът е само за четене"},
    {ENOSPC, "няма място на диска"},
    {EDQUOT, "квотата на диска е изчерпана"},
    {EISDIR, "това е папка, а не файл"},
    {ENOTDIR, "част от пътя не е папка"},
    {EFBIG, "файлът е твърде голям"},
    {ENAMETOOLONG, "името е твърде дълго"},
    {ELOOP, "твърде много символни връзки в пътя"},
    {EEXIST, "вече съществува"},
    {EIO, "грешка при четене или запис на диска"},
    {EBUSY, "файлът е зает"},
    {EINVAL, "неправилно име"},
};

// Closes the descriptor whatever way the reading ends.
class Descriptor {
  public:
    // Takes ownership of the descriptor and closes it only when it is non-negative, so a failed
    // open (-1) is never closed. Copying is deleted so that no descriptor is closed twice.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

  private:
    int m_fd;
};

QString notRegularMessage(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("това е папка, а не файл");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("това е именуван канал (FIFO), а не обикновен файл");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("това е устройство, а не обикновен файл");
    }
    return QStringLiteral("това не е обикновен файл");
}

// Adds "path: why." as a line to output.err and returns false, so callers can return it directly.
bool refuse(const QString& path, const QString& why, ToolOutput& output) {
    output.err += QStringLiteral("%1: %2.\n").arg(path, why);
    return false;
}

// Reads until the end or one byte past the limit.
bool readDescriptor(int fd, qint64 limit, QByteArray& bytes) {
    // The loop stops once the data is over the limit, so it can read up to one 64 KiB buffer past
    // it; the caller checks the size. EINTR retries, and any other read error returns false with
    // errno set.
    bytes.clear();
    char buffer[1 << 16];
    while (bytes.size() <= limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, n);
    }
    return true;
}

// Creates the folder and its missing parents; the error number of the
// first that cannot be made, or 0.
int makePath(const QString& path) {
    // Parents are made first, recursively. The recursion ends at an existing folder or at a path
    // that is its own parent, such as "/". EEXIST is accepted, since another process may create
    // the same folder in between.
    if (QFileInfo(path).isDir()) {
        return 0;
    }
    const QString parent = QFileInfo(path).path();
    if (parent != path) {
        if (const int error = makePath(parent)) {
            return error;
        }
    }
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

}  // namespace

// Unknown numbers give a message with the number in it, so nothing goes unreported.
QString fileSystemMessage(int error) {
    for (const ErrorText& e : kErrorTexts) {
        if (e.error == error) {
            return QString::fromUtf8(e.text);
        }
    }
    return QStringLiteral("системна грешка %1").arg(error);
}

QString sizeText(qint64 bytes) {
    // Sizes from 1 MiB up are shown in whole MiB, rounded down: 1.5 MiB shows as "1 MiB" and
    // 3145728 bytes as "3 MiB".
    if (bytes >= (1 << 20)) {
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    }
    return QStringLiteral("%1 байта").arg(bytes);
}

// The file is opened once and every check uses that descriptor: its type, its size before reading
// and its size after reading. So the checked file is the one that is read, and growth during the
// read is caught. O_NONBLOCK has no effect on reading a regular file.
bool readWholeFile(const QString& path, qint64 limit, QByteArray& bytes, ToolOutput& output) {
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.fd() < 0) {
        return refuse(path, QStringLiteral("не може да се отвори: ") + fileSystemMessage(errno),
                      output);
    }
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0) {
        return refuse(path, fileSystemMessage(errno), output);
    }
    if (!S_ISREG(info.st_mode)) {
        return refuse(path, notRegularMessage(info.st_mode), output);
    }
    if (info.st_size > limit) {
        return refuse(path,
                      QStringLiteral("файлът е %1, а се приемат до %2")
                          .arg(sizeText(info.st_size), sizeText(limit)),
                      output);
    }
    if (!readDescriptor(file.fd(), limit, bytes)) {
        return refuse(path, QStringLiteral("не може да се прочете: ") + fileSystemMessage(errno),
                      output);
    }
    if (bytes.size() > limit) {
        return refuse(
            path, QStringLiteral("файлът нарасна над %1 по време на четенето").arg(sizeText(limit)),
            output);
    }
    return true;
}

bool saveBytes(const QString& target, const QByteArray& bytes, ToolOutput& output) {
    struct stat info {};
    // An existing target that is not a regular file is refused before writing; a target that does
    // not exist yet passes on.
    if (::stat(QFile::encodeName(target).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return refuse(target, notRegularMessage(info.st_mode) + QStringLiteral("; не е записан"),
                      output);
    }
    if (const files::SaveResult saved = files::saveBytes(target, bytes); !saved) {
        return refuse(target, QStringLiteral("не може да се запише: ") + saved.cause, output);
    }
    return true;
}

bool makeFolder(const QString& path, ToolOutput& output) {
    // The path is cleaned first, so trailing slashes and "." parts do not confuse the recursion in
    // makePath. Something that exists but is not a folder is refused before any folder is made.
    const QString clean = QDir::cleanPath(path);
    const QFileInfo info(clean);
    if (info.exists() && !info.isDir()) {
        return refuse(path, QStringLiteral("съществува, но не е папка"), output);
    }
    if (const int error = makePath(clean)) {
        return refuse(path,
                      QStringLiteral("папката не може да се създаде: ") + fileSystemMessage(error),
                      output);
    }
    return true;
}

}  // namespace config_tool
