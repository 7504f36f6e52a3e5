// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVarLengthArray>

namespace platform {

namespace {

bool isOctalDigit(QChar c) {
    return c >= u'0' && c <= u'7';
}

// Mount points escape blanks, tabs, newlines and backslashes as a backslash
// and exactly three octal digits; anything else is taken as it stands.
QString unescapeMountField(QStringView field) {
    // "/media/usb\040disk" becomes "/media/usb disk"; a backslash without three octal digits after
    // it is copied as it stands.
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // The check i + 3 < size keeps all three digits inside the field before they are read.
        if (field[i] == u'\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            out.append(QChar(char16_t(field.mid(i + 1, 3).toUShort(nullptr, 8))));
            i += 3;
            continue;
        }
        out.append(field[i]);
    }
    return out;
}

bool isUnder(const QString& path, const QString& mountPoint) {
    // Root covers every absolute path. Any other mount point covers itself and the paths that
    // continue with '/', so /mnt/a covers /mnt/a/x but not /mnt/ab.
    if (mountPoint == QLatin1String("/")) {
        return path.startsWith(u'/');
    }
    // at() is in range here: the path starts with the mount point and is not equal to it, so it is
    // longer.
    return path == mountPoint ||
           (path.startsWith(mountPoint) && path.at(mountPoint.size()) == u'/');
}

QByteArray readSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // At most 1 MiB is read; a file that cannot be opened reads as empty.
    return file.read(1 << 20);
}

// A partition's own entry has no "removable" flag; its disk's has.
bool isRemovableDevice(const QString& device) {
    // The device is major:minor. Its /sys/dev/block link resolves to the partition's directory,
    // whose parent is the disk's directory.
    const QString node = QFileInfo(QStringLiteral("/sys/dev/block/") + device).canonicalFilePath();
    if (node.isEmpty()) {
        return false;
    }
    // The first directory with a non-empty removable flag decides; with neither, the device counts
    // as fixed.
    for (const QString& dir : {node, QFileInfo(node).path()}) {
        const QByteArray flag = readSmallFile(dir + QStringLiteral("/removable")).trimmed();
        if (!flag.isEmpty()) {
            return flag == "1";
        }
    }
    return false;
}

bool isNetworkFileSystem(const QString& fs) {
    static const QStringList network{
        QStringLiteral("nfs"),
        QStringLiteral("nfs4"),
        QStringLiteral("cifs"),
        QStringLiteral("smb3"),
        QStringLiteral("smbfs"),
        QStringLiteral("ncpfs"),
        QStringLiteral("afs"),
        QStringLiteral("ceph"),
        QStringLiteral("glusterfs"),
        QStringLiteral("fuse.sshfs"),
        QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.s3fs"),
        QStringLiteral("fuse.gcsfuse"),
        QStringLiteral("fuse.gvfsd-fuse"),
        QStringLiteral("fuse.glusterfs"),
        QStringLiteral("fuse.ceph-fuse"),
        QStringLiteral("fuse.curlftpfs"),
        QStringLiteral("fuse.davfs2"),
    };
    // The match is exact on the type field, so a FUSE mount must be listed with its "fuse."
    // prefix.
    return network.contains(fs);
}

}  // namespace

std::optional<MountEntry> mountOf(const QString& path, const QString& mountInfo) {
    std::optional<MountEntry> best;
    // Read as views: the table has a line for every mount of the system.
    for (const QStringView line : QStringView(mountInfo).tokenize(u'\n', Qt::SkipEmptyParts)) {
        // id parent major:minor root mount-point options [optional...] - type source ...
        QVarLengthArray<QStringView, 16> fields;
        for (const QStringView field : line.tokenize(u' ', Qt::SkipEmptyParts)) {
            fields.append(field);
        }
        qsizetype dash = -1;
        // Optional fields start at index 6 and end at a lone "-"; the loop stops at the first one.
        for (qsizetype i = 6; i < fields.size() && dash < 0; ++i) {
            dash = fields[i] == u"-" ? i : -1;
        }
        // Lines that are too short, lack the separator or have no type after it are skipped.
        if (fields.size() < 6 || dash < 0 || dash + 1 >= fields.size()) {
            continue;
        }
        const QString mountPoint = unescapeMountField(fields[4]);
        if (!isUnder(path, mountPoint)) {
            continue;
        }
        // The longest covering mount point wins: for /home/u/lesson, /home beats /. Because of >=,
        // a later line for the same mount point replaces an earlier one, so the last mount stacked
        // there counts.
        if (!best || mountPoint.size() >= best->mountPoint.size()) {
            best = MountEntry{mountPoint, fields[dash + 1].toString(), fields[2].toString()};
        }
    }
    return best;
}

DriveType driveTypeOfFileSystem(const QString& fileSystem, bool removable) {
    // The file system type is checked before the removable flag, so tmpfs, ISO and network mounts
    // are classed by type whatever their device.
    if (fileSystem == QLatin1String("tmpfs") || fileSystem == QLatin1String("ramfs")) {
        return DriveType::RamDisk;
    }
    if (fileSystem == QLatin1String("iso9660") || fileSystem == QLatin1String("udf")) {
        return DriveType::CdRom;
    }
    if (isNetworkFileSystem(fileSystem)) {
        return DriveType::Network;
    }
    return removable ? DriveType::Removable : DriveType::Fixed;
}

DriveType driveTypeOf(const QString& dir) {
    const QString path = QDir(dir).canonicalPath();
    const QString mountInfo =
        QString::fromUtf8(readSmallFile(QStringLiteral("/proc/self/mountinfo")));
    // A directory that does not exist has no canonical path and gives Unknown, as does an
    // unreadable mount table.
    if (path.isEmpty() || mountInfo.isEmpty()) {
        return DriveType::Unknown;
    }
    const std::optional<MountEntry> mount = mountOf(path, mountInfo);
    if (!mount) {
        return DriveType::Unknown;
    }
    return driveTypeOfFileSystem(mount->fileSystem, isRemovableDevice(mount->device));
}

}  // namespace platform
