// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <thread>

namespace bench {

// Keeps another core busy with a spinning thread for its lifetime (when
// asked to), as a machine running something else beside the lesson.
class BusyCore {
  public:
    explicit BusyCore(bool busy) : m_spinning(busy), m_spinner([this] { spin(); }) {}
    ~BusyCore() {
        m_spinning = false;
        m_spinner.join();
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

  private:
    void spin() {
        volatile unsigned long long sink = 0;
        while (m_spinning.load(std::memory_order_relaxed)) {
            sink = sink + 1;
        }
    }

    std::atomic<bool> m_spinning;
    std::thread m_spinner;
};

}  // namespace bench
