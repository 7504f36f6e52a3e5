// SPDX-License-Identifier: GPL-3.0-or-later
#include "sandbox.h"

#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace check {

namespace {

constexpr int kNobody = 65534;
constexpr int kSignalBase = 128;  // bubblewrap reports a signal as 128 + its number
constexpr int kFirstTestDescriptor = 3;
constexpr int kHighDescriptor = 512;  // above every descriptor the runner is given
constexpr int kStartSlackMs = 3000;
constexpr qint64 kStatusBytes = 4096;

// What a compiler and a compiled program need of the system, read-only. The
// rest of /usr stays out: it holds this tool and the lesson, whose bytes
// carry the tests' expected outputs and the author's solutions.
QStringList systemMounts() {
    QStringList args;
    // Folders that bubblewrap would otherwise make for the mounts below as
    // root's alone, which "nobody" could not enter.
    for (const char* folder : {"/usr", "/usr/bin", "/etc"}) {
        args << QStringLiteral("--perms") << QStringLiteral("0755") << QStringLiteral("--dir")
             << QString::fromLatin1(folder);
    }
    for (const char* folder :
         {"/usr/include", "/usr/lib", "/usr/lib32", "/usr/lib64", "/usr/libx32"}) {
        args << QStringLiteral("--ro-bind-try") << QString::fromLatin1(folder)
             << QString::fromLatin1(folder);
    }
    // On a merged-/usr system the top folders are links into /usr.
    for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        const QFileInfo info(QString::fromLatin1(top));
        if (info.isSymLink()) {
            args << QStringLiteral("--symlink") << info.symLinkTarget() << info.filePath();
        } else if (info.isDir() && QString::fromLatin1(top).startsWith(QStringLiteral("/lib"))) {
            args << QStringLiteral("--ro-bind") << info.filePath() << info.filePath();
        }
    }
    // The dynamic loader's cache and the compiler's alternatives, nothing else of /etc.
    args << QStringLiteral("--ro-bind-try") << QStringLiteral("/etc/ld.so.cache")
         << QStringLiteral("/etc/ld.so.cache") << QStringLiteral("--ro-bind-try")
         << QStringLiteral("/etc/alternatives") << QStringLiteral("/etc/alternatives");
    return args;
}

// The programs run inside: the helpers below, the compiler and the tools it
// starts. Each is bound alone, at /usr/bin under its own name.
const char* const kPrograms[] = {"true", "prlimit", "setpriv", "g++", "as", "ld", "ld.gold"};

QStringList programMounts(const QStringList& programs) {
    QStringList args;
    for (const QString& host : programs) {
        args << QStringLiteral("--ro-bind") << host
             << QStringLiteral("/usr/bin/") + QFileInfo(host).fileName();
    }
    return args;
}

QStringList folderMounts(const QList<Mount>& mounts, const Limits& limits) {
    QStringList args;
    const QString inside = QString::fromLatin1(Sandbox::kInside);
    const bool boxBound = std::any_of(mounts.begin(), mounts.end(),
                                      [&](const Mount& m) { return m.inside == inside; });
    if (!boxBound) {
        args << QStringLiteral("--perms") << QStringLiteral("1777") << QStringLiteral("--size")
             << QString::number(limits.scratchBytes) << QStringLiteral("--tmpfs") << inside;
    }
    for (const Mount& m : mounts) {
        args << (m.writable ? QStringLiteral("--bind") : QStringLiteral("--ro-bind")) << m.host
             << m.inside;
    }
    return args;
}

QStringList limitArguments(const Limits& limits) {
    QStringList args{QStringLiteral("--cpu=%1").arg(limits.cpuSeconds),
                     QStringLiteral("--as=%1").arg(limits.addressSpace),
                     QStringLiteral("--fsize=%1").arg(limits.fileSize), QStringLiteral("--core=0")};
    if (limits.processes > 0) {
        args << QStringLiteral("--nproc=%1").arg(limits.processes);
    }
    return args;
}

// The runner is installed under libexec beside the program's bin; a program
// run from the build tree is told where the build put it by DULEM_RUNNER
// (the tests and the scripts set it), so no path of the build is kept in
// the installed programs.
QString findRunner() {
    QStringList candidates;
    if (QCoreApplication::instance() != nullptr) {
        const QDir programs(QCoreApplication::applicationDirPath());
        candidates << programs.filePath(QStringLiteral("../libexec/dulem/dulem-runner"));
    }
    if (!qEnvironmentVariableIsEmpty("DULEM_RUNNER")) {
        candidates << qEnvironmentVariable("DULEM_RUNNER");
    }
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isExecutable()) {
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return {};
}

