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

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace check {

namespace {

constexpr uid_t kNobody = 65534;
constexpr int kFirstTestDescriptor = 3;
constexpr int kStreamsPerTest = 3;
constexpr int kHighDescriptor = 512;  // above every descriptor the child is given
constexpr int kStartSlackMs = 3000;
constexpr qint64 kStatusBytes = 64 * 1024;
constexpr qint64 kDevBytes = 64 * 1024;
const QString kRunnerInside = QStringLiteral("/usr/bin/dulem-runner");

// What a compiler and a compiled program need of the system, read-only. The
// rest of /usr stays out: it holds this tool and the lesson, whose bytes
// carry the tests' expected outputs and the author's solutions.
QStringList systemMounts() {
    QStringList args;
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

// A /dev of its own, small and read-only: /dev/null, and for a program the
// devices it may read; no terminal, no shared memory, no room to write.
QStringList deviceMounts(const Limits& limits) {
    QStringList args{QStringLiteral("--perms"), QStringLiteral("0755"),
                     QStringLiteral("--size"),  QString::number(kDevBytes),
                     QStringLiteral("--tmpfs"), QStringLiteral("/dev")};
    QStringList devices{QStringLiteral("null")};
    if (limits.devices) {
        devices << QStringLiteral("zero") << QStringLiteral("random") << QStringLiteral("urandom");
    }
    for (const QString& device : devices) {
        args << QStringLiteral("--dev-bind") << QStringLiteral("/dev/") + device
             << QStringLiteral("/dev/") + device;
    }
    const QStringList streams{QStringLiteral("stdin"), QStringLiteral("stdout"),
                              QStringLiteral("stderr")};
    for (int fd = 0; fd < streams.size(); ++fd) {
        args << QStringLiteral("--symlink") << QStringLiteral("/proc/self/fd/%1").arg(fd)
             << QStringLiteral("/dev/") + streams[fd];
    }
    args << QStringLiteral("--symlink") << QStringLiteral("/proc/self/fd")
         << QStringLiteral("/dev/fd") << QStringLiteral("--remount-ro") << QStringLiteral("/dev");
    return args;
}

// The compiler's programs. Each is bound alone, at /usr/bin under its own
// name; "true" tries a sandbox out.
const char* const kPrograms[] = {"true", "g++", "as", "ld", "ld.gold"};

QStringList programMounts(const QStringList& programs) {
    QStringList args;
    for (const QString& host : programs) {
        args << QStringLiteral("--ro-bind") << QFileInfo(host).canonicalFilePath()
             << QStringLiteral("/usr/bin/") + QFileInfo(host).fileName();
    }
    return args;
}

// Host folders are handed over as descriptors the host opened: bubblewrap,
// started as another user, needs no way through the folders above them.
QStringList folderMounts(const QList<Mount>& mounts, const Limits& limits, int firstFd) {
    QStringList args;
    const QString inside = QString::fromLatin1(Sandbox::kInside);
    const bool boxBound = std::any_of(mounts.begin(), mounts.end(),
                                      [&](const Mount& m) { return m.inside == inside; });
    if (!boxBound) {
        args << QStringLiteral("--perms") << QStringLiteral("1777") << QStringLiteral("--size")
             << QString::number(limits.scratchBytes) << QStringLiteral("--tmpfs") << inside;
    }
    for (qsizetype i = 0; i < mounts.size(); ++i) {
        args << (mounts[i].writable ? QStringLiteral("--bind-fd") : QStringLiteral("--ro-bind-fd"))
             << QString::number(firstFd + i) << mounts[i].inside;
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

int openPath(const QString& path, int flags) {
    return ::open(QFile::encodeName(path).constData(), O_PATH | O_CLOEXEC | flags);
}

RunResult runEnd(const QString& line) {
    const QString word = line.section(u' ', 0, 0);
    const QString rest = line.section(u' ', 1);
    if (word == QLatin1String("exit")) {
        return {RunResult::End::Exited, rest.toInt(), {}};
    }
    if (word == QLatin1String("signal")) {
        return {RunResult::End::Signalled, rest.toInt(), {}};
    }
    if (word == QLatin1String("timeout")) {
        return {RunResult::End::TimedOut, 0, {}};
    }
    if (word == QLatin1String("skip")) {
        return {};
    }
    return {RunResult::End::NotStarted, 0,
            word == QLatin1String("fault")
                ? QStringLiteral("пясъчникът не можа да пусне програмата (%1)").arg(rest)
                : QStringLiteral("пясъчникът спря, без да каже как е завършила програмата")};
}

// In the child, before bubblewrap starts: root becomes "nobody", with room
// for every sandbox's processes (each counts its own inside), as much as
// the hard limit allows. Nothing is allocated here: the host has other
// threads.
void dropRoot() {
    rlimit processes{};
    getrlimit(RLIMIT_NPROC, &processes);
    processes.rlim_cur = processes.rlim_max;
    if (setrlimit(RLIMIT_NPROC, &processes) != 0 || setgroups(0, nullptr) != 0 ||
        setresgid(kNobody, kNobody, kNobody) != 0 || setresuid(kNobody, kNobody, kNobody) != 0) {
        static const char kWhy[] = "cannot become nobody\n";
        if (::write(STDERR_FILENO, kWhy, sizeof kWhy - 1) < 0) {
            ::_exit(125);
        }
        ::_exit(125);
    }
}

QStringList runnerArguments(const Limits& limits, const QList<Streams>& tests) {
    QStringList args{kRunnerInside,
                     QString::number(limits.wallMilliseconds),
                     QString::number(limits.cpuSeconds),
                     QString::number(limits.addressSpace),
                     QString::number(limits.fileSize),
                     QString::number(limits.processes),
                     QString::number(tests.size())};
    for (const Streams& test : tests) {
        args << QString::number(test.stack);
    }
    return args;
}

}  // namespace

Sandbox Sandbox::detect() {
    Sandbox box;
    box.m_asRoot = geteuid() == 0;
    // Bubblewrap itself, not a link to it: it starts as "nobody" when root
    // runs it, and may not pass where a link lies.
    box.m_bwrap =
        QFileInfo(QStandardPaths::findExecutable(QStringLiteral("bwrap"))).canonicalFilePath();
    for (const char* name : kPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            box.m_programs << found;
        }
    }
    box.m_runner = findRunner();
    if (box.m_bwrap.isEmpty()) {
        box.m_problem = QStringLiteral("няма bwrap (пакет bubblewrap)");
    } else if (box.m_runner.isEmpty()) {
        box.m_problem = QStringLiteral("няма dulem-runner (пакет dulem)");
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
                .arg(probe.fault.isEmpty() ? QStringLiteral("true не завърши") : probe.fault);
    }
    return box;
}

void Sandbox::prepareFolder(const QString& folder, bool sandboxWrites) {
    constexpr mode_t kOwnerOnly = 0700;
    constexpr mode_t kPassThrough = 0711;
    const bool asRoot = geteuid() == 0;
    const QByteArray path = QFile::encodeName(folder);
    if (asRoot && sandboxWrites && ::chown(path.constData(), kNobody, kNobody) != 0) {
        return;
    }
    ::chmod(path.constData(), asRoot && !sandboxWrites ? kPassThrough : kOwnerOnly);
    const QByteArray parent = QFile::encodeName(QFileInfo(folder).absolutePath());
    struct stat info {};
    if (asRoot && ::stat(parent.constData(), &info) == 0) {
        ::chmod(parent.constData(), (info.st_mode & 07777) | S_IXOTH);
    }
}

QString Sandbox::scratchParent() {
    const QString temp = QDir::tempPath();
    if (geteuid() != 0) {
        return temp;
    }
    QDir dir(QFileInfo(temp).canonicalFilePath());
    do {
        struct stat info {};
        if (::stat(QFile::encodeName(dir.path()).constData(), &info) != 0 ||
            (info.st_mode & S_IXOTH) == 0) {
            return QStringLiteral("/tmp");
        }
    } while (dir.cdUp());
    return temp;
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

// firstFree: the descriptor of the first mount; the runner's own comes after them.
QStringList Sandbox::command(const Limits& limits, const QList<Mount>& mounts,
                             int firstFree) const {
    QStringList args{QStringLiteral("--unshare-user"),    QStringLiteral("--unshare-ipc"),
                     QStringLiteral("--unshare-pid"),     QStringLiteral("--unshare-net"),
                     QStringLiteral("--unshare-uts"),     QStringLiteral("--unshare-cgroup-try"),
                     QStringLiteral("--as-pid-1"),        QStringLiteral("--disable-userns"),
                     QStringLiteral("--cap-drop"),        QStringLiteral("ALL"),
                     QStringLiteral("--die-with-parent"), QStringLiteral("--new-session")};
    args << systemMounts() << programMounts(m_programs) << QStringLiteral("--ro-bind-fd")
         << QString::number(firstFree + static_cast<int>(mounts.size())) << kRunnerInside
         << QStringLiteral("--proc") << QStringLiteral("/proc") << deviceMounts(limits)
         << QStringLiteral("--perms") << QStringLiteral("1777") << QStringLiteral("--size")
         << QString::number(limits.scratchBytes) << QStringLiteral("--tmpfs")
         << QStringLiteral("/tmp") << folderMounts(mounts, limits, firstFree);
    args << QStringLiteral("--chdir") << QString::fromLatin1(kInside)
         << QStringLiteral("--clearenv") << QStringLiteral("--setenv") << QStringLiteral("PATH")
         << QStringLiteral("/usr/bin:/bin") << QStringLiteral("--setenv") << QStringLiteral("HOME")
         << QString::fromLatin1(kInside) << QStringLiteral("--setenv") << QStringLiteral("TMPDIR")
         << QString::fromLatin1(kInside) << QStringLiteral("--setenv") << QStringLiteral("LC_ALL")
         << QStringLiteral("C.UTF-8");
    return args;
}

RunResult Sandbox::run(const QStringList& program, const Limits& limits, const Streams& streams,
                       const QList<Mount>& mounts) const {
    return runEach(program, limits, {streams}, mounts).value(0);
}

QList<RunResult> Sandbox::runEach(const QStringList& program, const Limits& limits,
                                  const QList<Streams>& tests, const QList<Mount>& mounts) const {
    // The child's descriptors 3, 4, 5, ...: each test's three streams, then
    // the mounted folders, then the runner.
    std::vector<int> fds;
    for (const Streams& test : tests) {
        fds.push_back(openStream(test.input, true));
        fds.push_back(openStream(test.output, false));
        fds.push_back(test.errors == test.output ? ::fcntl(fds.back(), F_DUPFD_CLOEXEC, 0)
                                                 : openStream(test.errors, false));
    }
    for (const Mount& mount : mounts) {
        fds.push_back(openPath(mount.host, O_DIRECTORY | O_NOFOLLOW));
    }
    fds.push_back(openPath(m_runner, 0));
    QList<RunResult> results(tests.size());
    const bool opened = std::none_of(fds.begin(), fds.end(), [](int fd) { return fd < 0; });
    if (!opened) {
        for (RunResult& result : results) {
            result.fault = QStringLiteral("файловете на проверката не могат да се отворят");
        }
    } else {
        const int firstFree =
            kFirstTestDescriptor + kStreamsPerTest * static_cast<int>(tests.size());
        QProcess process;
        process.setProgram(m_bwrap);
        process.setArguments(command(limits, mounts, firstFree) + runnerArguments(limits, tests) +
                             program);
        process.setStandardInputFile(QProcess::nullDevice());
        // In the child only: the descriptors go to 3, 4, 5, ... without their
        // close-on-exec mark, so that they, and no other descriptor of this
        // host, reach bubblewrap. Nothing is allocated there: the host has
        // other threads.
        std::vector<int> high(fds.size(), -1);
        const bool asRoot = m_asRoot;
        process.setChildProcessModifier([&fds, &high, asRoot] {
            for (std::size_t i = 0; i < fds.size(); ++i) {
                high[i] = ::fcntl(fds[i], F_DUPFD_CLOEXEC, kHighDescriptor);
            }
            for (std::size_t i = 0; i < high.size(); ++i) {
                ::dup2(high[i], kFirstTestDescriptor + static_cast<int>(i));
            }
            if (asRoot) {
                dropRoot();
            }
        });
        process.start();
        const int wall = limits.wallMilliseconds * static_cast<int>(tests.size()) + kStartSlackMs;
        bool late = false;
        if (process.waitForStarted() && !waitForEnd(process, wall)) {
            process.kill();
            process.waitForFinished();
            late = !(m_stop && m_stop->load());
        }
        const QStringList lines =
            QString::fromUtf8(process.readAllStandardOutput().left(kStatusBytes))
                .split(u'\n', Qt::SkipEmptyParts);
        const QString said =
            QString::fromLocal8Bit(process.readAllStandardError().left(400)).trimmed();
        for (qsizetype i = 0; i < results.size(); ++i) {
            if (i < lines.size()) {
                results[i] = runEnd(lines[i]);
            } else if (late) {
                results[i].fault = QStringLiteral("пясъчникът не завърши навреме");
            } else if (!(m_stop && m_stop->load())) {
                results[i].fault = said.isEmpty() ? QStringLiteral("пясъчникът не тръгна") : said;
            }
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
