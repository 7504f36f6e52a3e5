// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace files {

// One lesson per folder: a lock file beside the configuration file, held for
// the whole run by an advisory lock on it, which ends with the process. A
// lock whose process is gone (a crash, a kill) is taken over, and junk at its
// name (an empty file, a link) replaced, so only a lesson running on this
// computer refuses a second copy.
class FolderLock {
  public:
    enum class Claim { Held, HeldByAnother, Impossible };

    // The lock file is the configuration file's name followed by ".lock".
    explicit FolderLock(const QString& configFileName);
    // Ends the hold and removes the file, if it is still this lock's.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Impossible when the folder takes no file (read-only, a CD): then
    // nothing is written there either, so two copies cannot collide.
    Claim claim();

  private:
    bool create();

    QString m_fileName;
    int m_fd = -1;
};

}  // namespace files
