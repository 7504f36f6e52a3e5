// SPDX-License-Identifier: GPL-3.0-or-later
// collect of the room command: every computer's answers into CLASS/ИМЕ.
#include "collect_command.h"
#include "room_command.h"
#include "room_scripts.h"
#include "room_ssh.h"
#include "tool_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace config_tool {

namespace {

// Answers and export files are a few kilobytes each; a student controls the
// computer, so anything larger is not taken.
constexpr qint64 kMaxRoomFileBytes = 4 << 20;

// One computer's collection, told on its line.
struct Collected {
    int stored = 0;
    int already = 0;
    QStringList problems;  // "otgowori@klas: символна връзка, не е взет"
    ToolOutput output;     // what storing the files said
};

// The wildcard patterns are compiled once, on the first call. A name from the remote computer
// becomes a file name here only when it passes validName and matches one of them.
bool isCollectedName(const QString& name) {
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> all;
        for (const QString& p : collectedPatterns()) {
            all.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p)));
        }
        return all;
    }();
    return validName(name) && std::any_of(patterns.begin(), patterns.end(),
                                          [&](const auto& p) { return p.match(name).hasMatch(); });
}

// Decoding aborts on any invalid base64, which sets ok to false, so a damaged line is refused
// rather than used half-decoded.
QByteArray decoded(const QByteArray& base64, bool& ok) {
    const auto result =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    ok = static_cast<bool>(result);
    return result.decoded;
}

// One line of the computer's answer: a file with its bytes, or why not.
void takeEntry(const QList<QByteArray>& words, const QString& folder, Collected& collected) {
    bool ok = false;
    const QString name = QString::fromUtf8(decoded(words.value(1), ok));
    // A name that does not decode or does not match is reported without being shown, so unexpected
    // bytes from the remote side never reach the report.
    if (!ok || !isCollectedName(name)) {
        collected.problems.append(QStringLiteral("файл с необичайно име, не е взет"));
        return;
    }
    // words[0] is a single letter here, because collectOne passes on only lines whose first word
    // is one of F, B, L or O.
    const char kind = words[0].at(0);
    if (kind == 'L') {
        collected.problems.append(
            QStringLiteral("%1: символна връзка, не е взет (връзки не се следват)").arg(name));
    } else if (kind == 'O') {
        collected.problems.append(QStringLiteral("%1: не е обикновен файл, не е взет").arg(name));
    } else if (kind == 'B') {
        collected.problems.append(
            QStringLiteral("%1: файлът е %2, а се приемат до %3; не е взет")
                .arg(name, sizeText(words.value(2).toLongLong()), sizeText(kMaxRoomFileBytes)));
    } else {
        // An F line carries the content as the fourth word, already cut by the remote script at
        // the same cap.
        const QByteArray bytes = decoded(words.value(3), ok);
        // The entry is refused when its content is bad base64, larger than the cap, or empty while
        // the reported size is not "0"; the message puts that down to the file changing while it
        // was collected.
        if (!ok || bytes.size() > kMaxRoomFileBytes || (bytes.isEmpty() && words.value(2) != "0")) {
            collected.problems.append(
                QStringLiteral("%1: не може да се прочете (сменен по време на събирането?)")
                    .arg(name));
            return;
        }
        // The computer's own folder is made only when a file is about to be stored, so a computer
        // with nothing to collect leaves no empty folder behind.
        if (!makeFolder(folder, collected.output)) {
            collected.problems.append(QStringLiteral("%1: не е записан").arg(name));
            return;
        }
        // storeCollected decides between writing the file, finding it already there and failing.
        // Its messages go to collected.output, which collectOne hands back as details.
        switch (storeCollected(bytes, QDir(folder).filePath(name),
                               QStringLiteral("Съберете в друга папка."), collected.output)) {
            case Copied::Done:
                ++collected.stored;
                break;
            case Copied::AlreadyThere:
                ++collected.already;
                break;
            case Copied::Failed:
                collected.problems.append(QStringLiteral("%1: не е записан").arg(name));
                break;
        }
    }
}

QString filesText(int count) {
    return count == 1 ? QStringLiteral("1 файл") : QStringLiteral("%1 файла").arg(count);
}

