// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dulem.h"
#include "dulem_n.h"
#include "dulem_zad.h"
#include "table.h"

namespace appearance {

// The windows a save restyles. The focus window exists only while it is
// open; when closed, its next load reads the table itself.
struct Screens {
    lesson::Dulem& lesson;
    tasks::Dulem_n& tasks;
    lesson::Dulem_Zad* focus;
};

Screens screensOf(lesson::Dulem& lessonScreen);

// Copies the lesson screen's current font and colours into the table, each
// colour exactly as the control holds it (system colour references too).
void captureLook(model::List& table, const lesson::Dulem& lessonScreen);

// The colour steps of a save: window and underlay backgrounds, label
// buttons, text-field backgrounds and text colours of the three windows.
void applyColours(const model::List& table, const Screens& screens);
// The font steps of a save: face and size of the lesson texts.
void applyFont(const model::List& table, const Screens& screens);

}  // namespace appearance
