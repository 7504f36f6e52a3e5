// SPDX-License-Identifier: GPL-3.0-or-later
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace results {

namespace {

// 65534 is the usual uid and gid of "nobody". setpriv switches to it when the tool runs as root.
constexpr int kNobody = 65534;
constexpr int kSignalBase = 128;  // bubblewrap reports a signal as 128 + its number

// The top-level system folders a compiler and a program need, read-only;
// on a merged-/usr system most are links into /usr.
QStringList systemMounts() {
    // /usr is always bound. Each top-level folder is recreated as a link or bound when it is a
    // real folder, and skipped when absent.
    QStringList args{QStringLiteral("--ro-bind"), QStringLiteral("/usr"), QStringLiteral("/usr")};
    for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        const QFileInfo info(QString::fromLatin1(top));
        if (info.isSymLink()) {
            // The link is recreated with the absolute target from QFileInfo::symLinkTarget, so on
            // a merged-/usr system it resolves into the /usr bound above.
            args << QStringLiteral("--symlink") << info.symLinkTarget() << info.filePath();
        } else if (info.isDir()) {
            args << QStringLiteral("--ro-bind") << info.filePath() << info.filePath();
        }
    }
    // The dynamic loader's cache and the compiler's alternatives, nothing else of /etc.
    args << QStringLiteral("--ro-bind-try") << QStringLiteral("/etc/ld.so.cache")
         << QStringLiteral("/etc/ld.so.cache") << QStringLiteral("--ro-bind-try")
         << QStringLiteral("/etc/alternatives") << QStringLiteral("/etc/alternatives");
    return args;
}

// prlimit limits CPU seconds, address space and file size in bytes, and allows no core dumps. The
// process limit is added only when positive, so runs with processes = 0, such as the forking
// compiler, get none.
QStringList limitArguments(const Limits& limits) {
    QStringList args{QStringLiteral("--cpu=%1").arg(limits.cpuSeconds),
                     QStringLiteral("--as=%1").arg(limits.addressSpace),
                     QStringLiteral("--fsize=%1").arg(limits.fileSize), QStringLiteral("--core=0")};
    if (limits.processes > 0) {
        args << QStringLiteral("--nproc=%1").arg(limits.processes);
    }
    return args;
}

}  // namespace

// Records whether it runs as root, then finds bwrap, prlimit and setpriv; setpriv is needed only
// as root. It then runs /bin/true once in a throw-away folder. m_problem stays empty only if the
// helpers exist and that probe exits with 0.
Sandbox Sandbox::detect() {
    Sandbox box;
    box.m_asRoot = geteuid() == 0;
    box.m_bwrap = QStandardPaths::findExecutable(QStringLiteral("bwrap"));
    box.m_prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    box.m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (box.m_bwrap.isEmpty()) {
        box.m_problem = QStringLiteral("няма bwrap (пакет bubblewrap)");
    } else if (box.m_prlimit.isEmpty() || (box.m_asRoot && box.m_setpriv.isEmpty())) {
        box.m_problem = QStringLiteral("няма prlimit или setpriv (пакет util-linux)");
    }
    if (!box.usable()) {
        return box;
    }
    QTemporaryDir scratch;
    // Opened to others so that "nobody", which programs become when run by root, can write there.
    QFile::setPermissions(scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::WriteOther | QFileDevice::ExeOther);
    const QString out = QDir(scratch.path()).filePath(QStringLiteral("probe"));
    // stdout and stderr share one file. When the probe fails, its first 400 bytes become the
    // problem text.
    const RunResult probe =
        box.run(scratch.path(), {QStringLiteral("/bin/true")}, Limits{}, QString(), out, out);
    if (probe.end != RunResult::End::Exited || probe.code != 0) {
        QFile log(out);
        log.open(QIODevice::ReadOnly);
        box.m_problem = QStringLiteral("bwrap не може да създаде пясъчник: %1")
                            .arg(QString::fromLocal8Bit(log.read(400)).trimmed());
    }
    return box;
}

