// SPDX-License-Identifier: GPL-3.0-or-later
#include "collect_command.h"

#include "answers_file.h"
#include "content_loader.h"
#include "text_file.h"
#include "tool_files.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>

namespace config_tool {

namespace {

// Answers and export files are a few kilobytes each.
constexpr qint64 kMaxCollectedBytes = 16 << 20;

// True only when the file opens, has exactly as many bytes and reads back identical; the size test
// comes first so a file of another length is never read. A file that cannot be opened counts as
// different.
bool sameContent(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() == bytes.size() && file.readAll() == bytes;
}

}  // namespace

// The lesson's export files, KRAG4_01.TXT and on, and its two answers files
// with the copies kept beside them.
QStringList collectedPatterns() {
    // The content tables are loaded anew on every call, only to take the export base name from
    // entry 0 of Spi_GR(2).
    model::Tables tables;
    model::ContentLoader().load(tables);
    const QString base = tables.ofDulem_Gra.Spi_GR(2).entry(0);
    // Each answers file is matched by its exact name and by that name with any dot suffix. Exports
    // need exactly two digits after the underscore, so with the base KRAG4, KRAG4_01.TXT matches
    // but KRAG4_1.TXT and KRAG4_100.TXT do not.
    return {files::kSecondAnswersFileName, files::kSecondAnswersFileName + QStringLiteral(".*"),
            files::kFirstAnswersFileName, files::kFirstAnswersFileName + QStringLiteral(".*"),
            base + QStringLiteral("_[0-9][0-9].TXT")};
}

// A computer's folder name must stay one folder inside the destination.
bool validName(const QString& name) {
    // An empty name, "." or ".." would resolve to the destination itself or to its parent rather
    // than a folder inside it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        return false;
    }
    // Characters below 0x20 are refused too, which covers tab and newline; spaces and other
    // printable characters pass.
    return std::none_of(name.begin(), name.end(),
                        [](QChar c) { return c == u'/' || c == u'\\' || c.unicode() < 0x20; });
}

Copied storeCollected(const QByteArray& bytes, const QString& target, const QString& instead,
                      ToolOutput& output) {
    // The symlink test also catches a dangling link, which exists() reports as absent because it
    // follows the link, so a broken link counts as a taken name and is never written through.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        // Identical bytes mean the file was collected before, so running collect again reports it
        // instead of failing. A dangling link cannot be opened, so it falls through to Failed.
        if (sameContent(target, bytes)) {
            return Copied::AlreadyThere;
        }
        output.err += QStringLiteral("%1: вече има друг файл с това име; не е презаписан. %2\n")
                          .arg(target, instead);
        return Copied::Failed;
    }
    // Only a nonexistent target reaches the save; reportSave's result alone decides between Done
    // and Failed.
    return reportSave(target, files::saveBytes(target, bytes), output) ? Copied::Done
                                                                       : Copied::Failed;
}

namespace {

Copied copyOne(const QString& source, const QString& target, ToolOutput& output) {
    QByteArray bytes;
    // The source is read whole under the 16 MiB cap; on any read failure readWholeFile's own
    // message stands and no target is touched.
    if (!readWholeFile(source, kMaxCollectedBytes, bytes, output)) {
        return Copied::Failed;
    }
    return storeCollected(bytes, target,
                          QStringLiteral("Съберете в друга папка или с друго --name."), output);
}

}  // namespace

// Checks run in a fixed order: name, lesson folder, destination parent, then the listing. The
// per-computer folder is created only once there is something to copy, so a lesson with no files
// leaves no empty folder behind.
int collectCommand(const Arguments& args, ToolOutput& output) {
    const QString& lessonFolder = args.positional[0];
    const QString& destination = args.positional[1];
    // The host name used by default goes through the same name check as a --name value.
    const QString name = args.options.value(QStringLiteral("--name"), QSysInfo::machineHostName());
    if (!validName(name)) {
        output.err +=
            QStringLiteral("„%1“ не става за име на папка: без / и \\, не . или ..\n").arg(name);
        return kRefused;
    }
    if (!QFileInfo(lessonFolder).isDir()) {
        output.err += QStringLiteral("%1: няма такава папка на урока.\n").arg(lessonFolder);
        return kRefused;
    }
    // The destination may be new, but not its parent: a stick that is not
    // mounted must not be replaced by a folder on this computer's disk.
    const QString parent = QFileInfo(QDir::cleanPath(destination)).path();
    // Passes when the destination already is a folder or its parent is. cleanPath drops a trailing
    // slash first, so "/media/stick/class/" still yields the parent "/media/stick", and a missing
    // /media/stick refuses.
    if (!QFileInfo(destination).isDir() && !QFileInfo(parent).isDir()) {
        output.err +=
            QStringLiteral("%1: няма такава папка (поставена ли е флашката?).\n").arg(parent);
        return kRefused;
    }
    // Regular files only: a FIFO or a device with a matching name is not
    // students' work.
    const QStringList found =
        QDir(lessonFolder)
            .entryList(collectedPatterns(), QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDir::Name);
    // Nothing to collect is a success, not a refusal.
    if (found.isEmpty()) {
        output.out += QStringLiteral("В %1 няма отговори и записани задачи.\n").arg(lessonFolder);
        return kDone;
    }
    const QString folder = QDir(destination).filePath(name);
    // A folder that cannot be made refuses before any copy is tried.
    if (!makeFolder(folder, output)) {
        return kRefused;
    }
    int copied = 0;
    int failed = 0;
    // Each file is copied on its own; a failure is counted and the loop goes on with the rest.
    for (const QString& file : found) {
        const QString target = QDir(folder).filePath(file);
        switch (copyOne(QDir(lessonFolder).filePath(file), target, output)) {
            case Copied::Done:
                ++copied;
                output.out += QStringLiteral("Копиран %1\n").arg(target);
                break;
            case Copied::AlreadyThere:
                output.out += QStringLiteral("Вече е събран %1\n").arg(target);
                break;
            case Copied::Failed:
                ++failed;
                break;
        }
    }
    // The total counts only new copies. For example, with 3 files found, 1 already there and 2
    // copied, it reports 2.
    output.out += QStringLiteral("Копирани файлове: %1 в %2.\n").arg(copied).arg(folder);
    // Any single failure makes the whole run refuse, even if other files were copied.
    if (failed > 0) {
        output.err += QStringLiteral("Не са копирани: %1.\n").arg(failed);
        return kRefused;
    }
    return kDone;
}

}  // namespace config_tool
