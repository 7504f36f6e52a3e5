// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson_fixture.h"
#include "lesson_settings.h"

#include <QFile>

#include <algorithm>
#include <vector>

// The shipped lesson started beside a configuration file written by the test.
class ConfigFixture : public LessonFixture {
  protected:
    // Every switch on except those named; 20 tasks, the first 15 listed.
    static QByteArray configWithSwitchesOff(const std::vector<int>& off,
                                            const QString& identity = QStringLiteral("KRAG4")) {
        config_tool::LessonSettings settings;
        settings.identity = identity;
        settings.version = 96;
        settings.date = 20091028;
        for (int k = 1; k <= config_tool::kSwitchCount; ++k) {
            settings.switches[k - 1] = std::find(off.begin(), off.end(), k) == off.end();
        }
        settings.taskCount = 20;
        settings.listedTasks = 15;
        settings.tasks.assign(config_tool::kMaxTasks, {1, 5, 60});
        settings.readingRates.assign(config_tool::kMaxPoints, 5);
        return config_tool::configBytes(settings);
    }

    // Into the scratch directory, which is the current one.
    static void writeConfig(const QByteArray& bytes) {
        QFile file(QStringLiteral("KRAG4.DLM"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
};
