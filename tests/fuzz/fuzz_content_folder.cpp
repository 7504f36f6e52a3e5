// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped content folder with one file replaced by arbitrary bytes (or
// removed): the loader fills the tables, and both screens start, run their
// timers and take every point, term and task the broken tables offer,
// without crashing, hanging or reading out of range.
// Input: byte 0 picks the file, byte 1 bit 0 removes it, the rest is its content.
#include "content_loader.h"
#include "dulem.h"
#include "fake_platform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// A writable copy of the shipped content, in memory when /dev/shm exists.
class ContentCopy {
  public:
    ContentCopy()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists()
                    ? QStringLiteral("/dev/shm/dulem-fuzz-XXXXXX")
                    : QDir::tempPath() + QStringLiteral("/dulem-fuzz-XXXXXX")) {
        QDirIterator it(QStringLiteral(":/content"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString relative = source.mid(QStringLiteral(":/content/").size());
            QDir(m_dir.path()).mkpath(QFileInfo(relative).path());
            QFile::copy(source, m_dir.filePath(relative));
            QFile::setPermissions(m_dir.filePath(relative),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            m_files.append(relative);
        }
        m_files.sort();
    }
    QString root() const { return m_dir.path(); }
    qsizetype fileCount() const { return m_files.size(); }

    // Replaces file i for one input and puts the shipped one back afterwards.
    QString replace(qsizetype i, const QByteArray* bytes) {
        const QString path = m_dir.filePath(m_files[i]);
        QFile::remove(path);
        if (bytes != nullptr) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(*bytes);
        }
        return path;
    }
    void restore(qsizetype i) {
        const QString path = m_dir.filePath(m_files[i]);
        QFile::remove(path);
        QFile::copy(QStringLiteral(":/content/") + m_files[i], path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

  private:
    QTemporaryDir m_dir;
    QStringList m_files;
};

void tick(controls::Timer& timer, int times) {
    for (int i = 0; i < times; ++i) {
        timer.tick();
    }
}

void exerciseLesson(model::Tables& tables) {
    FakePlatform platform;
    NullWindowHost host;
    lesson::Dulem dulem(tables, platform, &host);
    dulem.Form_Load();
    dulem.start();
    tick(dulem.Timer1, 3);
    for (int i = 0; i < dulem.List_Ur_0.count() && i < 60; ++i) {
        dulem.List_Ur_0.setSelectedIndex(i);
        tick(dulem.Timer1, 11);
    }
    dulem.Form_Resize();
    dulem.mnu_Wyprosi_Click();
    tasks::Dulem_n& screen = dulem.tasksScreen();
    for (int i = 0; i < screen.List_Un_0.count() && i < 60; ++i) {
        screen.List_Un_0.setSelectedIndex(i);
    }
    for (int i = 0; i < screen.List_Un_1.count() && i < 60; ++i) {
        screen.List_Un_1.setSelectedIndex(i);
        tick(screen.Timer_n, 11);
    }
    screen.Picture_Un_Click();
    screen.mnu_IzhodN_Click();
    tick(dulem.Timer1, 11);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ContentCopy content;
    if (size < 2) {
        return 0;
    }
    const qsizetype file = data[0] % content.fileCount();
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2),
                           static_cast<qsizetype>(size - 2));
    content.replace(file, (data[1] & 1) != 0 ? nullptr : &bytes);

    model::Tables tables;
    model::ContentLoader(content.root()).load(tables);
    exerciseLesson(tables);

    content.restore(file);
    return 0;
}
