// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

namespace config_tool {

// The switch table and other built-in texts are UTF-8 views.
inline QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "7,5 мин": minutes as the check and the setup window show them.
inline QString minutesText(double minutes) {
    return QString::number(minutes, 'f', 1).replace(u'.', u',') + QStringLiteral(" мин");
}

}  // namespace config_tool
