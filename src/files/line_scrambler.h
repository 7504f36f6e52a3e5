// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace files {

// The scrambler of the lesson's stored task lines (conditions, hints,
// solutions). The key of character i of a line is kKeyBase + (i mod
// kKeyPeriod), the count restarting with every line. Keys stay below 32, so
// XOR keeps printable text printable and letters in their own block, and no
// tab turns into a line break: a scrambled line is still one line.
constexpr int kKeyBase = 7;
constexpr int kKeyPeriod = 13;
static_assert(kKeyBase > 4 && kKeyBase + kKeyPeriod - 1 < 32);

// Stands first in every scrambled line and is dropped when descrambling.
constexpr QChar kScrambleFiller = u'*';

// The plain form of one stored (scrambled) line. A character without a
// Windows-1251 code counts as "?".
QString descrambleLine(const QString& text);

// The stored form of one plain line, for preparing scrambled content; none
// when the line holds a character that Windows-1251 cannot carry.
std::optional<QString> scrambleLine(const QString& plain);

}  // namespace files
