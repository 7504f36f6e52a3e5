// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "result.h"

#include <QString>

namespace setup {

// The lesson folder the launcher uses: DULEM_LESSON_DIR, or ~/Дулем.
QString lessonFolder();

// A new folder under the user's cache for one trial of the lesson, or why
// none could be made. Trials older than two weeks are removed first; a trial
// writes its answers there, so none is removed while it may still be read.
struct TrialFolder {
    files::Result result;
    QString path;
};
TrialFolder newTrialFolder();

// The teacher's guide and the lines of its chapter that starts with heading;
// empty when the guide is not installed.
struct GuideChapter {
    QString file;
    QString markdown;
};
GuideChapter guideChapter(const QString& heading);

}  // namespace setup
