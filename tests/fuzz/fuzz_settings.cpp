// SPDX-License-Identifier: GPL-3.0-or-later
// Any text given to the settings reader is either refused with a line inside
// the text or read into settings that the tool writes back and reads again
// unchanged; nothing crashes or hangs.
#include "fuzz_require.h"
#include "lesson_settings.h"
#include "settings_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const config_tool::ParsedSettings parsed = config_tool::parseSettings(text);
    if (!parsed.settings) {
        require(!parsed.error.message.isEmpty());
        require(parsed.error.line >= 1 && parsed.error.line <= text.count(u'\n') + 1);
        return 0;
    }
    const config_tool::ParsedSettings again =
        config_tool::parseSettings(config_tool::settingsText(*parsed.settings));
    require(again.settings.has_value() && *again.settings == *parsed.settings);
    require(config_tool::configBytes(*parsed.settings).size() == files::config_layout::kFileSize);
    return 0;
}
