// SPDX-License-Identifier: GPL-3.0-or-later
#include "room_ssh.h"

#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace config_tool {

namespace {

// Enough to keep a room's network and the teacher's two cores busy; each
// connection is an ssh process and a login on the other side.
constexpr int kParallelComputers = 16;

// A computer that is off answers nothing; a LAN answers in milliseconds.
constexpr int kConnectSeconds = 5;

// Each option goes in as its own "-o" pair. A port of 0 passes no "-p", which leaves the port to
// ssh and the teacher's ssh config.
QStringList sshArguments(const RoomComputer& computer, const QString& command) {
    QStringList args;
    for (const char* option :
         {"BatchMode=yes", "StrictHostKeyChecking=yes", "UpdateHostKeys=no", "ForwardAgent=no",
          "ForwardX11=no", "ClearAllForwardings=yes", "PermitLocalCommand=no",
          "ServerAliveInterval=5", "ServerAliveCountMax=3"}) {
        args << QStringLiteral("-o") << QString::fromLatin1(option);
    }
    // "-T" asks for no pseudo-terminal, so the bytes written to standard input reach the remote
    // command unchanged.
    args << QStringLiteral("-o") << QStringLiteral("ConnectTimeout=%1").arg(kConnectSeconds)
         << QStringLiteral("-T");
    if (computer.port != 0) {
        args << QStringLiteral("-p") << QString::number(computer.port);
    }
    // "--" ends ssh's own options, so a destination that begins with "-" is not read as one. The
    // whole command goes as a single argument for the remote shell to run.
    return args << QStringLiteral("--") << computer.destination << command;
}

// Waits for the end, stopping the process when it takes too long or sends
// too much; QProcess reads its output meanwhile.
QString waitBounded(QProcess& process, const RemoteLimits& limits) {
    // Waiting in 100 ms steps, rather than once for the whole limit, lets the size and time checks
    // run between waits, so a limit is noticed at most about 100 ms late.
    QElapsedTimer clock;
    clock.start();
    while (!process.waitForFinished(100)) {
        // waitForFinished also returns false when the process is no longer running. No reason is
        // given then, and runRemote reads the exit status as for a normal end.
        if (process.state() == QProcess::NotRunning) {
            return {};
        }
        // Only the current read channel, standard output, counts against the limit. The message
        // shows whole MiB by shifting 20 bits, so 32 << 20 shows as 32.
        if (process.bytesAvailable() > limits.outputBytes) {
            return QStringLiteral("изпраща повече от %1 MiB").arg(limits.outputBytes >> 20);
        }
        // The seconds are widened to 64 bits before they are compared with the elapsed
        // milliseconds: 60 becomes 60000.
        if (clock.elapsed() > limits.seconds * 1000LL) {
            return QStringLiteral("не завърши за %1 секунди").arg(limits.seconds);
        }
    }
    return {};
}

}  // namespace