QString collectedLine(const RoomComputer& computer, const Collected& c) {
    QString line = QStringLiteral("%1: ").arg(computer.name);
    line += c.problems.isEmpty() ? QStringLiteral("готово — ") : QStringLiteral("грешка — ");
    // A computer with no files and no problems gets a line of its own instead of "0 files".
    if (c.stored == 0 && c.already == 0 && c.problems.isEmpty()) {
        return line + QStringLiteral("няма отговори в папката на урока");
    }
    line += QStringLiteral("събрани %1").arg(filesText(c.stored));
    if (c.already > 0) {
        line += QStringLiteral(", вече събрани %1").arg(filesText(c.already));
    }
    for (const QString& problem : c.problems) {
        line += QStringLiteral("; ") + problem;
    }
    return line;
}

// Collects one computer; its line, and whether anything failed.
QString collectOne(const RoomComputer& computer, const QString& folder, bool& failed,
                   QString& details) {
    // The script gets the same kMaxRoomFileBytes cap that takeEntry checks, so larger files come
    // back as B lines instead of being sent.
    const RemoteRun run =
        runRemote(computer, room_scripts::withCap(room_scripts::kCollect, kMaxRoomFileBytes), {});
    // Connection trouble is checked first. Only a connected run's verdict word is looked at:
    // nofolder and anything other than done count as failures.
    QString problem = connectionProblem(run);
    const QString verdict = remoteVerdict(run.output);
    if (problem.isEmpty() && verdict == QLatin1String("nofolder")) {
        problem = QStringLiteral("няма папка на урока %1").arg(computer.folder);
    } else if (problem.isEmpty() && verdict != QLatin1String("done")) {
        problem = QStringLiteral("командата не завърши там: %1")
                      .arg(run.errors.trimmed().section(u'\n', -1));
    }
    if (!problem.isEmpty()) {
        failed = true;
        return QStringLiteral("%1: не е събран — %2").arg(computer.name, problem);
    }
    Collected collected;
    // Lines not shaped like an entry, including the closing DULEM verdict, are skipped.
    for (const QByteArray& line : run.output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2 && words[0].size() == 1 && QByteArray("FBLO").contains(words[0])) {
            takeEntry(words, folder, collected);
        }
    }
    // One problem marks the whole computer as failed, but files stored before it stay stored.
    failed = !collected.problems.isEmpty();
    details = collected.output.err;
    return collectedLine(computer, collected);
}

// The class folder may be new, but not its parent: a stick that is not
// mounted must not be replaced by a folder on this computer's disk.
bool classFolderReady(const QString& classFolder, ToolOutput& output) {
    // The parent comes from the cleaned path, so a trailing slash does not make the class folder
    // its own parent.
    const QString parent = QFileInfo(QDir::cleanPath(classFolder)).path();
    // The folder is refused only when neither it nor its parent exists; a missing class folder
    // under an existing parent is created.
    if (!QFileInfo(classFolder).isDir() && !QFileInfo(parent).isDir()) {
        output.err +=
            QStringLiteral("%1: няма такава папка (поставена ли е флашката?).\n").arg(parent);
        return false;
    }
    return makeFolder(classFolder, output);
}

}  // namespace

int collectRoom(const QList<RoomComputer>& computers, const QString& classFolder,
                ToolOutput& output, const ProgressLine& progress) {
    if (!classFolderReady(classFolder, output)) {
        return kRefused;
    }
    // There is one slot per computer, and the callback for index i writes only slot i, so the
    // lines keep the room file's order.
    QStringList lines(computers.size());
    QStringList details(computers.size());
    // The element type is char rather than bool, because std::vector<bool> packs flags into shared
    // bits; here each callback writes its own byte.
    std::vector<char> failed(static_cast<size_t>(computers.size()), 0);
    forEachComputer(
        computers,
        [&](qsizetype i) {
            bool f = false;
            lines[i] = collectOne(computers[i], QDir(classFolder).filePath(computers[i].name), f,
                                  details[i]);
            failed[static_cast<size_t>(i)] = f;
        },
        progress);
    const auto failures = std::count(failed.begin(), failed.end(), 1);
    // Storage details go to err. The summary counts every computer that did not fail as collected,
    // including one with nothing to collect.
    output.err += details.join(QString());
    output.out += lines.join(u'\n') + u'\n';
    output.out += QStringLiteral("Събрани: %1 от %2 компютъра в %3.\n")
                      .arg(computers.size() - failures)
                      .arg(computers.size())
                      .arg(classFolder);
    return failures == 0 ? kDone : kRefused;
}

}  // namespace config_tool
