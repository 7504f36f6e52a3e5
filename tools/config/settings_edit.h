// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson_settings.h"

#include <QString>

namespace config_tool {

// The settings written over an earlier settings text: its comments, order and
// layout stay and only the values change, so a teacher's notes survive a
// save. Text that does not read as settings, or that is laid out beyond
// what can be edited in place, gives the fresh text instead.
QString settingsTextKeeping(const QString& earlier, const LessonSettings& settings);

}  // namespace config_tool
