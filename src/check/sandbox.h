// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

class QProcess;

namespace check {

// What one sandboxed process may use.
struct Limits {
    int cpuSeconds = 2;
    qint64 addressSpace = 256LL << 20;
    qint64 fileSize = 1 << 20;  // also the most a program may print
    int processes = 16;
    int wallMilliseconds = 5000;
    qint64 scratchBytes =
        16LL << 20;       // each private tmpfs: /tmp, and /box when no folder is bound there
    bool devices = true;  // /dev/zero, /dev/random and /dev/urandom besides /dev/null
};

// How a sandboxed process ended.
struct RunResult {
    enum class End { Exited, Signalled, TimedOut, NotStarted };
    End end = End::NotStarted;
    int code = 0;   // the exit code, or the signal
    QString fault;  // why the sandbox could not run it: the checker's failure, never the program's
};

// A host folder seen inside the sandbox.
struct Mount {
    QString host;
    QString inside;
    bool writable = false;
};

// Where a process's standard streams go: files in a host folder that no
// sandbox ever sees, opened by the host before the process starts, so what
// runs inside can reach them only through its own descriptors. An empty
// input reads as empty; errors equal to output share the file.
struct Streams {
    QString input;
    QString output;
    QString errors;
    qint64 stack = 0;  // a run whose depth is measured: its stack, and no other process (0: not)
};

// Runs untrusted programs with bubblewrap: no network, no other process,
// only the system's libraries and headers and the toolchain's programs
// visible (nothing else of /usr, so neither this tool nor the lesson, which
// carry the tests and the author's solutions), a writable folder only when
// a mount says so (otherwise a small private tmpfs at /box), a read-only
// /dev of a few devices. Every sandbox has user, process, mount and network
// namespaces of its own, and its first process is dulem-runner, which sets
// each run's limits and seccomp filter: processes are counted per sandbox,
// never per user id. Run by root, the tool becomes "nobody" before it starts
// bubblewrap, so root and an ordinary account take the same path.
class Sandbox {
  public:
    // Finds the helpers and tries them once; check usable() before any run.
    static Sandbox detect();

    bool usable() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }

    // Runs program (paths as seen inside) with /box as its folder.
    RunResult run(const QStringList& program, const Limits& limits, const Streams& streams,
                  const QList<Mount>& mounts = {}) const;
    // Runs program once for each test's streams, all in one sandbox: the
    // runner gives each run its own three streams and nothing of the others,
    // and ends whatever a run leaves behind before the next. The limits hold
    // for each run. After a run that ran out of time the others are not run
    // and their results stay NotStarted; a run the sandbox could not make
    // has a fault. The runner reports on a pipe no run can open.
    QList<RunResult> runEach(const QStringList& program, const Limits& limits,
                             const QList<Streams>& tests, const QList<Mount>& mounts = {}) const;

    // While the flag is set, a run ends at once, as if its time were up: a
    // lesson that closes does not wait for a check.
    void stopWhen(const std::atomic_bool* flag) { m_stop = flag; }
    bool stopped() const { return m_stop != nullptr && m_stop->load(); }

    static constexpr const char* kInside = "/box";

    // Makes a folder the host made, under parent, one the sandbox can
    // mount: run by root, bubblewrap runs as "nobody", who must pass through
    // the parents (to names it knows, never to a listing), and owns the
    // folder when it writes there. Else only the owner can enter it.
    static void prepareFolder(const QString& folder, bool sandboxWrites);
    // Where the checks' scratch folders go: the temporary folder, or /tmp
    // when root runs them and "nobody" could not pass through the former.
    static QString scratchParent();

  private:
    bool waitForEnd(QProcess& process, int milliseconds) const;
    QStringList command(const Limits& limits, const QList<Mount>& mounts, int firstFree) const;

    QString m_bwrap;
    QString m_runner;
    QStringList m_programs;  // the host's programs bound into /usr/bin
    bool m_asRoot = false;
    QString m_problem;
    const std::atomic_bool* m_stop = nullptr;
};

}  // namespace check
