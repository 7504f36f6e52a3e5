// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

// A small ext4 image mounted on a loop device and filled up, so that every
// write in it fails as on a real full disk. Mounting needs root; where it is
// refused, isMounted() says so and the test skips.
class FullDisk {
  public:
    FullDisk() {
        if (::geteuid() != 0 || !m_dir.isValid()) {
            return;
        }
        const QString image = m_dir.filePath(QStringLiteral("disk.img"));
        m_mountPoint = m_dir.filePath(QStringLiteral("mnt"));
        QDir().mkpath(m_mountPoint);
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(1 << 20)) {
            return;
        }
        file.close();
        m_mounted = run(QStringLiteral("mkfs.ext4"), {"-q", "-F", "-m", "0", image}) &&
                    run(QStringLiteral("mount"), {"-o", "loop", image, m_mountPoint});
        if (m_mounted) {
            fill();
        }
    }
    ~FullDisk() {
        if (m_mounted) {
            run(QStringLiteral("umount"), {m_mountPoint});
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_mountPoint; }
    QString filePath(const QString& name) const { return QDir(m_mountPoint).filePath(name); }

    // Puts a small file in place before the disk is full again.
    void place(const QString& name, const QByteArray& bytes) {
        QFile::remove(filePath(QStringLiteral("filler")));
        QFile file(filePath(name));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
            file.close();
        }
        fill();
    }

  private:
    static bool run(const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    // Unbuffered writes until the disk takes no more.
    void fill() {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return;
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) > 0) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) > 0) {
        }
        filler.close();
    }

    QTemporaryDir m_dir;
    QString m_mountPoint;
    bool m_mounted = false;
};
