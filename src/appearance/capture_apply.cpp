// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture_apply.h"

#include "appearance_table.h"

#include <vector>

namespace appearance {

namespace {

// The text fields of the tasks screen that follow the settings; the hidden
// sixth field does not.
std::vector<controls::Control*> tasksTextFields(tasks::Dulem_n& tasks) {
    // Takes Text_Un from index 0 up to kHighlightedFields, so fields past that count keep their
    // own colours and font.
    std::vector<controls::Control*> fields;
    for (int i = 0; i < tasks::Dulem_n::kHighlightedFields; ++i) {
        fields.push_back(&tasks.Text_Un[i]);
    }
    return fields;
}

// The lesson screen's theme and content fields and its plan list; the hidden
// third field does not follow the settings.
std::vector<controls::Control*> lessonTexts(lesson::Dulem& lesson) {
    // Order matches Text_U indices 0 and 1, then the plan list; index 2 is left out on purpose.
    return {&lesson.Text_U[0], &lesson.Text_U[1], &lesson.List_Ur_0};
}

}  // namespace

// The tasks screen is bound by reference, while the focus window is passed as a pointer that
// applyColours checks before each use.
Screens screensOf(lesson::Dulem& lessonScreen) {
    return {lessonScreen, lessonScreen.tasksScreen(), lessonScreen.focusWindow()};
}

void captureLook(model::List& table, const lesson::Dulem& lessonScreen) {
    // The theme field is the sample for the face, size, text colour and field background, because
    // applyFont and applyColours give every lesson text the same values.
    const controls::TextField& theme = lessonScreen.Text_U[0];
    table.setEntry(kFontFaceEntry, theme.font().face);
    table.setEntry(kFontSizeEntry, fontSizeText(theme.font().size));
    // colourEntry(t) is 4*t+3: form background at 3, field background at 7, text at 11, button at
    // 15. The component entries after each one are not written here.
    table.setEntry(colourEntry(kFormBackTarget), colourText(lessonScreen.backColor()));
    table.setEntry(colourEntry(kTextColourTarget), colourText(theme.foreColor()));
    table.setEntry(colourEntry(kFieldBackTarget), colourText(theme.backColor()));
    // Label_U[3] stands for the button colour; applyColours paints Label_U[0] and Label_U[3]
    // alike.
    table.setEntry(colourEntry(kButtonTarget), colourText(lessonScreen.Label_U[3].backColor()));
}

void applyColours(const model::List& table, const Screens& screens) {
    // All four colours are read first, so every control below gets values from the same table
    // state.
    const controls::Color form = colourAt(table, colourEntry(kFormBackTarget));
    const controls::Color fieldBack = colourAt(table, colourEntry(kFieldBackTarget));
    const controls::Color text = colourAt(table, colourEntry(kTextColourTarget));
    const controls::Color button = colourAt(table, colourEntry(kButtonTarget));
    lesson::Dulem& lesson = screens.lesson;

    lesson.setBackColor(form);
    screens.tasks.setBackColor(form);
    if (screens.focus) {
        screens.focus->setBackColor(form);
    }
    // These labels and both pictures take the form colour so they blend into the window behind
    // them.
    lesson.Label_U[1].setBackColor(form);
    lesson.Label_U[2].setBackColor(form);
    lesson.Picture_Ur_0.setBackColor(form);
    screens.tasks.Picture_Un_0.setBackColor(form);

    lesson.Label_U[0].setBackColor(button);
    lesson.Label_U[3].setBackColor(button);

    // Background passes run lesson, focus, then tasks; the foreground passes below repeat that
    // order.
    for (controls::Control* c : lessonTexts(lesson)) {
        c->setBackColor(fieldBack);
    }
    if (screens.focus) {
        screens.focus->Obsho_Pole.setBackColor(fieldBack);
    }
    for (controls::Control* c : tasksTextFields(screens.tasks)) {
        c->setBackColor(fieldBack);
    }

    for (controls::Control* c : lessonTexts(lesson)) {
        c->setForeColor(text);
    }
    if (screens.focus) {
        screens.focus->Obsho_Pole.setForeColor(text);
    }
    for (controls::Control* c : tasksTextFields(screens.tasks)) {
        c->setForeColor(text);
    }
}

// Face and size are read once for both screens. The focus window's field is not given the font
// here.
void applyFont(const model::List& table, const Screens& screens) {
    const std::vector<controls::Control*> lesson = lessonTexts(screens.lesson);
    const std::vector<controls::Control*> tasks = tasksTextFields(screens.tasks);
    const QString face = table.entry(kFontFaceEntry);
    const double size = fontSizeAt(table);
    // Looping over pointers to both vectors visits every field without copying the lists.
    for (const auto* fields : {&lesson, &tasks}) {
        for (controls::Control* c : *fields) {
            c->setFontName(face);
        }
    }
    for (const auto* fields : {&lesson, &tasks}) {
        for (controls::Control* c : *fields) {
            c->setFontSize(size);
        }
    }
}

}  // namespace appearance
