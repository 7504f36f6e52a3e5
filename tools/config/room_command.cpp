// SPDX-License-Identifier: GPL-3.0-or-later
#include "room_command.h"

#include "room_scripts.h"
#include "room_ssh.h"
#include "tool_files.h"

#include <QFileInfo>

#include <thread>
#include <vector>

namespace config_tool {

namespace {

// A room file is a few lines a computer.
constexpr qint64 kMaxRoomFileBytes = 1 << 20;

// How often status --watch asks the room again.
constexpr int kWatchSeconds = 5;

// The action words and the watch option, compared against the command's arguments.
const QString kPrepare = QStringLiteral("prepare");
const QString kCollect = QStringLiteral("collect");
const QString kStatus = QStringLiteral("status");
const QString kWatch = QStringLiteral("--watch");

// What prepare's command said, as the teacher reads it.
QString prepareFailure(const RoomComputer& computer, const RemoteRun& run) {
    // Each verdict word the prepare script can print maps to one message. Any other verdict, or
    // none, falls through to the script not finishing, shown with the last stderr line when there
    // is one.
    const QString verdict = remoteVerdict(run.output);
    if (verdict == QLatin1String("running")) {
        return QStringLiteral("урокът е отворен там; затворете го и опитайте пак");
    }
    if (verdict == QLatin1String("nofolder")) {
        return QStringLiteral("няма папка на урока %1 и не може да се създаде")
            .arg(computer.folder);
    }
    if (verdict == QLatin1String("readonly")) {
        return QStringLiteral("папката на урока е само за четене");
    }
    if (verdict == QLatin1String("full")) {
        return QStringLiteral("дискът е пълен");
    }
    if (verdict == QLatin1String("nobackup")) {
        return QStringLiteral(
            "старият KRAG4.DLM не може да се запази като KRAG4.DLM.bak; "
            "нищо не е сменено");
    }
    if (verdict == QLatin1String("failed")) {
        return QStringLiteral("KRAG4.DLM не може да се запише там");
    }
    const QString said = run.errors.trimmed().section(u'\n', -1);
    return QStringLiteral("командата не завърши там%1")
        .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said);
}

QString prepareOne(const RoomComputer& computer, const QByteArray& config, bool& failed) {
    // The configuration bytes are sent as input after the folder line that the script reads first.
    const RemoteRun run = runRemote(computer, room_scripts::kPrepare, config);
    QString problem = connectionProblem(run);
    // A computer counts as prepared only when it was reached and the verdict is done.
    if (problem.isEmpty() && remoteVerdict(run.output) != QLatin1String("done")) {
        problem = prepareFailure(computer, run);
    }
    failed = !problem.isEmpty();
    return failed ? QStringLiteral("%1: не е подготвен — %2").arg(computer.name, problem)
                  : QStringLiteral("%1: готово").arg(computer.name);
}

// The room's usage, told when the words after the room file do not fit.
int roomUsage(ToolOutput& output) {
    output.err += QStringLiteral(
        "Употреба: dulem-config room <стая> prepare <KRAG4.DLM | настройки.toml>\n"
        "          dulem-config room <стая> collect <папка на класа>\n"
        "          dulem-config room <стая> status [--watch]\n");
    return kUsage;
}

// This does not return on its own. Each round gathers status into a fresh output, hands all of its
// text to the screen callback, then waits kWatchSeconds; the screen tells the user that Ctrl+C
// stops it.
int watchStatus(const QList<RoomComputer>& computers, const Arguments& args) {
    for (;;) {
        ToolOutput round;
        roomStatus(computers, round, args.progress);
        args.screen(round.out + round.err +
                    QStringLiteral("\nОбновява се на всеки %1 секунди; Ctrl+C спира.\n")
                        .arg(kWatchSeconds));
        std::this_thread::sleep_for(std::chrono::seconds(kWatchSeconds));
    }
}

}  // namespace

std::optional<QList<RoomComputer>> readRoomFile(const QString& path, ToolOutput& output) {
    QByteArray bytes;
    // At most kMaxRoomFileBytes is read, and readWholeFile reports whatever it refuses.
    if (!readWholeFile(path, kMaxRoomFileBytes, bytes, output)) {
        return std::nullopt;
    }
    // A room file saved by Notepad starts with a byte order mark.
    QString text = QString::fromUtf8(bytes);
    // Left in, a leading U+FEFF would become part of the first computer's name.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    const Room room = parseRoom(text);
    for (const QString& error : room.errors) {
        output.err += QStringLiteral("%1:%2\n").arg(path, error);
    }
    // A file of only comments and blank lines gives no errors but no computers either, and it is
    // refused as well.
    if (room.errors.isEmpty() && room.computers.isEmpty()) {
        output.err += QStringLiteral("%1: няма нито един компютър.\n").arg(path);
    }
    // Any error refuses the whole file, so no computer is touched from a room file that is partly
    // wrong.
    if (!room.errors.isEmpty() || room.computers.isEmpty()) {
        output.err += QStringLiteral("Нищо не е направено: поправете файла на стаята.\n");
        return std::nullopt;
    }
    return room.computers;
}

int prepareRoom(const QList<RoomComputer>& computers, const QByteArray& config, ToolOutput& output,
                const ProgressLine& progress) {
    // These are per-computer slots as in collectRoom: callback i writes only index i, so the lines
    // keep the room file's order.
    QStringList lines(computers.size());
    std::vector<char> failed(static_cast<size_t>(computers.size()), 0);
    forEachComputer(
        computers,
        [&](qsizetype i) {
            bool f = false;
            lines[i] = prepareOne(computers[i], config, f);
            failed[static_cast<size_t>(i)] = f;
        },
        progress);
    const auto failures = std::count(failed.begin(), failed.end(), 1);
    output.out += lines.join(u'\n') + u'\n';
    output.out += QStringLiteral("Подготвени: %1 от %2 компютъра.\n")
                      .arg(computers.size() - failures)
                      .arg(computers.size());
    return failures == 0 ? kDone : kRefused;
}

int roomCommand(const Arguments& args, ToolOutput& output) {
    // positional[1] is read before any check, so the command's argument count must guarantee at
    // least two positional arguments.
    const QString& action = args.positional[1];
    const bool withTarget = action == kPrepare || action == kCollect;
    // Usage is shown unless all of these hold: the action is one of the three, prepare and collect
    // have exactly a third word, status has none, and --watch comes only with status. For example,
    // "room a status x" and "room a collect" both get the usage text.
    if ((!withTarget && action != kStatus) || (args.positional.size() == 3) != withTarget ||
        (args.has(kWatch) && action != kStatus)) {
        return roomUsage(output);
    }
    // The room file is checked before the configuration or the class folder, so a bad room file
    // stops everything.
    const std::optional<QList<RoomComputer>> computers = readRoomFile(args.positional[0], output);
    if (!computers) {
        return kRefused;
    }
    if (action == kPrepare) {
        // The configuration is built and checked once, before any computer is reached, and the
        // same bytes go to all of them.
        const std::optional<QByteArray> config = lessonConfigBytes(args.positional[2], output);
        if (!config) {
            output.err += QStringLiteral("Нищо не е изпратено.\n");
            return kRefused;
        }
        return prepareRoom(*computers, *config, output, args.progress);
    }
    if (action == kCollect) {
        return collectRoom(*computers, args.positional[2], output, args.progress);
    }
    // Watching needs a screen callback; without one, status runs a single round into output.
    if (args.has(kWatch) && args.screen) {
        return watchStatus(*computers, args);
    }
    return roomStatus(*computers, output, args.progress);
}

}  // namespace config_tool
