// SPDX-License-Identifier: GPL-3.0-or-later
#include "end_requests.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>

namespace platform {

namespace {

// The constructor installs onEndSignal for each of these signals, and the destructor puts back the
// default action for the same set.
constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGHUP, SIGINT};

// [0] is read by the loop, [1] written by the handler.
int s_pipe[2] = {-1, -1};

// The handler only writes to the socket. It saves errno and restores it, so a failed write cannot
// change errno under the code the signal interrupted.
extern "C" void onEndSignal(int signal) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds a request; dropping this one loses nothing.
    [[maybe_unused]] const ssize_t n = ::write(s_pipe[1], &number, 1);
    errno = savedErrno;
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes a system call interrupted by one of these signals resume instead of failing
    // with EINTR. The empty mask blocks no other signal while the handler runs.
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

EndRequests::EndRequests(std::function<void(int)> onRequest) : m_onRequest(std::move(onRequest)) {
    // The non-blocking ends let the handler never block on a full socket and let readRequests stop
    // when it is empty. If socketpair fails, no handler is installed and the signals keep their
    // default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, s_pipe) != 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(s_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { readRequests(); });
    for (const int signal : kEndSignals) {
        setHandler(signal, onEndSignal);
    }
}

EndRequests::~EndRequests() {
    for (const int signal : kEndSignals) {
        setHandler(signal, SIG_DFL);
    }
    // The handlers are reset first, so a late signal finds the default action and not a closed
    // socket. The notifier goes before its descriptor is closed.
    m_notifier.reset();
    for (int& fd : s_pipe) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

void EndRequests::readRequests() {
    unsigned char number = 0;
    // Drains every byte waiting, so two signals that arrive before one wake-up give two calls. The
    // non-blocking read returns -1 once the socket is empty, which ends the loop.
    while (::read(s_pipe[0], &number, 1) == 1) {
        if (m_onRequest) {
            m_onRequest(number);
        }
    }
}

void reportFileSizeLimitAsError() {
    // With SIGXFSZ ignored, a write past the limit returns an error (EFBIG) that the writer sees.
    setHandler(SIGXFSZ, SIG_IGN);
}

}  // namespace platform
