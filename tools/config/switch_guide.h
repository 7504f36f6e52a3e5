// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_tool.h"

#include <QString>

#include <optional>

namespace config_tool {

// The guide's section between these lines is made from the switch table.
inline const QString kSwitchGuideBegin =
    QStringLiteral("<!-- ключове: начало; пише се с dulem-config switch-guide -->");
inline const QString kSwitchGuideEnd = QStringLiteral("<!-- ключове: край -->");

// The switch table as Markdown, for the teacher's guide.
QString switchGuideSection();

// The guide text with its switch section replaced; none when the guide has
// no such section.
std::optional<QString> withSwitchGuide(const QString& guide);

// switch-guide <guide.md>: rewrites the guide's switch section in place.
int switchGuideCommand(const Arguments& arguments, ToolOutput& output);

}  // namespace config_tool
