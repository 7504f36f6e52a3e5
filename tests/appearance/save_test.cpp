// SPDX-License-Identifier: GPL-3.0-or-later
#include "appearance_fixture.h"
#include "qt_print.h"

namespace {

using controls::Color;
using controls::Font;
using controls::systemColor;

constexpr Color kNavy = 8388608;  // 0, 0, 128

// Setting target 0 to red 0, green 0, blue 128 gives 128·65536 = 8388608. Saving repaints the
// lesson, the hidden tasks screen, the focus window, Label_U[1] and [2] and both pictures.
// Label_U[0] and [3] keep the system colour, and the editor closes.
TEST_F(AppearanceTest, SavedFormBackgroundRestylesWindowsUnderlaysAndPicturesButNotLabelButtons) {
    lesson->mnu_Fokus_Click();
    lesson::Dulem_Zad* focus = lesson->focusWindow();
    ASSERT_NE(focus, nullptr);
    appearance::Cwiat& editor = openEditor();
    chooseTarget(editor, 0);
    moveSlider(editor, 0, 0);
    moveSlider(editor, 1, 0);
    moveSlider(editor, 2, 128);
    EXPECT_EQ(entry(3), QStringLiteral("8388608"));
    editor.mnu_zapis_Click();

    tasks::Dulem_n& tasks = lesson->tasksScreen();
    EXPECT_FALSE(tasks.isVisible());
    for (const controls::Control* c : std::initializer_list<const controls::Control*>{
             lesson.get(), &tasks, focus, &lesson->Label_U[1], &lesson->Label_U[2],
             &lesson->Picture_Ur_0, &tasks.Picture_Un_0}) {
        EXPECT_EQ(c->backColor(), kNavy) << c->name().toStdString();
    }
    EXPECT_EQ(lesson->Label_U[0].backColor(), systemColor(15));
    EXPECT_EQ(lesson->Label_U[3].backColor(), systemColor(15));
    EXPECT_EQ(launcher.editor(), nullptr);
}

// With nothing changed, saving writes back the captured references. The controls therefore keep
// the system colours rather than resolved RGB values.
TEST_F(AppearanceTest, SaveWithoutChangeReappliesTheCapturedSystemColoursUnchanged) {
    lesson->mnu_Fokus_Click();
    openEditor().mnu_zapis_Click();

    tasks::Dulem_n& tasks = lesson->tasksScreen();
    lesson::Dulem_Zad& focus = *lesson->focusWindow();
    EXPECT_EQ(lesson->backColor(), systemColor(15));
    EXPECT_EQ(focus.backColor(), systemColor(15));
    EXPECT_EQ(lesson->Label_U[1].backColor(), systemColor(15));
    for (const controls::Control* c : std::initializer_list<const controls::Control*>{
             &lesson->Text_U[0], &lesson->Text_U[1], &lesson->List_Ur_0, &focus.Obsho_Pole,
             &tasks.Text_Un[0], &tasks.Text_Un[4]}) {
        EXPECT_EQ(c->backColor(), systemColor(5)) << c->name().toStdString();
        EXPECT_EQ(c->foreColor(), systemColor(8)) << c->name().toStdString();
    }
    EXPECT_EQ(lesson->Text_U[1].font(), (Font{QStringLiteral("Times New Roman"), 12}));
}

// Target 1's background becomes red 5 (captured) with green 200. Target 2's text becomes red 250,
// overwriting its captured red 8. The listed fields take both colours and Arial 14. The focus
// window's field takes the colours but keeps its font. The fields after that keep their design
// font and system background.
TEST_F(AppearanceTest, FieldColoursAndFontReachExactlyTheListedFields) {
    lesson->mnu_Fokus_Click();
    lesson::Dulem_Zad& focus = *lesson->focusWindow();
    const Font focusFont = focus.Obsho_Pole.font();
    tasks::Dulem_n& tasks = lesson->tasksScreen();
    appearance::Cwiat& editor = openEditor();
    chooseTarget(editor, 1);
    moveSlider(editor, 1, 200);
    chooseTarget(editor, 2);
    moveSlider(editor, 0, 250);
    editor.List_font_0.setSelectedIndex(1);
    editor.List_font_1.setSelectedIndex(6);
    editor.mnu_zapis_Click();

    const Font chosen{QStringLiteral("Arial"), 14};
    for (const controls::Control* c : std::initializer_list<const controls::Control*>{
             &lesson->Text_U[0], &lesson->Text_U[1], &lesson->List_Ur_0, &tasks.Text_Un[0],
             &tasks.Text_Un[1], &tasks.Text_Un[2], &tasks.Text_Un[3], &tasks.Text_Un[4]}) {
        EXPECT_EQ(c->font(), chosen) << c->name().toStdString();
        EXPECT_EQ(c->backColor(), controls::rgbColor(5, 200, 0)) << c->name().toStdString();
        EXPECT_EQ(c->foreColor(), controls::rgbColor(250, 0, 0)) << c->name().toStdString();
    }
    EXPECT_EQ(focus.Obsho_Pole.backColor(), controls::rgbColor(5, 200, 0));
    EXPECT_EQ(focus.Obsho_Pole.foreColor(), controls::rgbColor(250, 0, 0));
    EXPECT_EQ(focus.Obsho_Pole.font(), focusFont);
    // A default-constructed font stands for the design-time font these fields start with.
    const Font design;
    for (const controls::Control* c : std::initializer_list<const controls::Control*>{
             &lesson->Text_U[2], &tasks.Text_Un[5], &tasks.List_Un_0, &tasks.List_Un_1}) {
        EXPECT_EQ(c->font(), design) << c->name().toStdString();
        EXPECT_EQ(c->backColor(), systemColor(5)) << c->name().toStdString();
    }
}

// When the stored face cannot be shown, saving writes the face the preview showed. The fractional
// size survives in the decimal-comma format.
TEST_F(AppearanceTest, SaveStoresTheShownFaceOfAMissingFontAndKeepsAFractionalSize) {
    lesson->Text_U[0].setFont({QStringLiteral("Nonexistent Serif"), 9.75});
    openEditor().mnu_zapis_Click();

    EXPECT_EQ(entry(1), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(entry(2), QStringLiteral("9,75"));
    EXPECT_EQ(lesson->Text_U[0].font(), (Font{QStringLiteral("DejaVu Sans"), 9.75}));
    EXPECT_EQ(lesson->tasksScreen().Text_Un[3].font(), (Font{QStringLiteral("DejaVu Sans"), 9.75}));

    // A second round trip leaves the size as it was.
    openEditor().mnu_zapis_Click();
    // Reading back "9,75" in the second round trip does not round the size.
    EXPECT_EQ(lesson->Text_U[1].font().size, 9.75);
}

// Saving with no focus window open goes through. Opening the window afterwards reads the saved
// colour: target 0's captured red 15 with blue 128.
TEST_F(AppearanceTest, AClosedFocusWindowIsSkippedAndLoadsTheSavedColoursWhenOpened) {
    appearance::Cwiat& editor = openEditor();
    chooseTarget(editor, 0);
    moveSlider(editor, 2, 128);
    editor.mnu_zapis_Click();
    destroyClosedEditors();

    lesson->mnu_Fokus_Click();
    EXPECT_EQ(lesson->focusWindow()->backColor(), controls::rgbColor(15, 0, 128));
}

}  // namespace
