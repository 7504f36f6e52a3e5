// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson_settings.h"

#include <QString>

#include <optional>

namespace config_tool {

// The comment on switch k's line: what the value set does (a free switch has
// only "не се използва").
QString switchComment(int k, bool on);

// A TOML basic string holding text.
QString tomlString(const QString& text);

// A task's line in the settings' task list, with its number as the comment.
QString taskLine(int index, const TaskSettings& task);

// The settings as TOML with a short Bulgarian comment on every entry.
QString settingsText(const LessonSettings& settings);

struct SettingsError {
    int line = 0;  // 0 when the error belongs to no line
    QString message;
};

struct ParsedSettings {
    std::optional<LessonSettings> settings;
    SettingsError error;  // when there are no settings
};

// Reads and checks settings text; the first fault ends the reading.
ParsedSettings parseSettings(const QString& text);

}  // namespace config_tool
