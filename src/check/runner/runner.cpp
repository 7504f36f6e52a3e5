// SPDX-License-Identifier: GPL-3.0-or-later
// dulem-runner WALL_MS CPU_S MEMORY OUTPUT PROCESSES COUNT STACK... PROGRAM [ARGUMENTS...]
//
// The first process of every sandbox (pid 1 of its own namespaces): it runs
// a program once for each of COUNT tests. Test i reads from descriptor
// 3 + 3i and writes to 4 + 3i and 5 + 3i; each run sees those three as its
// standard streams and no other, gets the limits given (STACK, one a test:
// its stack in bytes, 0 for the system's), no capability and a seccomp
// filter. On standard output the runner tells how each run ended: "exit
// CODE", "signal NUMBER", "timeout", "skip" (not run after a run that ran
// out of time, which it would only repeat) or "fault WHY" (the runner could
// not run it: never the program's doing). Nothing a run leaves survives it.
#include <seccomp.h>
#include <sys/personality.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

constexpr int kFirstStream = 3;
constexpr int kStreamsPerTest = 3;
constexpr int kArgumentsBeforeStacks = 7;

struct Limits {
    long wallMs;
    rlim_t cpuSeconds;
    rlim_t memory;
    rlim_t output;
    rlim_t processes;
};

// What no answer needs and an attacker would: other processes' memory, new
// namespaces and mounts, the kernel's keyrings, BPF, performance counters,
// userfaultfd and io_uring (whose calls a filter does not see).
constexpr int kRefused[] = {
    SCMP_SYS(ptrace),
    SCMP_SYS(process_vm_readv),
    SCMP_SYS(process_vm_writev),
    SCMP_SYS(process_madvise),
    SCMP_SYS(pidfd_getfd),
    SCMP_SYS(kcmp),
    SCMP_SYS(mount),
    SCMP_SYS(umount2),
    SCMP_SYS(fsopen),
    SCMP_SYS(fsconfig),
    SCMP_SYS(fsmount),
    SCMP_SYS(fspick),
    SCMP_SYS(move_mount),
    SCMP_SYS(open_tree),
    SCMP_SYS(mount_setattr),
    SCMP_SYS(unshare),
    SCMP_SYS(setns),
    SCMP_SYS(pivot_root),
    SCMP_SYS(chroot),
    SCMP_SYS(keyctl),
    SCMP_SYS(add_key),
    SCMP_SYS(request_key),
    SCMP_SYS(bpf),
    SCMP_SYS(perf_event_open),
    SCMP_SYS(userfaultfd),
    SCMP_SYS(io_uring_setup),
    SCMP_SYS(io_uring_enter),
    SCMP_SYS(io_uring_register),
    SCMP_SYS(personality),
};

constexpr scmp_datum_t kNewNamespaces[] = {CLONE_NEWNS,     CLONE_NEWUSER, CLONE_NEWPID,
                                           CLONE_NEWNET,    CLONE_NEWIPC,  CLONE_NEWUTS,
                                           CLONE_NEWCGROUP, CLONE_NEWTIME};

// Built once, loaded in each run just before its program starts.
scmp_filter_ctx makeFilter() {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (filter == nullptr) {
        return nullptr;
    }
    bool ok = true;
    for (const int call : kRefused) {
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), call, 0) == 0;
    }
    // clone3 hides its flags in memory a filter cannot read: the C library
    // falls back to clone, whose flags it can.
    ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0;
    for (const scmp_datum_t flag : kNewNamespaces) {
        ok = ok && seccomp_rule_add(filter, SCMP_ACT_ERRNO(EPERM), SCMP_SYS(clone), 1,
                                    SCMP_A0(SCMP_CMP_MASKED_EQ, flag, flag)) == 0;
    }
    if (!ok) {
        seccomp_release(filter);
        return nullptr;
    }
    return filter;
}

bool setLimit(int resource, rlim_t value) {
    const rlimit limit{value, value};
    return setrlimit(resource, &limit) == 0;
}

// The run's limits; processes are counted in this sandbox's user namespace
// alone, the runner among them.
bool applyLimits(const Limits& limits, rlim_t stack) {
    bool ok = setLimit(RLIMIT_CPU, limits.cpuSeconds) && setLimit(RLIMIT_AS, limits.memory) &&
              setLimit(RLIMIT_FSIZE, limits.output) && setLimit(RLIMIT_CORE, 0) &&
              setLimit(RLIMIT_NPROC, stack > 0 ? 2 : limits.processes + 1);
    if (stack > 0) {
        // One process and no shifted stack: the stack's limit alone tells
        // how deep the run went, and the same on every run.
        ok = ok && setLimit(RLIMIT_STACK, stack) && personality(ADDR_NO_RANDOMIZE) != -1;
    }
    return ok;
}

