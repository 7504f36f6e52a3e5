// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "window.h"
#include "window_host.h"

#include <memory>
#include <vector>

namespace controls {

// The one lifetime rule of secondary windows: a window is created when first
// opened and destroyed after the handler that closed it has returned, never
// inside its own callback. A closed window is hidden at once and handed to
// the host's deferred jobs; opening again meanwhile creates a fresh one.
template <typename T>
class WindowSlot {
  public:
    // Without a host, closed windows wait until the slot goes away.
    explicit WindowSlot(WindowHost* host) : m_host(host) {}

    // The open window, or null.
    T* get() const { return m_open.get(); }

    // The open window; when none is open, `create()` makes it (and loads it).
    // Its own close (by the frame or from its handlers) closes the slot; a
    // window already closed that reports a close again closes nothing.
    template <typename Create>
    T& open(Create create) {
        if (!m_open) {
            m_open = create();
            m_open->onClosed = [this, window = m_open.get()] {
                if (get() == window) {
                    close();
                }
            };
        }
        return *m_open;
    }

    // Closes the open window, if any.
    void close() {
        if (!m_open) {
            return;
        }
        m_open->hide();
        m_closed->push_back(std::move(m_open));
        if (m_host) {
            m_host->later([closed = std::weak_ptr<Closed>(m_closed)] {
                if (const std::shared_ptr<Closed> windows = closed.lock()) {
                    windows->clear();
                }
            });
        }
    }

  private:
    using Closed = std::vector<std::unique_ptr<T>>;

    WindowHost* m_host;
    std::unique_ptr<T> m_open;
    // Shared with the deferred jobs only weakly: a job that runs after the
    // slot has gone finds nothing to destroy.
    std::shared_ptr<Closed> m_closed = std::make_shared<Closed>();
};

}  // namespace controls
