// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace results {

// What one sandboxed process may use.
struct Limits {
    int cpuSeconds = 2;
    qint64 addressSpace = 256LL << 20;
    qint64 fileSize = 1 << 20;  // also the most a program may print
    int processes = 0;          // 0: no limit of its own (the compiler forks)
    int wallMilliseconds = 5000;
};

// How a sandboxed process ended.
struct RunResult {
    enum class End { Exited, Signalled, TimedOut, NotStarted };
    End end = End::NotStarted;
    int code = 0;  // the exit code, or the signal
};

// Runs untrusted programs with bubblewrap: a read-only system, no network,
// only the scratch folder writable (mounted as /box), nothing else of the
// host's files visible, and prlimit's limits. Run by root, the program
// drops to the unprivileged user "nobody" inside, because root is exempt
// from the limit on processes.
class Sandbox {
  public:
    // Finds the helpers and tries them once; check usable() before any run.
    static Sandbox detect();

    bool usable() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }

    // Runs program (a path inside the sandbox, e.g. /box/answer) in scratch
    // with stdin and stdout/stderr redirected to files of scratch; a shared
    // folder, when given, is seen read-only as /shared.
    RunResult run(const QString& scratch, const QStringList& program, const Limits& limits,
                  const QString& stdinFile, const QString& stdoutFile, const QString& stderrFile,
                  const QString& shared = QString()) const;

    static constexpr const char* kInside = "/box";
    static constexpr const char* kShared = "/shared";

  private:
    QStringList command(const QString& scratch, const QString& shared, const Limits& limits) const;

    QString m_bwrap, m_prlimit, m_setpriv;
    bool m_asRoot = false;
    QString m_problem;
};

}  // namespace results
