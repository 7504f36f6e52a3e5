// SPDX-License-Identifier: GPL-3.0-or-later
#include "content_reading.h"

#include "content_loader.h"

#include <system_error>

namespace app {

namespace {

void read(model::Tables& tables) {
    model::ContentLoader().load(tables);
    // The term list is sorted as the lesson starts; the collator's rules
    // take long to load and are loaded here, off the window's path.
    model::prepareBulgarianOrder();
}

}  // namespace

ContentReading::ContentReading() {
    try {
        m_reading = std::thread(read, std::ref(m_tables));
    } catch (const std::system_error&) {
        read(m_tables);  // no thread to be had: read here and now
    }
}

ContentReading::~ContentReading() {
    if (m_reading.joinable()) {
        m_reading.join();
    }
}

model::Tables& ContentReading::tables() {
    if (m_reading.joinable()) {
        m_reading.join();
    }
    return m_tables;
}

}  // namespace app
