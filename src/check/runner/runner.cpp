// SPDX-License-Identifier: GPL-3.0-or-later
// dulem-runner WALL_MS COUNT PROGRAM [ARGUMENTS...]
//
// Runs an answer's program once for each of its tests, inside the sandbox
// that dulem-results starts once per answer. Test i reads from descriptor
// 3 + 3i and writes to 4 + 3i and 5 + 3i; each run sees those three as its
// standard streams and no other. On standard output the runner tells how each
// run ended: "exit CODE", "signal NUMBER" or "timeout", one line a test. It
// stops after a run that ran out of time, which the next would only repeat.
#include <sys/prctl.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr int kFirstStream = 3;
constexpr int kStreamsPerTest = 3;

[[noreturn]] void runTest(int test, int count, char** program) {
    const int first = kFirstStream + kStreamsPerTest * test;
    for (int stream = 0; stream < kStreamsPerTest; ++stream) {
        if (dup2(first + stream, stream) < 0) {
            _exit(127);
        }
    }
    // The other tests' streams are not this run's to see.
    for (int fd = kFirstStream; fd < kFirstStream + kStreamsPerTest * count; ++fd) {
        close(fd);
    }
    setpgid(0, 0);
    execv(program[0], program);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: dulem-runner WALL_MS COUNT PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    // Not dumpable: a run cannot reach the runner's descriptors, which hold
    // the other tests' streams, through /proc or ptrace.
    prctl(PR_SET_DUMPABLE, 0);
    const long wallMs = std::strtol(argv[1], nullptr, 10);
    const int count = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    sigset_t childEnded;
    sigemptyset(&childEnded);
    sigaddset(&childEnded, SIGCHLD);
    sigprocmask(SIG_BLOCK, &childEnded, nullptr);
    for (int test = 0; test < count; ++test) {
        const pid_t child = fork();
        if (child < 0) {
            return 1;
        }
        if (child == 0) {
            sigprocmask(SIG_UNBLOCK, &childEnded, nullptr);
            runTest(test, count, argv + 3);
        }
        int status = 0;
        const bool ended = waitFor(child, wallMs, status);
        if (!ended) {
            kill(-child, SIGKILL);
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        // Whatever the run left behind dies with it: every other process here
        // is the answer's.
        kill(-1, SIGKILL);
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        if (!ended) {
            std::printf("timeout\n");
        } else if (WIFSIGNALED(status)) {
            std::printf("signal %d\n", WTERMSIG(status));
        } else {
            std::printf("exit %d\n", WEXITSTATUS(status));
        }
        std::fflush(stdout);
        const bool outOfTime =
            !ended ||
            (WIFSIGNALED(status) && (WTERMSIG(status) == SIGKILL || WTERMSIG(status) == SIGXCPU));
        if (outOfTime) {
            break;
        }
    }
    return 0;
}
