// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files {

namespace {

// A running lesson holds an advisory lock on its lock file from the moment
// the file is made. A name that is no regular file (a link, a folder, a
// FIFO) or a file that nothing holds so is no lesson's lock.
bool heldByALiveLesson(const QString& fileName) {
    const int fd = ::open(QFile::encodeName(fileName).constData(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    const bool held = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

}  // namespace

FolderLock::FolderLock(const QString& configFileName)
    : m_fileName(configFileName + QStringLiteral(".lock")) {}

FolderLock::~FolderLock() {
    if (m_fd < 0) {
        return;
    }
    // Only the file this lock made is removed, never one put in its place.
    struct stat held {};
    struct stat named {};
    if (::fstat(m_fd, &held) == 0 &&
        ::lstat(QFile::encodeName(m_fileName).constData(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
        ::unlink(QFile::encodeName(m_fileName).constData());
    }
    ::close(m_fd);
}

// Makes the file, which must not exist, and holds it. What it says (the
// process, the program, the computer) is for a person who finds it; it is
// not flushed to the disk, since the hold, not the file, is the lock and no
// crash outlives it. A flush here cost up to tens of milliseconds at start.
bool FolderLock::create() {
    const int fd = ::open(QFile::encodeName(m_fileName).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    ::flock(fd, LOCK_EX | LOCK_NB);
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    // What the file says is for reading only: a short write leaves the hold.
    [[maybe_unused]] const ssize_t written = ::write(fd, owner.constData(), owner.size());
    m_fd = fd;
    return true;
}

FolderLock::Claim FolderLock::claim() {
    if (m_fd >= 0 || create()) {
        return Claim::Held;
    }
    if (errno != EEXIST) {
        return Claim::Impossible;
    }
    // A lock whose process is gone (a crash, a kill, a stick carried over
    // from another computer) is held by no one; nor is junk at the name (an
    // empty file, not a lock, a link). The name is removed, never followed.
    if (!heldByALiveLesson(m_fileName) &&
        ::unlink(QFile::encodeName(m_fileName).constData()) == 0 && create()) {
        return Claim::Held;
    }
    return Claim::HeldByAnother;
}

}  // namespace files
