// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"

#include <QString>

#include <optional>

namespace platform {

// Type of the drive that holds the directory dir.
DriveType driveTypeOf(const QString& dir);

// The mount that holds a path, as the kernel lists it in /proc/self/mountinfo.
struct MountEntry {
    QString mountPoint;
    QString fileSystem;  // "ext4", "tmpfs", "fuse.sshfs", ...
    QString device;      // "major:minor"
};

// The mount whose mount point is the longest leading part of the absolute
// path; of mounts stacked on one point the last listed is the visible one.
std::optional<MountEntry> mountOf(const QString& path, const QString& mountInfo);

// A file system's drive type; removable tells whether its block device is
// marked removable by the kernel.
DriveType driveTypeOfFileSystem(const QString& fileSystem, bool removable);

}  // namespace platform
