// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_lock.h"

#include <QSysInfo>

namespace files {

FolderLock::FolderLock(const QString& configFileName)
    : m_lock(configFileName + QStringLiteral(".lock")) {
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
    return Claim::HeldByAnother;
}

}  // namespace files
