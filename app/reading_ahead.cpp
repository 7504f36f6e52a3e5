// SPDX-License-Identifier: GPL-3.0-or-later
#include "reading_ahead.h"

#include "content_loader.h"
#include "font_configuration.h"

#include <system_error>

namespace app {

ReadingAhead::ReadingAhead() {
    try {
        m_reading = std::thread(&ReadingAhead::read, this);
    } catch (const std::system_error&) {
        read();  // no thread to be had: read here and now
    }
}

ReadingAhead::~ReadingAhead() {
    if (m_reading.joinable()) {
        m_reading.join();
    }
}

model::Tables& ReadingAhead::tables() {
    m_tablesReady.wait();
    return m_tables;
}

void ReadingAhead::read() {
    model::ContentLoader().load(m_tables);
    // The start-up sequence measures every point's text for its reading
    // time: read here, they are ready for it.
    const model::TextFamily& points = m_tables.ofDulem_Dis.Podtochki;
    for (int k = 0; k < points.size(); ++k) {
        points(k).value();
    }
    // The term list is sorted as the lesson starts; the collator's rules
    // take long to load.
    model::prepareBulgarianOrder();
    m_tablesRead.set_value();
    platform::loadFontConfiguration();
}

}  // namespace app
