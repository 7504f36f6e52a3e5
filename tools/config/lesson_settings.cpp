// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_settings.h"

#include <algorithm>

namespace config_tool {

namespace {

using files::ConfigRecord;
using files::ConfigRecordId;

// Positions past the last non-zero value of any of the records.
int usedLength(std::initializer_list<const ConfigRecord*> records) {
    int length = 0;
    for (const ConfigRecord* r : records) {
        for (int i = 0; i < files::config_layout::kValueCount; ++i) {
            if (r->Values[i] != 0) {
                length = std::max(length, i + 1);
            }
        }
    }
    return length;
}

}  // namespace

// Every record starts from files::ConfigRecords' own defaults, and only the fields set below carry
// the settings, so settingsFromConfig reads the same records and fields back.
QByteArray configBytes(const LessonSettings& settings) {
    files::ConfigRecords records;
    ConfigRecord& switches = records[ConfigRecordId::Switches];
    ConfigRecord& levels = records[ConfigRecordId::Levels];
    ConfigRecord& hints = records[ConfigRecordId::HintTimes];
    ConfigRecord& countdowns = records[ConfigRecordId::Countdowns];
    ConfigRecord& rates = records[ConfigRecordId::ReadingRates];
    // Each switch is stored as 1 or 0 in its own value slot, and settingsFromConfig reads back
    // only the low bit.
    for (int k = 0; k < kSwitchCount; ++k) {
        switches.Values[k] = settings.switches[k] ? 1 : 0;
    }
    // The header Number of each record holds one scalar setting: switches hold the task count,
    // levels the listed tasks, hint times the version and countdowns the date.
    switches.Number = settings.taskCount;
    levels.Number = settings.listedTasks;
    hints.Number = settings.version;
    countdowns.Number = settings.date;
    // Tasks and rates past kMaxTasks or kMaxPoints are left out, so the loops never index beyond a
    // record's value slots.
    const int tasks = std::min<int>(static_cast<int>(settings.tasks.size()), kMaxTasks);
    for (int i = 0; i < tasks; ++i) {
        levels.Values[i] = settings.tasks[i].level;
        hints.Values[i] = settings.tasks[i].hintSeconds;
        countdowns.Values[i] = settings.tasks[i].countdownSeconds;
    }
    const int points = std::min<int>(static_cast<int>(settings.readingRates.size()), kMaxPoints);
    std::copy_n(settings.readingRates.begin(), points, rates.Values.begin());
    // The identity text is scrambled into the countdowns record, and DescrambleRecordText reads it
    // back from that same record.
    files::ScrambleRecordText(settings.identity, countdowns);
    return records.toBytes();
}

LessonSettings settingsFromConfig(QByteArrayView bytes) {
    const files::ConfigRecords records(bytes);
    const ConfigRecord& switches = records[ConfigRecordId::Switches];
    const ConfigRecord& levels = records[ConfigRecordId::Levels];
    const ConfigRecord& hints = records[ConfigRecordId::HintTimes];
    const ConfigRecord& countdowns = records[ConfigRecordId::Countdowns];
    const ConfigRecord& rates = records[ConfigRecordId::ReadingRates];
    LessonSettings s;
    for (int k = 0; k < kSwitchCount; ++k) {
        // Only the low bit counts, so any odd stored value reads as on.
        s.switches[k] = (switches.Values[k] & 1) != 0;
    }
    s.taskCount = switches.Number;
    s.listedTasks = levels.Number;
    s.version = hints.Number;
    s.date = countdowns.Number;
    s.identity = files::DescrambleRecordText(countdowns);

    // The task list runs to whichever is further: the stored count clamped to 0..kMaxTasks, or the
    // last slot holding a value in any per-task record. For example, a count of 3 with a hint in
    // the fifth slot gives 5 tasks, and a count of -2 with empty records gives none.
    const int tasks = std::max(std::clamp<int>(s.taskCount, 0, kMaxTasks),
                               usedLength({&levels, &hints, &countdowns}));
    for (int i = 0; i < tasks; ++i) {
        s.tasks.push_back({levels.Values[i], hints.Values[i], countdowns.Values[i]});
    }
    // Rates stop at the last non-zero one, so trailing zero rates do not come back; a 0 between
    // non-zero rates is kept.
    const int points = usedLength({&rates});
    s.readingRates.assign(rates.Values.begin(), rates.Values.begin() + points);
    return s;
}

}  // namespace config_tool