QStringList Sandbox::command(const QString& scratch, const QString& shared,
                             const Limits& limits) const {
    // New IPC, PID, network and UTS namespaces; the cgroup namespace only where the kernel allows
    // it (the -try form).
    QStringList args{QStringLiteral("--unshare-ipc"), QStringLiteral("--unshare-pid"),
                     QStringLiteral("--unshare-net"), QStringLiteral("--unshare-uts"),
                     QStringLiteral("--unshare-cgroup-try")};
    // Root stays outside a user namespace so that it can become "nobody" below.
    if (!m_asRoot) {
        args << QStringLiteral("--unshare-user");
    }
    // --die-with-parent ends the sandbox if this process dies. --new-session detaches it from the
    // terminal. The scratch folder is the only writable bind.
    args << QStringLiteral("--die-with-parent") << QStringLiteral("--new-session") << systemMounts()
         << QStringLiteral("--proc") << QStringLiteral("/proc") << QStringLiteral("--dev")
         << QStringLiteral("/dev") << QStringLiteral("--bind") << scratch
         << QString::fromLatin1(kInside);
    if (!shared.isEmpty()) {
        args << QStringLiteral("--ro-bind") << shared << QString::fromLatin1(kShared);
    }
    // The environment is emptied except for PATH, HOME, TMPDIR and LC_ALL; HOME and TMPDIR point
    // into the writable scratch folder.
    args << QStringLiteral("--chdir") << QString::fromLatin1(kInside)
         << QStringLiteral("--clearenv") << QStringLiteral("--setenv") << QStringLiteral("PATH")
         << QStringLiteral("/usr/bin:/bin") << QStringLiteral("--setenv") << QStringLiteral("HOME")
         << QString::fromLatin1(kInside) << QStringLiteral("--setenv") << QStringLiteral("TMPDIR")
         << QString::fromLatin1(kInside) << QStringLiteral("--setenv") << QStringLiteral("LC_ALL")
         << QStringLiteral("C.UTF-8");
    if (m_asRoot) {
        // bwrap keeps only CAP_SETUID and CAP_SETGID for setpriv. setpriv then becomes nobody,
        // drops every capability and sets no_new_privs before prlimit starts.
        args << QStringLiteral("--cap-add") << QStringLiteral("CAP_SETUID,CAP_SETGID") << m_setpriv
             << QStringLiteral("--reuid=%1").arg(kNobody)
             << QStringLiteral("--regid=%1").arg(kNobody) << QStringLiteral("--clear-groups")
             << QStringLiteral("--bounding-set=-all") << QStringLiteral("--inh-caps=-all")
             << QStringLiteral("--no-new-privs");
    }
    // prlimit runs the program after "--", so its limits apply to that program, and Linux passes
    // them on to its children.
    args << m_prlimit << limitArguments(limits) << QStringLiteral("--");
    return args;
}

RunResult Sandbox::run(const QString& scratch, const QStringList& program, const Limits& limits,
                       const QString& stdinFile, const QString& stdoutFile,
                       const QString& stderrFile, const QString& shared) const {
    QProcess process;
    process.setProgram(m_bwrap);
    process.setArguments(command(scratch, shared, limits) + program);
    if (stdinFile.isEmpty()) {
        process.setStandardInputFile(QProcess::nullDevice());
    } else {
        process.setStandardInputFile(stdinFile);
    }
    process.setStandardOutputFile(stdoutFile);
    // When stdout and stderr name the same file, stderr opens in append mode so it does not
    // truncate the file a second time.
    process.setStandardErrorFile(
        stderrFile, stderrFile == stdoutFile ? QIODevice::Append : QIODevice::Truncate);
    process.start();
    // A start failure returns the default RunResult, End::NotStarted.
    if (!process.waitForStarted()) {
        return {};
    }
    // A wall-clock limit besides the CPU limit: a program that sleeps or waits for input uses no
    // CPU time and would otherwise never end.
    if (!process.waitForFinished(limits.wallMilliseconds)) {
        // Killing bubblewrap ends everything in the sandbox's process namespace.
        process.kill();
        process.waitForFinished();
        return {RunResult::End::TimedOut, 0};
    }
    const int code = process.exitCode();
    // A crash exit means bwrap itself was killed by a signal, whose number is not known here, so
    // code is 0.
    if (process.exitStatus() == QProcess::CrashExit) {
        return {RunResult::End::Signalled, 0};
    }
    // Codes above 128 are read as signals, for example 137 gives Signalled with 9. A code of
    // exactly 128 counts as a normal exit.
    return code > kSignalBase ? RunResult{RunResult::End::Signalled, code - kSignalBase}
                              : RunResult{RunResult::End::Exited, code};
}

}  // namespace results