// In the forked child: becomes the test's run, or tells the runner why not
// through report (closed on exec) and ends.
[[noreturn]] void runTest(int test, int count, const Limits& limits, rlim_t stack,
                          scmp_filter_ctx filter, int report, char** program) {
    const int first = kFirstStream + kStreamsPerTest * test;
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int failed = 0;
    for (int stream = 0; stream < kStreamsPerTest && failed == 0; ++stream) {
        failed = dup2(first + stream, stream) < 0 ? errno : 0;
    }
    // The other tests' streams are not this run's to see.
    for (int fd = kFirstStream; fd < kFirstStream + kStreamsPerTest * count; ++fd) {
        if (fd != report) {
            close(fd);
        }
    }
    if (failed == 0 && (setpgid(0, 0) != 0 || !applyLimits(limits, stack))) {
        failed = errno;
    }
    if (failed == 0) {
        failed = -seccomp_load(filter);
    }
    if (failed == 0) {
        execvp(program[0], program);
        failed = errno;
    }
    if (write(report, &failed, sizeof failed) < 0) {
        _exit(126);
    }
    _exit(127);
}

long millisecondsSince(const timespec& start) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

// Waits for the run within the wall time; true when it ended by itself.
bool waitFor(pid_t child, long wallMs, int& status) {
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (waitpid(child, &status, WNOHANG) == child) {
            return true;
        }
        const long left = wallMs - millisecondsSince(start);
        if (left <= 0) {
            return false;
        }
        const timespec wait{left / 1000, (left % 1000) * 1000000};
        sigtimedwait(&childEnded, nullptr, &wait);
    }
}

// Every other process of the sandbox is the run's, and as pid 1 the runner
// inherits them all: it waits until none is left, so that the next run
// starts with the sandbox's whole count of processes.
void endEverythingElse() {
    kill(-1, SIGKILL);
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
}

// Why the child did not become the run, or 0 when it did.
int childFailure(int report) {
    int failed = 0;
    ssize_t got = 0;
    do {
        got = read(report, &failed, sizeof failed);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof failed) ? failed : 0;
}

void tell(const char* format, ...) __attribute__((format(printf, 1, 2)));
void tell(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::putchar('\n');
    std::fflush(stdout);
}

// Runs one test; false when the ones after it are not to run.
bool runOne(int test, int count, const Limits& limits, rlim_t stack, scmp_filter_ctx filter,
            char** program) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        tell("fault pipe: %s", std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        tell("fault fork: %s", std::strerror(errno));
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0) {
        close(report[0]);
        runTest(test, count, limits, stack, filter, report[1], program);
    }
    close(report[1]);
    int status = 0;
    const bool ended = waitFor(child, limits.wallMs, status);
    endEverythingElse();
    const int failed = childFailure(report[0]);
    close(report[0]);
    if (failed != 0) {
        tell("fault start: %s", std::strerror(failed));
        return false;
    }
    if (!ended) {
        tell("timeout");
        return false;
    }
    if (WIFSIGNALED(status)) {
        tell("signal %d", WTERMSIG(status));
        return WTERMSIG(status) != SIGKILL && WTERMSIG(status) != SIGXCPU;
    }
    tell("exit %d", WEXITSTATUS(status));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Not dumpable: a run cannot reach the runner's memory, descriptors or
    // status channel through /proc or ptrace.
    prctl(PR_SET_DUMPABLE, 0);
    const int count = argc > 6 ? static_cast<int>(std::strtol(argv[6], nullptr, 10)) : 0;
    if (count < 1 || argc < kArgumentsBeforeStacks + count + 1) {
        std::fputs(
            "usage: dulem-runner WALL_MS CPU_S MEMORY OUTPUT PROCESSES COUNT STACK... "
            "PROGRAM [ARGUMENTS...]\n",
            stderr);
        return 2;
    }
    // Whatever else the runner was handed (bubblewrap's own descriptors) is
    // no run's to see.
    syscall(SYS_close_range, kFirstStream + kStreamsPerTest * count, ~0U, 0);
    const Limits limits{std::strtol(argv[1], nullptr, 10), std::strtoul(argv[2], nullptr, 10),
                        std::strtoul(argv[3], nullptr, 10), std::strtoul(argv[4], nullptr, 10),
                        std::strtoul(argv[5], nullptr, 10)};
    char** program = argv + kArgumentsBeforeStacks + count;
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childEnded, nullptr);
    scmp_filter_ctx filter = makeFilter();
    int test = 0;
    if (getpid() != 1) {
        tell("fault the runner is not the sandbox's first process");
        ++test;
    } else if (filter == nullptr) {
        tell("fault seccomp: %s", std::strerror(errno));
        ++test;
    } else {
        while (test < count) {
            const rlim_t stack = std::strtoul(argv[kArgumentsBeforeStacks + test], nullptr, 10);
            if (!runOne(test++, count, limits, stack, filter, program)) {
                break;
            }
        }
    }
    for (; test < count; ++test) {
        tell("skip");
    }
    seccomp_release(filter);
    return 0;
}