// A stream file opened by the host, to be handed to the sandbox as a descriptor.
int openStream(const QString& path, bool input) {
    if (input && path.isEmpty()) {
        return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    const QByteArray name = QFile::encodeName(path);
    return input ? ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)
                 : ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                          0600);
}

RunResult runEnd(const QString& line) {
    const QStringList words = line.split(u' ');
    if (words.value(0) == QLatin1String("exit")) {
        return {RunResult::End::Exited, words.value(1).toInt()};
    }
    if (words.value(0) == QLatin1String("signal")) {
        return {RunResult::End::Signalled, words.value(1).toInt()};
    }
    return {
        line == QLatin1String("timeout") ? RunResult::End::TimedOut : RunResult::End::NotStarted,
        0};
}

}  // namespace

Sandbox Sandbox::detect() {
    Sandbox box;
    box.m_asRoot = geteuid() == 0;
    box.m_bwrap = QStandardPaths::findExecutable(QStringLiteral("bwrap"));
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    for (const char* name : kPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            box.m_programs << found;
        }
    }
    box.m_runner = findRunner();
    if (!box.m_runner.isEmpty()) {
        box.m_programs << box.m_runner;
    }
    if (box.m_bwrap.isEmpty()) {
        box.m_problem = QStringLiteral("няма bwrap (пакет bubblewrap)");
    } else if (box.m_runner.isEmpty()) {
        box.m_problem = QStringLiteral("няма dulem-runner (пакет dulem)");
    } else if (prlimit.isEmpty() || (box.m_asRoot && setpriv.isEmpty())) {
        box.m_problem = QStringLiteral("няма prlimit или setpriv (пакет util-linux)");
    }
    if (!box.usable()) {
        return box;
    }
    const QTemporaryDir host;
    const QString log = QDir(host.path()).filePath(QStringLiteral("probe"));
    const RunResult probe = box.run({QStringLiteral("true")}, Limits{}, {QString(), log, log});
    if (probe.end != RunResult::End::Exited || probe.code != 0) {
        box.m_problem =
            QStringLiteral("bwrap не може да създаде пясъчник: %1")
                .arg(QString::fromLocal8Bit(files::readBounded(log, 400).bytes).trimmed());
    }
    return box;
}

// Waits in short steps so that a stop is seen; true when the process ended.
bool Sandbox::waitForEnd(QProcess& process, int milliseconds) const {
    constexpr int kStepMs = 50;
    QElapsedTimer clock;
    clock.start();
    const int step = m_stop ? std::min(kStepMs, milliseconds) : milliseconds;
    while (!process.waitForFinished(step)) {
        if (process.state() == QProcess::NotRunning) {
            return true;
        }
        if ((m_stop && m_stop->load()) || clock.elapsed() >= milliseconds) {
            return false;
        }
    }
    return true;
}

QStringList Sandbox::command(const Limits& limits, const QList<Mount>& mounts) const {
    QStringList args{QStringLiteral("--unshare-ipc"), QStringLiteral("--unshare-pid"),
                     QStringLiteral("--unshare-net"), QStringLiteral("--unshare-uts"),
                     QStringLiteral("--unshare-cgroup-try")};
    // Root stays outside a user namespace so that it can become "nobody" below.
    if (!m_asRoot) {
        args << QStringLiteral("--unshare-user");
    }
    args << QStringLiteral("--die-with-parent") << QStringLiteral("--new-session") << systemMounts()
         << programMounts(m_programs) << QStringLiteral("--proc") << QStringLiteral("/proc")
         << QStringLiteral("--dev") << QStringLiteral("/dev") << QStringLiteral("--perms")
         << QStringLiteral("1777") << QStringLiteral("--size")
         << QString::number(limits.scratchBytes) << QStringLiteral("--tmpfs")
         << QStringLiteral("/tmp") << folderMounts(mounts, limits);
    args << QStringLiteral("--chdir") << QString::fromLatin1(kInside)
         << QStringLiteral("--clearenv") << QStringLiteral("--setenv") << QStringLiteral("PATH")
         << QStringLiteral("/usr/bin:/bin") << QStringLiteral("--setenv") << QStringLiteral("HOME")
         << QString::fromLatin1(kInside) << QStringLiteral("--setenv") << QStringLiteral("TMPDIR")
         << QString::fromLatin1(kInside) << QStringLiteral("--setenv") << QStringLiteral("LC_ALL")
         << QStringLiteral("C.UTF-8");
    if (m_asRoot) {
        args << QStringLiteral("--cap-add") << QStringLiteral("CAP_SETUID,CAP_SETGID")
             << QStringLiteral("setpriv") << QStringLiteral("--reuid=%1").arg(kNobody)
             << QStringLiteral("--regid=%1").arg(kNobody) << QStringLiteral("--clear-groups")
             << QStringLiteral("--bounding-set=-all") << QStringLiteral("--inh-caps=-all")
             << QStringLiteral("--no-new-privs");
    }
    args << QStringLiteral("prlimit") << limitArguments(limits) << QStringLiteral("--");
    return args;
}

