// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace files {

// One lesson per folder: the lesson holds an advisory lock on the folder
// itself for the whole run, and the hold ends with the process (a crash, a
// kill). Only a live holder of that folder refuses a second copy: nothing
// put into the folder (a file or a folder at any name, another account's
// leftovers in a shared sticky folder) can take or fake the hold, and the
// lesson writes no lock file that could outlive it.
class FolderLock {
  public:
    enum class Claim { Held, HeldByAnother, Impossible };

    // The folder is the one that holds the configuration file.
    explicit FolderLock(const QString& configFileName);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Impossible when the folder cannot be opened or its file system keeps
    // no such locks; error() then holds why.
    Claim claim();

    // The folder, as a person finds it.
    QString folder() const { return m_folder; }
    int error() const { return m_error; }

  private:
    QString m_folder;
    int m_fd = -1;
    int m_error = 0;
};

}  // namespace files
