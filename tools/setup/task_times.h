// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#include "tool_text.h"

namespace setup {

// A time the teacher typed, in real seconds, as the file can store it: the
// file holds 16-bit seconds that the lesson multiplies by the task's level
// multiplier (1, 10 or 1000).
struct StoredTime {
    qint16 seconds = 0;    // what the file holds
    int realSeconds = 0;   // what the lesson gives: seconds × multiplier
    bool rounded = false;  // realSeconds differs from what was typed
    bool fits = true;      // false: beyond what the file can hold, nothing stored
};

int levelMultiplier(int level);
StoredTime storedTime(int typedSeconds, int level);
// The longest time a task of the level can have.
int longestSeconds(int level);

using config_tool::durationText;
// Reads "7:30", "7" (minutes) or "0:45"; nothing for anything else: "7:5"
// could mean 7:05 or 7:50, so seconds take two digits.
std::optional<int> parseDuration(const QString& text);

}  // namespace setup
