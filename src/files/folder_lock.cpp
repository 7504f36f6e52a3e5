// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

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
    : m_fileName(configFileName + QStringLiteral(".lock")), m_lock(m_fileName) {
    // A lesson runs for an hour: only a gone process makes the lock stale,
    // never its age.
    m_lock.setStaleLockTime(0);
}

FolderLock::Claim FolderLock::claim() {
    if (m_lock.tryLock(0)) {
        return Claim::Held;
    }
    if (m_lock.error() != QLockFile::LockFailedError) {
        return Claim::Impossible;
    }
    // The lesson folder lies on a local drive, so a lock written on another
    // machine (a stick carried over after a crash) has no process here.
    qint64 pid = 0;
    QString hostName;
    QString appName;
    if (m_lock.getLockInfo(&pid, &hostName, &appName) && !hostName.isEmpty() &&
        hostName != QSysInfo::machineHostName() && m_lock.removeStaleLockFile() &&
        m_lock.tryLock(0)) {
        return Claim::Held;
    }
    // Junk at the name (empty, not a lock, a link) would refuse every start;
    // the name is removed, never followed, when no lesson holds it.
    if (!heldByALiveLesson(m_fileName) &&
        ::unlink(QFile::encodeName(m_fileName).constData()) == 0 && m_lock.tryLock(0)) {
        return Claim::Held;
    }
    return Claim::HeldByAnother;
}

}  // namespace files
