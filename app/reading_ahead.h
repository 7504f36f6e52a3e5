// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables.h"

#include <future>
#include <thread>

namespace app {

// What the start reads on a thread of its own while the toolkit connects to
// the display: the lesson's content, then the system's font configuration,
// which the toolkit would otherwise load at its first font on the thread
// that draws the first window. Neither thread waits for the other, and the
// first window comes sooner wherever there is a second core.
class ReadingAhead {
  public:
    ReadingAhead();
    ~ReadingAhead();
    ReadingAhead(const ReadingAhead&) = delete;
    ReadingAhead& operator=(const ReadingAhead&) = delete;

    // The tables once they are read; waits for them the first time.
    model::Tables& tables();

  private:
    void read();

    model::Tables m_tables;
    std::promise<void> m_tablesRead;
    std::future<void> m_tablesReady = m_tablesRead.get_future();
    std::thread m_reading;
};

}  // namespace app
