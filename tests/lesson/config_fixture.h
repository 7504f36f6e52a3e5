// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_record.h"
#include "lesson_fixture.h"

#include <QFile>

#include <algorithm>
#include <vector>

// The shipped lesson started beside a configuration file written by the test.
class ConfigFixture : public LessonFixture {
  protected:
    // Every switch on except those named; 20 tasks, the first 15 listed.
    static QByteArray configWithSwitchesOff(const std::vector<int>& off,
                                            const QString& identity = QStringLiteral("KRAG4")) {
        std::array<files::ConfigRecord, 6> records{};
        for (int k = 1; k <= 40; ++k) {
            records[0].Values[k - 1] = std::find(off.begin(), off.end(), k) == off.end() ? 1 : 0;
        }
        records[0].Number = 20;
        records[1].Number = 15;
        records[1].Values.fill(1);
        records[2].Values.fill(5);
        records[2].Number = 96;
        records[3].Values.fill(60);
        records[3].Number = 20091028;
        records[4].Values.fill(5);
        EXPECT_TRUE(files::scrambleRecordText(identity, records[3]));
        QByteArray bytes;
        for (const files::ConfigRecord& r : records) {
            bytes += r.toBytes();
        }
        return bytes;
    }

    // Into the scratch directory, which is the current one.
    static void writeConfig(const QByteArray& bytes) {
        QFile file(QStringLiteral("KRAG4.DLM"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};
