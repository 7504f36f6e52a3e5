// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace files {

FolderLock::FolderLock(const QString& configFileName)
    : m_folder(QDir::toNativeSeparators(QFileInfo(configFileName).absolutePath())) {}

FolderLock::~FolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// The hold belongs to this open folder, not to a name in it, so whatever
// lies in the folder does not count; a second hold, of this process or any
// other, is refused while this one lasts. Not inherited by the compiler or
// the sandbox, which must not keep a lesson's folder held after it ends.
FolderLock::Claim FolderLock::claim() {
    if (m_fd >= 0) {
        return Claim::Held;
    }
    const int fd =
        ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return Claim::Impossible;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Whatever else flock says, the file system keeps no such locks.
        m_error = errno == EWOULDBLOCK ? errno : ENOLCK;
        ::close(fd);
        return m_error == EWOULDBLOCK ? Claim::HeldByAnother : Claim::Impossible;
    }
    m_fd = fd;
    return Claim::Held;
}

}  // namespace files
