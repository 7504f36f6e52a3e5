// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLockFile>
#include <QString>

namespace files {

// One lesson per folder: a lock file beside the configuration file, held for
// the whole run. A lock whose process is gone (a crash, a kill) is taken
// over, and junk at its name (an empty file, a link) replaced, so only a
// lesson running on this computer refuses a second copy.
class FolderLock {
  public:
    enum class Claim { Held, HeldByAnother, Impossible };

    // The lock file is the configuration file's name followed by ".lock".
    explicit FolderLock(const QString& configFileName);

    // Impossible when the folder takes no file (read-only, a CD): then
    // nothing is written there either, so two copies cannot collide.
    Claim claim();

  private:
    QString m_fileName;
    QLockFile m_lock;
};

}  // namespace files
