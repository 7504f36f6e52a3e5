// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

namespace config_tool {

// The switch table and other built-in texts are UTF-8 views.
inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "7:30" for 450 s, as the lesson's clock, the check and the setup window
// show times; minutes are not folded into hours, the lesson counts in minutes.
inline QString durationText(int seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace config_tool