RemoteRun runRemote(const RoomComputer& computer, const QString& command, const QByteArray& input,
                    const RemoteLimits& limits) {
    RemoteRun run;
    QProcess process;
    process.start(QStringLiteral("ssh"), sshArguments(computer, command));
    // When ssh cannot be started, stopped carries the reason; ended stays false and exitCode stays
    // -1, and connectionProblem reports stopped first.
    if (!process.waitForStarted()) {
        run.stopped = QStringLiteral("ssh не може да се пусне (пакет openssh-client): %1")
                          .arg(process.errorString());
        return run;
    }
    // The folder line and the input go out together, and closing the channel gives the remote
    // command end of input right after them.
    process.write(computer.folder.toUtf8() + '\n' + input);
    process.closeWriteChannel();
    run.stopped = waitBounded(process, limits);
    if (!run.stopped.isEmpty()) {
        // The process is killed and then waited for, so the QProcess is not destroyed while it
        // still runs. A stopped run keeps empty output and errors.
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A crash makes ended false; exitCode is read either way but only means something after a
    // normal exit.
    run.ended = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString connectionProblem(const RemoteRun& run) {
    if (!run.stopped.isEmpty()) {
        return run.stopped;
    }
    if (!run.ended) {
        return QStringLiteral("ssh спря неочаквано");
    }
    // ssh uses 255 for its own failures, so any other code belongs to the remote command and is
    // not a connection problem.
    if (run.exitCode != 255) {
        return {};
    }
    // One error text can hold several of the phrases below. The table is checked in order and the
    // first match wins, so the specific host-key texts come before the general verification
    // failure.
    const QString& e = run.errors;
    const struct {
        const char* says;
        const char* means;
    } causes[] = {
        {"IDENTIFICATION HAS CHANGED",
         "ключът на компютъра е сменен — отказан (преинсталиран ли е? проверете го и махнете "
         "стария с ssh-keygen -R АДРЕС)"},
        {"host key for", "ключът на компютъра е сменен — отказан"},
        {"host key is known",
         "непознат компютър: ключът му не е в known_hosts (свържете се "
         "веднъж с ssh АДРЕС и проверете отпечатъка)"},
        {"Host key verification failed", "ключът на компютъра не може да се провери — отказан"},
        {"Permission denied", "отказа ключа на учителя (сложен ли е в authorized_keys?)"},
        {"Connection refused", "не отговаря: изключен ли е, пуснат ли е OpenSSH сървърът?"},
        {"timed out", "не отговаря: изключен ли е?"},
        {"No route to host", "не отговаря: изключен ли е?"},
        {"Network is unreachable", "мрежата не стига до него"},
        {"Could not resolve hostname", "няма такъв адрес"},
    };
    for (const auto& cause : causes) {
        // The match ignores case, so "timed out" also matches "Connection timed out".
        if (e.contains(QLatin1String(cause.says), Qt::CaseInsensitive)) {
            return QString::fromUtf8(cause.means);
        }
    }
    // When nothing in the table matches, the last line of the trimmed stderr is shown. With empty
    // stderr, "ssh 255" is shown instead.
    const QString last = e.trimmed().section(u'\n', -1);
    return QStringLiteral("връзката не стана: %1")
        .arg(last.isEmpty() ? QStringLiteral("ssh 255") : last);
}

QString remoteVerdict(const QByteArray& output) {
    // Trimming drops the trailing newline, so "x\nDULEM done\n" gives the last line "DULEM done"
    // and the verdict "done". Empty output gives one empty line and an empty verdict.
    const QByteArray last = output.trimmed().split('\n').last();
    return last.startsWith("DULEM ") ? QString::fromUtf8(last.mid(6)) : QString();
}

void forEachComputer(const QList<RoomComputer>& computers,
                     const std::function<void(qsizetype index)>& work,
                     const command_line::ProgressLine& progress) {
    // The shared atomic counter hands each index to exactly one worker: every next++ claims a
    // distinct value, and a worker stops once its value reaches the list's size.
    std::atomic<qsizetype> next{0};
    std::mutex progressLock;
    qsizetype finished = 0;
    const auto worker = [&] {
        for (qsizetype i = next++; i < computers.size(); i = next++) {
            work(i);
            // The lock serialises the count and the progress call, since progress is called from
            // the worker threads and never from the calling one.
            const std::lock_guard lock(progressLock);
            ++finished;
            if (progress) {
                progress(QStringLiteral("Компютри: %1 от %2").arg(finished).arg(computers.size()));
            }
        }
    };
    std::vector<std::thread> threads;
    // At most kParallelComputers threads, and fewer for a small room. An empty list starts none,
    // and progress is never called.
    const qsizetype count = std::min<qsizetype>(kParallelComputers, computers.size());
    for (qsizetype w = 0; w < count; ++w) {
        threads.emplace_back(worker);
    }
    // The workers use this function's locals by reference, so every thread is joined before
    // return. Results land where work puts them by index, whatever order the computers finish in.
    for (std::thread& t : threads) {
        t.join();
    }
}

}  // namespace config_tool
