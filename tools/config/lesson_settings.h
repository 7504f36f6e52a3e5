// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

namespace config_tool {

inline constexpr int kSwitchCount = files::config_layout::kValueCount;
// One value of each per-task and per-point record field.
inline constexpr int kMaxTasks = files::config_layout::kValueCount;
inline constexpr int kMaxPoints = files::config_layout::kValueCount;

struct TaskSettings {
    qint16 level = 1;
    qint16 hintSeconds = 0;
    qint16 countdownSeconds = 0;
    bool operator==(const TaskSettings&) const = default;
};

// What a configuration file says, in the teacher's terms.
struct LessonSettings {
    QString identity;
    qint32 version = 0;  // times 100
    qint32 date = 0;
    std::array<bool, kSwitchCount> switches{};  // switch k at k - 1
    qint32 taskCount = 0;
    qint32 listedTasks = 0;
    std::vector<TaskSettings> tasks;   // at most kMaxTasks
    std::vector<qint16> readingRates;  // hundredths of a second per character
    bool operator==(const LessonSettings&) const = default;
};

// The file's 600 bytes. The identity must already be known to fit the
// record (the settings parser checks it).
QByteArray configBytes(const LessonSettings& settings);

// The settings a file's bytes hold. Tasks are shown up to the task count or
// the last task with a value, whichever is further; rates up to the last
// that is not 0.
LessonSettings settingsFromConfig(QByteArrayView bytes);

}  // namespace config_tool
