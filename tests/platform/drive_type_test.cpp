// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive_type.h"

#include <QDir>
#include <QFile>

#include <sys/vfs.h>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using platform::DriveType;

// The lines follow the mountinfo layout: ids, major:minor device, root, mount point and options.
// Optional fields such as "shared:7 master:2" come before the "-" separator, then the file system
// type and source. /dev/shm is mounted twice. "\040" is an escaped space, while "\-" and "\08" are
// not valid octal escapes and stay as written.
const QString kMountInfo = QStringLiteral(
    "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
    "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "26 24 0:24 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
    "31 26 0:28 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=4k\n"
    "40 28 8:17 / /media/usb\\040stick rw shared:7 master:2 - vfat /dev/sdb1 rw\n"
    "41 28 0:50 / /mnt/data rw - nfs4 server:/data rw\n"
    "42 28 0:51 / /mnt/home rw - fuse.sshfs me@host: rw\n"
    "43 28 8:33 / /mnt/a\\-12b\\08x rw - ext4 /dev/sdc1 rw\n");

TEST(DriveType, FindsTheMountThatHoldsAPath) {
    const struct {
        const char* path;
        const char* mountPoint;
        const char* fileSystem;
        const char* device;
    } cases[] = {
        {"/home/teacher/lesson", "/", "ext4", "254:0"},
        {"/dev/shm/x", "/dev/shm", "tmpfs", "0:28"},  // the last of stacked mounts
        {"/media/usb stick/урок", "/media/usb stick", "vfat", "8:17"},
        {"/mnt/data", "/mnt/data", "nfs4", "0:50"},
        {"/mnt/data2/x", "/", "ext4", "254:0"},  // a prefix of a name is not a parent
        // Only a backslash and three octal digits is an escape.
        {"/mnt/a\\-12b\\08x/y", "/mnt/a\\-12b\\08x", "ext4", "8:33"},
    };
    // device is the major:minor field, which tells the two /dev/shm mounts apart.
    for (const auto& c : cases) {
        const std::optional<platform::MountEntry> m =
            platform::mountOf(QString::fromUtf8(c.path), kMountInfo);
        ASSERT_TRUE(m.has_value()) << c.path;
        EXPECT_EQ(m->mountPoint, QString::fromUtf8(c.mountPoint));
        EXPECT_EQ(m->fileSystem, QString::fromUtf8(c.fileSystem));
        EXPECT_EQ(m->device, QString::fromUtf8(c.device));
    }
    // Input with no readable line gives no mount at all, not even a guessed root.
    EXPECT_FALSE(platform::mountOf(QStringLiteral("/x"), QStringLiteral("garbage\n1 2")));
}

// The removable flag does not override the file system: iso9660 is CdRom even when removable, and
// udf is CdRom when not. fuse.sshfs counts as Network, but fuse.gocryptfs falls through to Fixed.
TEST(DriveType, MapsFileSystemsToDriveTypes) {
    const struct {
        const char* fileSystem;
        bool removable;
        DriveType type;
    } cases[] = {
        {"tmpfs", false, DriveType::RamDisk},      {"ramfs", false, DriveType::RamDisk},
        {"iso9660", true, DriveType::CdRom},       {"udf", false, DriveType::CdRom},
        {"nfs", false, DriveType::Network},        {"nfs4", false, DriveType::Network},
        {"cifs", false, DriveType::Network},       {"smb3", false, DriveType::Network},
        {"fuse.sshfs", false, DriveType::Network}, {"vfat", true, DriveType::Removable},
        {"fuseblk", true, DriveType::Removable},   {"ext4", false, DriveType::Fixed},
        {"xfs", false, DriveType::Fixed},          {"btrfs", false, DriveType::Fixed},
        {"overlay", false, DriveType::Fixed},      {"fuse.gocryptfs", false, DriveType::Fixed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::driveTypeOfFileSystem(QString::fromUtf8(c.fileSystem), c.removable),
                  c.type)
            << c.fileSystem;
    }
}

// The real mapping on this machine's file systems, told apart by the
// kernel's own file system magic numbers.
TEST(DriveType, RealDirectories) {
    constexpr long kTmpfs = 0x01021994;
    constexpr long kExt = 0xEF53;
    constexpr long kXfs = 0x58465342;
    constexpr long kBtrfs = 0x9123683E;
    int checked = 0;
    // Three real directories are probed with statfs. Any that cannot be examined are skipped.
    for (const QString& dir : {QDir::tempPath(), QStringLiteral("/dev/shm"), QDir::currentPath()}) {
        struct statfs info {};
        if (statfs(QFile::encodeName(dir).constData(), &info) != 0) {
            continue;
        }
        const DriveType type = platform::driveTypeOf(dir);
        if (info.f_type == kTmpfs) {
            EXPECT_EQ(type, DriveType::RamDisk) << dir.toStdString();
            ++checked;
        } else if (info.f_type == kExt || info.f_type == kXfs || info.f_type == kBtrfs) {
            EXPECT_TRUE(type == DriveType::Fixed || type == DriveType::Removable)
                << dir.toStdString() << " " << static_cast<int>(type);
            ++checked;
        }
    }
    // At least one directory must have been checked, or the loop proved nothing.
    EXPECT_GT(checked, 0);
    // A path that does not exist maps to Unknown.
    EXPECT_EQ(platform::driveTypeOf(QStringLiteral("/no/such/directory")), DriveType::Unknown);
}

}  // namespace
