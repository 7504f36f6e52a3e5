// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace platform {

// Turns the signals that ask the process to end (SIGTERM, SIGHUP, SIGINT)
// into a call on the event loop. The handler only writes the signal's number
// to a pipe, which is all a handler may safely do; the loop reads it and
// calls onRequest, where files may be written. One at a time; the default
// handlers come back when it goes.
class EndRequests {
  public:
    explicit EndRequests(std::function<void(int signal)> onRequest);
    ~EndRequests();
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

  private:
    void readRequests();

    std::function<void(int)> m_onRequest;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// A write past a file-size limit fails with an error the writer reports,
// instead of a signal that ends the process with the answers unsaved.
void reportFileSizeLimitAsError();

}  // namespace platform
