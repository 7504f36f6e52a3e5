// SPDX-License-Identifier: GPL-3.0-or-later
// status of the room command: a table, a row per computer.
#include "answers_file.h"
#include "room_command.h"
#include "room_scripts.h"
#include "room_ssh.h"

#include <QDateTime>
#include <QHash>

#include <sys/stat.h>
#include <vector>

namespace config_tool {

namespace {

// A computer's state as its command told it.
struct ComputerState {
    QString problem;  // empty: reached
    qint64 now = 0;   // the computer's clock, for ages
    bool lessonRunning = false;
    qint64 lessonSince = 0;  // when the lesson's process started, 0 unknown
    QHash<QString, std::pair<qint64, qint64>> regular;  // name: size, time
    int answered = -1;                                  // -1: no answers file
};

// Each line is a one-letter tag and space-separated words. A line with an unknown tag or the wrong
// word count is ignored. The caller skips empty lines, so words[0] always exists.
void readStateLine(const QByteArray& line, ComputerState& state) {
    const QList<QByteArray> words = line.split(' ');
    if (words[0] == "N" && words.size() == 2) {
        state.now = words[1].toLongLong();
    } else if (words[0] == "K") {
        state.lessonRunning = true;
        // "K" alone means the lesson runs but its start is unknown, shown as 0.
        state.lessonSince = words.size() == 2 ? words[1].toLongLong() : 0;
    } else if (words[0] == "S" && words.size() == 5) {
        // The mode is hex, and only regular files are kept. The name is the fifth word, so a name
        // containing spaces makes more than five words and its line is skipped.
        if (S_ISREG(words[1].toUInt(nullptr, 16))) {
            state.regular.insert(QString::fromUtf8(words[4]),
                                 {words[2].toLongLong(), words[3].toLongLong()});
        }
    } else if (words[0] == "A" && words.size() == 2) {
        // Base64 that fails to decode leaves answered at -1, the same as no answers file.
        const auto bytes =
            QByteArray::fromBase64Encoding(words[1], QByteArray::AbortOnBase64DecodingErrors);
        if (bytes) {
            state.answered = static_cast<int>(
                files::readAnswersSheet(bytes.decoded, bytes.decoded.size()).answers.size());
        }
    }
}

ComputerState stateOf(const RoomComputer& computer) {
    // The status script is capped at the largest answers file and gets no input beyond the folder
    // line. It has 20 s and 4 MiB, tighter than the defaults.
    const RemoteRun run = runRemote(
        computer, room_scripts::withCap(room_scripts::kStatus, files::kLargestAnswersFile), {},
        {.seconds = 20, .outputBytes = 4 << 20});
    ComputerState state;
    state.problem = connectionProblem(run);
    const QString verdict = remoteVerdict(run.output);
    // A reached computer still counts as a problem unless the script's last line says "done".
    // "nofolder" gets its own message.
    if (state.problem.isEmpty() && verdict == QLatin1String("nofolder")) {
        state.problem = QStringLiteral("няма папка на урока %1").arg(computer.folder);
    } else if (state.problem.isEmpty() && verdict != QLatin1String("done")) {
        state.problem = QStringLiteral("командата не завърши там");
    }
    // Lines are read only from a complete run, so a computer with a problem keeps every other
    // field at its default.
    if (state.problem.isEmpty()) {
        for (const QByteArray& line : run.output.split('\n')) {
            if (!line.isEmpty()) {
                readStateLine(line, state);
            }
        }
    }
    return state;
}

QString ageText(qint64 seconds) {
    // Under two minutes the age is shown in seconds, clamped at 0 when the start lies ahead of
    // now. Above that it is shown in whole minutes: 185 gives 3.
    if (seconds < 120) {
        return QStringLiteral("преди %1 с").arg(std::max<qint64>(0, seconds));
    }
    return QStringLiteral("преди %1 мин").arg(seconds / 60);
}

QString clockText(qint64 time) {
    // Shown in the local time of the machine running the tool.
    return QDateTime::fromSecsSinceEpoch(time).toString(QStringLiteral("HH:mm:ss"));
}

QString lessonText(const ComputerState& s) {
    if (!s.lessonRunning) {
        return QStringLiteral("не върви");
    }
    if (s.lessonSince <= 0) {
        return QStringLiteral("върви");
    }
    // Ages use the computer's own clock in now, so a difference between its clock and the
    // teacher's does not skew them.
    return QStringLiteral("върви от %1 (%2)")
        .arg(clockText(s.lessonSince), ageText(s.now - s.lessonSince));
}

QString lastSaveText(const ComputerState& s) {
    // The last save is the newer time of the two answers files. A missing name gives value()'s
    // default pair, so 0 means neither exists.
    qint64 last = 0;
    for (const QString& name : {files::kSecondAnswersFileName, files::kFirstAnswersFileName}) {
        last = std::max(last, s.regular.value(name).second);
    }
    return last == 0 ? QStringLiteral("няма")
                     : QStringLiteral("%1 (%2)").arg(clockText(last), ageText(s.now - last));
}

QStringList rowOf(const RoomComputer& computer, const ComputerState& s) {
    if (!s.problem.isEmpty()) {
        // An unreachable computer's row has only two cells; tableText copes with rows of different
        // lengths.
        return {computer.name, QStringLiteral("не: ") + s.problem};
    }
    return {computer.name, QStringLiteral("да"), lessonText(s), lastSaveText(s),
            s.answered < 0 ? QStringLiteral("—") : QString::number(s.answered)};
}

// Columns as wide as their widest cell; the last one as it is.
QString tableText(const QList<QStringList>& rows) {
    // Widths come only from cells that are not last in their row. A row's last cell is never
    // padded and never widens its column. Each other cell is padded to its column's width plus 2:
    // a widest cell of 8 characters gives 10.
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c + 1 < row.size(); ++c) {
            widths.resize(std::max<size_t>(widths.size(), static_cast<size_t>(c) + 1));
            widths[static_cast<size_t>(c)] =
                std::max(widths[static_cast<size_t>(c)], row[c].size());
        }
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            line += c + 1 < row.size() ? row[c].leftJustified(widths[static_cast<size_t>(c)] + 2)
                                       : row[c];
        }
        text += line + u'\n';
    }
    return text;
}

}  // namespace

