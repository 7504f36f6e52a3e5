// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

// Runs job in a child process whose files may not grow past `limit` bytes,
// with SIGXFSZ ignored so that a write past the limit fails as it does on a
// full disk. The child's exit code is what job returned; nothing when the
// child did not exit by itself.
inline std::optional<int> exitCodeInChild(const std::function<int()>& job,
                                          rlim_t limit = RLIM_INFINITY) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const struct rlimit bound { limit, limit };
        ::setrlimit(RLIMIT_FSIZE, &bound);
        std::signal(SIGXFSZ, SIG_IGN);
        ::_exit(job());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status);
}
