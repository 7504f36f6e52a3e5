// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_settings.h"

#include <algorithm>

namespace config_tool {

namespace {

using files::ConfigRecord;

// The order of the five records; the same index names the same record in configBytes, which writes
// them in this order, and in settingsFromConfig, which reads record k with files::configRecord at
// position k + 1.
enum Record { kSwitchRecord = 0, kLevelRecord, kHintRecord, kCountdownRecord, kRateRecord };

// Positions past the last non-zero value of any of the records.
int usedLength(std::initializer_list<const ConfigRecord*> records) {
    // Result is 0 when every value is zero; with non-zero values at positions 2 and 5 it is 6.
    // Trailing zeros are dropped, while zeros before the last non-zero value still count.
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

QByteArray configBytes(const LessonSettings& settings) {
    // Value-initialised, so every value not set below stays zero, which is what usedLength later
    // reads as unused.
    std::array<ConfigRecord, files::config_layout::kRecordCount> records{};
    for (int k = 0; k < kSwitchCount; ++k) {
        records[kSwitchRecord].Values[k] = settings.switches[k] ? 1 : 0;
    }
    records[kSwitchRecord].Number = settings.taskCount;
    records[kLevelRecord].Number = settings.listedTasks;
    records[kHintRecord].Number = settings.version;
    records[kCountdownRecord].Number = settings.date;
    // Tasks beyond kMaxTasks are dropped without notice, and rates beyond kMaxPoints are dropped
    // the same way.
    const int tasks = std::min<int>(static_cast<int>(settings.tasks.size()), kMaxTasks);
    for (int i = 0; i < tasks; ++i) {
        records[kLevelRecord].Values[i] = settings.tasks[i].level;
        records[kHintRecord].Values[i] = settings.tasks[i].hintSeconds;
        records[kCountdownRecord].Values[i] = settings.tasks[i].countdownSeconds;
    }
    const int points = std::min<int>(static_cast<int>(settings.readingRates.size()), kMaxPoints);
    std::copy_n(settings.readingRates.begin(), points, records[kRateRecord].Values.begin());
    // The identity text goes into the countdown record after its values are set, and
    // settingsFromConfig reads it back from that same record.
    files::scrambleRecordText(settings.identity, records[kCountdownRecord]);

    // Records are concatenated in enum order, which is the order settingsFromConfig expects.
    QByteArray bytes;
    for (const ConfigRecord& r : records) {
        bytes += r.toBytes();
    }
    return bytes;
}

LessonSettings settingsFromConfig(QByteArrayView bytes) {
    std::array<ConfigRecord, files::config_layout::kRecordCount> r{};
    for (int k = 0; k < files::config_layout::kRecordCount; ++k) {
        r[k] = files::configRecord(bytes, k + 1);
    }
    LessonSettings s;
    for (int k = 0; k < kSwitchCount; ++k) {
        // Only the lowest bit counts, so a stored 2 reads as off and a stored 3 reads as on.
        s.switches[k] = (r[kSwitchRecord].Values[k] & 1) != 0;
    }
    s.taskCount = r[kSwitchRecord].Number;
    s.listedTasks = r[kLevelRecord].Number;
    s.version = r[kHintRecord].Number;
    s.date = r[kCountdownRecord].Number;
    s.identity = files::DescrambleRecordText(r[kCountdownRecord]);

    // The larger of taskCount clamped to 0..kMaxTasks and the used length of the three task
    // records, so values past taskCount are kept. For example, taskCount 3 with a hint at position
    // 4 gives 5 tasks.
    const int tasks =
        std::max(std::clamp<int>(s.taskCount, 0, kMaxTasks),
                 usedLength({&r[kLevelRecord], &r[kHintRecord], &r[kCountdownRecord]}));
    for (int i = 0; i < tasks; ++i) {
        s.tasks.push_back(
            {r[kLevelRecord].Values[i], r[kHintRecord].Values[i], r[kCountdownRecord].Values[i]});
    }
    // Rates keep their zeros in the middle but lose the trailing ones.
    const int points = usedLength({&r[kRateRecord]});
    s.readingRates.assign(r[kRateRecord].Values.begin(), r[kRateRecord].Values.begin() + points);
    return s;
}

}  // namespace config_tool
