// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_reader.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace config_tool {

// The minutes a class spends in the lesson as set up: every plan point's
// countdown while the plan is open, and every task listed at start.
struct LessonMinutes {
    double plan = 0;
    double listedTasks = 0;
    double total() const { return plan + listedTasks; }
};

// What the lesson makes of a configuration file's bytes, told for a teacher.
struct ConfigCheck {
    files::ConfigReading reading;
    QString summary;        // what the lesson opens and how long things take
    QStringList warnings;   // things that work against the teacher's intent
    QString fileName;       // the name the lesson looks for
    LessonMinutes minutes;  // when accepted

    bool accepted() const { return reading.verdict == files::ConfigVerdict::Accepted; }
    // The sentence that says why the lesson refuses the file; empty when accepted.
    QString refusal() const;
};

// Reads the bytes as the lesson would, into the shipped lesson.
ConfigCheck checkConfig(QByteArrayView bytes);

// Warnings about where a configuration file lies: a name the lesson does not
// look for, a folder where the lesson can save nothing.
QStringList placeWarnings(const QString& lessonFile, const QString& expectedName);

// Why nothing can be saved in the folder; empty when the lesson can save there.
QString unsaveableFolderReason(const QString& folder);

}  // namespace config_tool