RunResult Sandbox::run(const QStringList& program, const Limits& limits, const Streams& streams,
                       const QList<Mount>& mounts) const {
    QProcess process;
    process.setProgram(m_bwrap);
    process.setArguments(command(limits, mounts) + program);
    process.setStandardInputFile(streams.input.isEmpty() ? QProcess::nullDevice() : streams.input);
    process.setStandardOutputFile(streams.output);
    process.setStandardErrorFile(
        streams.errors, streams.errors == streams.output ? QIODevice::Append : QIODevice::Truncate);
    process.start();
    if (!process.waitForStarted()) {
        return {};
    }
    if (!waitForEnd(process, limits.wallMilliseconds)) {
        // Killing bubblewrap ends everything in the sandbox's process namespace.
        process.kill();
        process.waitForFinished();
        return {RunResult::End::TimedOut, 0};
    }
    const int code = process.exitCode();
    if (process.exitStatus() == QProcess::CrashExit) {
        return {RunResult::End::Signalled, 0};
    }
    return code > kSignalBase ? RunResult{RunResult::End::Signalled, code - kSignalBase}
                              : RunResult{RunResult::End::Exited, code};
}

QList<RunResult> Sandbox::runEach(const QStringList& program, const Limits& limits,
                                  const QList<Streams>& tests, const QString& status,
                                  const QList<Mount>& mounts) const {
    std::vector<int> fds;
    for (const Streams& test : tests) {
        fds.push_back(openStream(test.input, true));
        fds.push_back(openStream(test.output, false));
        fds.push_back(test.errors == test.output ? ::fcntl(fds.back(), F_DUPFD_CLOEXEC, 0)
                                                 : openStream(test.errors, false));
    }
    QList<RunResult> results(tests.size());
    const bool opened = std::none_of(fds.begin(), fds.end(), [](int fd) { return fd < 0; });
    if (opened) {
        QProcess process;
        process.setProgram(m_bwrap);
        process.setArguments(command(limits, mounts) +
                             QStringList{QStringLiteral("dulem-runner"),
                                         QString::number(limits.wallMilliseconds),
                                         QString::number(tests.size())} +
                             program);
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(status);
        process.setStandardErrorFile(QProcess::nullDevice());
        // In the child only: the streams go to 3, 4, 5, 6, ... without their
        // close-on-exec mark, so that they, and no other descriptor of this
        // host, reach the runner.
        // Nothing is allocated there: the host has other threads.
        std::vector<int> high(fds.size(), -1);
        process.setChildProcessModifier([&fds, &high] {
            for (std::size_t i = 0; i < fds.size(); ++i) {
                high[i] = ::fcntl(fds[i], F_DUPFD_CLOEXEC, kHighDescriptor);
            }
            for (std::size_t i = 0; i < high.size(); ++i) {
                ::dup2(high[i], kFirstTestDescriptor + static_cast<int>(i));
            }
        });
        process.start();
        const int wall = limits.wallMilliseconds * static_cast<int>(tests.size()) + kStartSlackMs;
        if (process.waitForStarted() && !waitForEnd(process, wall)) {
            process.kill();
            process.waitForFinished();
        }
        const QStringList lines =
            QString::fromUtf8(files::readBounded(status, kStatusBytes).bytes).split(u'\n');
        for (qsizetype i = 0; i < results.size() && i < lines.size(); ++i) {
            results[i] = runEnd(lines[i]);
        }
    }
    for (const int fd : fds) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    return results;
}

}  // namespace check
