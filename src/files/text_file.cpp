// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_file.h"

#include "file_error.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

namespace files {

namespace {

// The copies of an earlier file stop here; beyond it something is wrong.
constexpr int kMaxCopies = 1000;
// An answers or export file is small; a larger one is not copied whole.
constexpr qint64 kMaxCopiedBytes = 64LL << 20;

Result failed(int error) {
    return Result::failed(errorCause(error));
}

int writeFully(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : ENOSPC;
        }
        at += n;
        left -= n;
    }
    return 0;
}

// Forces the data to the disk and closes; a delayed write error (a network
// or a full disk) shows here.
int syncAndClose(int fd) {
    const int syncError = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    return syncError != 0 ? syncError : closeError;
}

// The rename itself is made durable; a folder that cannot be synced loses
// nothing but that guarantee.
void syncFolder(const QByteArray& dir) {
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// An existing regular file keeps its mode; a new one gets the usual mode
// for a new file. A private file is the owner's alone either way.
mode_t modeFor(const QByteArray& path, Readers readers) {
    if (readers == Readers::OwnerOnly) {
        return 0600;
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        return st.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

Result writeAll(QIODevice& device, const QByteArray& bytes) {
    return device.write(bytes) == bytes.size() ? Result::done() : Result::failed(shortWriteCause());
}

Result saveBytes(const QString& fileName, const QByteArray& bytes, Readers readers) {
    const QByteArray path = QFile::encodeName(fileName);
    // rename would put the file in place of a FIFO or a device without a
    // word; a folder it refuses itself.
    struct stat held {};
    if (::lstat(path.constData(), &held) == 0 && !S_ISREG(held.st_mode) && !S_ISLNK(held.st_mode) &&
        !S_ISDIR(held.st_mode)) {
        return Result::failed(notRegularFileCause(held.st_mode));
    }
    const QFileInfo info(fileName);
    const QByteArray dir = QFile::encodeName(info.path());
    QByteArray temp = dir + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return failed(errno);
    }
    int error = ::fchmod(fd, modeFor(path, readers)) == 0 ? 0 : errno;
    if (error == 0) {
        error = writeFully(fd, bytes);
    }
    const int closeError = syncAndClose(fd);
    if (error == 0) {
        error = closeError;
    }
    // rename replaces whatever the name holds, a link included, and never
    // follows it.
    if (error == 0 && ::rename(temp.constData(), path.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temp.constData());
        return failed(error);
    }
    syncFolder(dir);
    return Result::done();
}

Result saveFile(const QString& fileName, const std::function<Result(QIODevice&)>& write,
                Readers readers) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (const Result written = write(buffer); !written) {
        return written;
    }
    return saveBytes(fileName, buffer.data(), readers);
}

namespace {

// Reads what the descriptor holds, up to cap bytes; cut when there was
// more. The errno of a failed read, or 0.
int readUpTo(int fd, qint64 cap, QByteArray& bytes, bool& cut) {
    constexpr qsizetype kChunk = 64 * 1024;
    bytes.clear();
    cut = false;
    char buffer[kChunk];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        if (n == 0) {
            return 0;
        }
        const qint64 room = cap - bytes.size();
        if (n > room) {
            bytes.append(buffer, static_cast<qsizetype>(room));
            cut = true;
            return 0;
        }
        bytes.append(buffer, static_cast<qsizetype>(n));
    }
}

int readOpened(int fd, qint64 cap, const struct stat& st, BoundedRead& read) {
    read.mode = st.st_mode;
    read.size = st.st_size;
    if (!S_ISREG(st.st_mode)) {
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    }
    return readUpTo(fd, cap, read.bytes, read.cut);
}

// Opens without waiting on a FIFO, and without following a link unless
// asked to; anything but a regular file is refused before a byte is read.
int readRegular(const QByteArray& path, qint64 cap, Links links, BoundedRead& read,
                struct stat& st) {
    const int noFollow = links == Links::Refused ? O_NOFOLLOW : 0;
    const int fd =
        ::open(path.constData(), O_RDONLY | noFollow | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    read.opened = true;
    const int error = ::fstat(fd, &st) != 0 ? errno : readOpened(fd, cap, st, read);
    ::close(fd);
    return error;
}

// Creates the copy only under a name nothing holds, so no file is overwritten.
int createCopy(const QByteArray& copyPath, const QByteArray& bytes, const struct stat& st) {
    const int fd = ::open(copyPath.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 07777);
    if (fd < 0) {
        return errno;
    }
    int error = writeFully(fd, bytes);
    // The copy keeps the time its file was written, which dates the run.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::futimens(fd, times);
    const int closeError = syncAndClose(fd);
    if (error == 0) {
        error = closeError;
    }
    if (error != 0) {
        ::unlink(copyPath.constData());
    }
    return error;
}

}  // namespace

BoundedRead readBounded(const QString& fileName, qint64 cap, Links links) {
    BoundedRead read;
    struct stat st {};
    read.error = readRegular(QFile::encodeName(fileName), cap, links, read, st);
    if (read.error != 0) {
        read.bytes.clear();
        read.cut = false;
    }
    return read;
}

KeptCopy keepCopy(const QString& fileName, const QString& copyBase) {
    const QByteArray path = QFile::encodeName(fileName);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return {Result::done(), {}};
    }
    BoundedRead read;
    if (const int error = readRegular(path, kMaxCopiedBytes, Links::Refused, read, st);
        error != 0 || read.cut) {
        return {failed(error != 0 ? error : EFBIG), {}};
    }
    const QByteArray& bytes = read.bytes;
    for (int i = 1; i <= kMaxCopies; ++i) {
        const QString copyName = i == 1 ? copyBase : copyBase + QStringLiteral("_%1").arg(i);
        const int error = createCopy(QFile::encodeName(copyName), bytes, st);
        if (error == 0) {
            return {Result::done(), copyName};
        }
        if (error != EEXIST) {
            return {failed(error), {}};
        }
    }
    return {failed(EEXIST), {}};
}

}  // namespace files
