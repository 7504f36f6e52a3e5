// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables.h"

#include <thread>

namespace app {

// The lesson's tables, read on a thread of their own while the toolkit
// connects to the display and finds its fonts: neither waits for the other,
// and the first window comes sooner wherever there is a second core.
class ContentReading {
  public:
    ContentReading();
    ~ContentReading();
    ContentReading(const ContentReading&) = delete;
    ContentReading& operator=(const ContentReading&) = delete;

    // The tables once they are read; waits for the reading the first time.
    model::Tables& tables();

  private:
    model::Tables m_tables;
    std::thread m_reading;
};

}  // namespace app