int roomStatus(const QList<RoomComputer>& computers, ToolOutput& output,
               const ProgressLine& progress) {
    // The vector is sized before the workers start, so each worker writes only its own slot and no
    // lock is needed.
    std::vector<ComputerState> states(static_cast<size_t>(computers.size()));
    forEachComputer(
        computers, [&](qsizetype i) { states[static_cast<size_t>(i)] = stateOf(computers[i]); },
        progress);
    QList<QStringList> rows{{QStringLiteral("Компютър"), QStringLiteral("Връзка"),
                             QStringLiteral("Урок"), QStringLiteral("Последен запис"),
                             QStringLiteral("Задачи с отговор")}};
    int unreachable = 0;
    for (qsizetype i = 0; i < computers.size(); ++i) {
        const ComputerState& s = states[static_cast<size_t>(i)];
        unreachable += s.problem.isEmpty() ? 0 : 1;
        rows.append(rowOf(computers[i], s));
    }
    output.out += tableText(rows);
    output.out += QStringLiteral("Достъпни: %1 от %2; урокът върви на %3.\n")
                      .arg(computers.size() - unreachable)
                      .arg(computers.size())
                      .arg(std::count_if(states.begin(), states.end(),
                                         [](const ComputerState& s) { return s.lessonRunning; }));
    // Any unreachable computer makes the command report kRefused, even though the whole table is
    // printed.
    return unreachable == 0 ? kDone : kRefused;
}

}  // namespace config_tool
