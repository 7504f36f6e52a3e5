// SPDX-License-Identifier: GPL-3.0-or-later
#include "appearance_fixture.h"
#include "qt_print.h"

namespace {

using controls::systemColor;

// Opening the editor copies the lesson screen's face, size and colours into the settings list.
// Target t's colour sits at entry 3 + 4t, and the red, green and blue components follow it.
// Entries 3, 7, 11 and 15 therefore hold the four captured references.
TEST_F(AppearanceTest, UntouchedLessonScreenCapturesSystemColoursAndTheEditorDerivesComponents) {
    appearance::Cwiat& editor = openEditor();

    EXPECT_EQ(entry(1), QStringLiteral("Times New Roman"));
    EXPECT_EQ(entry(2), QStringLiteral("12"));
    EXPECT_EQ(entry(3), QStringLiteral("-2147483633"));
    EXPECT_EQ(entry(7), QStringLiteral("-2147483643"));
    EXPECT_EQ(entry(11), QStringLiteral("-2147483640"));
    EXPECT_EQ(entry(15), QStringLiteral("-2147483633"));
    // Only the low three bytes of a system colour reference count.
    EXPECT_EQ((QStringList{entry(12), entry(13), entry(14)}),
              (QStringList{QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ((QStringList{entry(4), entry(5), entry(6)}),
              (QStringList{QStringLiteral("15"), QStringLiteral("0"), QStringLiteral("0")}));
    // Slider 0 starts on target 0's red component.
    EXPECT_EQ(editor.Slider1[0].value(), 15);

    // Until the first target choice or slider move the labels keep their captions.
    EXPECT_EQ(editor.Label_ST[0].caption(), QStringLiteral("R"));
    EXPECT_EQ(editor.Label_Cv[3].caption(), QStringLiteral("Цвят"));
    EXPECT_TRUE(editor.Option1[0].isChecked());
    EXPECT_EQ(editor.Option1[2].backColor(), systemColor(8));
    EXPECT_EQ(editor.Text_Cv_0.foreColor(), systemColor(8));
    EXPECT_EQ(editor.Text_Cv_0.backColor(), systemColor(5));
    EXPECT_EQ(editor.picColor.backColor(), systemColor(15));
    EXPECT_EQ(editor.List_font_0.text(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(editor.List_font_1.text(), QStringLiteral("12"));
    // The working target and colour stay at zero until the user chooses or moves something.
    EXPECT_EQ(editor.TargetIndex, 0);
    EXPECT_EQ(editor.CurrentColour, 0);
}

// Choosing target 2 loads its components (red 8, green 0, blue 0) into the sliders. The preview
// and the option are painted with the plain RGB value 8, not the reference, while the settings
// entry keeps the reference.
TEST_F(AppearanceTest, SystemTextColourKeepsItsEntryUntilASliderMovesWithItsTarget) {
    appearance::Cwiat& editor = openEditor();

    chooseTarget(editor, 2);
    EXPECT_EQ(editor.Slider1[0].value(), 8);
    EXPECT_EQ(editor.Text_Cv_0.foreColor(), 8);
    EXPECT_EQ(editor.Option1[2].backColor(), 8);
    EXPECT_TRUE(editor.Option1[2].isChecked());
    EXPECT_FALSE(editor.Option1[0].isChecked());
    EXPECT_EQ(entry(11), QStringLiteral("-2147483640"));

    moveSlider(editor, 0, 9);
    // A slider move replaces the reference with the composed value: 9 + 0·256 + 0·65536 = 9.
    EXPECT_EQ(entry(11), QStringLiteral("9"));
    EXPECT_EQ(entry(12), QStringLiteral("9"));
}

TEST_F(AppearanceTest, TargetChoiceWritesNothingAndASliderMoveWritesExactlyTwoEntries) {
    appearance::Cwiat& editor = openEditor();
    const QStringList opened = settings().entries();

    // Target choices in any order leave every entry untouched.
    for (int t : {3, 1, 2, 0}) {
        chooseTarget(editor, t);
        EXPECT_EQ(settings().entries(), opened) << "target " << t;
    }

    chooseTarget(editor, 3);
    moveSlider(editor, 1, 50);
    QStringList expected = opened;
    // Entry 17 is target 3's green component, its base 15 plus 2.
    expected[17] = QStringLiteral("50");
    expected[15] = QStringLiteral("12815");  // 15 + 50 * 256: red 15 from the system colour
    EXPECT_EQ(settings().entries(), expected);
}

// Each case sets one target's components through the sliders. The colour entry is red + green·256
// + blue·65536; for example 7 + 0 + 128·65536 = 8388615. The caption shows that value in decimal
// and then in hex after /H.
TEST_F(AppearanceTest, SlidersComposeTheColourAndTheCodeLabelShowsItInDecimalAndHex) {
    struct Case {
        int target;
        int red, green, blue;
        const char* colourEntry;
        const char* caption;
    };
    const Case cases[] = {
        {1, 0, 128, 0, "32768", "Цвят в 10/16-тичен код = 32768 /H8000"},
        {0, 255, 255, 255, "16777215", "Цвят в 10/16-тичен код = 16777215 /HFFFFFF"},
        {3, 0, 0, 0, "0", "Цвят в 10/16-тичен код = 0 /H0"},
        {2, 7, 0, 128, "8388615", "Цвят в 10/16-тичен код = 8388615 /H800007"},
    };
    appearance::Cwiat& editor = openEditor();
    // All cases share one editor, so each target ends with its own case's colour; the checks after
    // the loop read those.
    for (const Case& c : cases) {
        chooseTarget(editor, c.target);
        moveSlider(editor, 0, c.red);
        moveSlider(editor, 2, c.blue);
        moveSlider(editor, 1, c.green);
        // colourEntry gives a target's base entry; the green component is two entries after it.
        const int base = appearance::colourEntry(c.target);
        EXPECT_EQ(entry(base), QString::fromUtf8(c.colourEntry));
        EXPECT_EQ(entry(base + 2), QString::number(c.green));
        EXPECT_EQ(editor.Label_Cv[3].caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(editor.picColor.backColor(), editor.CurrentColour);
        EXPECT_EQ(editor.Option1[c.target].backColor(), editor.CurrentColour);
        EXPECT_EQ((QStringList{editor.Label_ST[0].caption(), editor.Label_ST[1].caption(),
                               editor.Label_ST[2].caption()}),
                  (QStringList{QString::number(c.red), QString::number(c.green),
                               QString::number(c.blue)}));
    }
    // Form background paints the editor itself; the others paint the preview.
    EXPECT_EQ(editor.backColor(), 16777215);
    // Target 1 (32768) paints the preview's background and target 2 (8388615) its text.
    EXPECT_EQ(editor.Text_Cv_0.backColor(), 32768);
    EXPECT_EQ(editor.Text_Cv_0.foreColor(), 8388615);
}

// The face list selects only an exact, case-sensitive match, so "arial" finds nothing. A size not
// in the list, such as 9.75 or 20, selects nothing too. Without a face match the preview shows
// DejaVu Sans, while entries 1 and 2 still hold what the screen had.
TEST_F(AppearanceTest, StoredSizeAndFaceSelectOnlyAnExactListEntry) {
    struct Case {
        QString face;
        double size;
        QString sizeEntry;
        int faceIndex;
        int sizeIndex;
        QString previewFace;
    };
    const Case cases[] = {
        {QStringLiteral("Arial"), 9, QStringLiteral("9"), 1, 1, QStringLiteral("Arial")},
        {QStringLiteral("Comic"), 9.75, QStringLiteral("9,75"), -1, -1,
         QStringLiteral("DejaVu Sans")},
        {QStringLiteral("arial"), 20, QStringLiteral("20"), -1, -1, QStringLiteral("DejaVu Sans")},
    };
    for (const Case& c : cases) {
        lesson->Text_U[0].setFont({c.face, c.size});
        appearance::Cwiat& editor = openEditor();
        EXPECT_EQ(editor.List_font_0.selectedIndex(), c.faceIndex) << c.face.toStdString();
        EXPECT_EQ(editor.List_font_1.selectedIndex(), c.sizeIndex) << c.size;
        EXPECT_EQ(editor.Text_Cv_0.font(), (controls::Font{c.previewFace, c.size}));
        EXPECT_EQ(entry(1), c.face);
        EXPECT_EQ(entry(2), c.sizeEntry);
        // Cancelling and destroying each editor makes the next opening build a new one from the
        // new font.
        editor.mnu_Otkaz_Click();
        destroyClosedEditors();
    }
}

TEST_F(AppearanceTest, ChoosingASizeOrFaceWritesItAndShowsItInThePreview) {
    lesson->Text_U[0].setFontSize(9.75);
    appearance::Cwiat& editor = openEditor();

    // A list choice writes its entry and restyles the preview at once: size index 4 is 12 and face
    // index 1 is Arial.
    editor.List_font_1.setSelectedIndex(4);
    EXPECT_EQ(entry(2), QStringLiteral("12"));
    EXPECT_EQ(editor.Text_Cv_0.font().size, 12);

    editor.List_font_0.setSelectedIndex(1);
    EXPECT_EQ(entry(1), QStringLiteral("Arial"));
    EXPECT_EQ(editor.Text_Cv_0.font().face, QStringLiteral("Arial"));
}

// Cancel closes the editor and keeps the slider and size edits in the settings list. It restyles
// neither the lesson screen nor the tasks screen.
TEST_F(AppearanceTest, CancelKeepsTheEditsInTheTableButLeavesTheScreensAndDestroysTheEditor) {
    tasks::Dulem_n& tasks = lesson->tasksScreen();
    const controls::Color fieldBefore = tasks.Text_Un[0].backColor();
    appearance::Cwiat& editor = openEditor();
    chooseTarget(editor, 1);
    moveSlider(editor, 2, 200);
    editor.List_font_1.setSelectedIndex(6);
    editor.mnu_Otkaz_Click();

    EXPECT_EQ(launcher.editor(), nullptr);
    // The result is target 1's captured red 5 with blue 200 from slider 2; green stays 0.
    const controls::Color edited = controls::rgbColor(5, 0, 200);  // red 5 from the system colour
    EXPECT_EQ(entry(7), QString::number(edited));
    EXPECT_EQ(entry(10), QStringLiteral("200"));
    // Size index 6 wrote 14, yet the lesson field below keeps 12.
    EXPECT_EQ(entry(2), QStringLiteral("14"));
    EXPECT_EQ(lesson->Text_U[0].backColor(), systemColor(5));
    EXPECT_EQ(tasks.Text_Un[0].backColor(), fieldBefore);
    EXPECT_EQ(lesson->Text_U[0].font().size, 12);
    destroyClosedEditors();

    // The focus window's next load reads the cancelled colours.
    lesson->mnu_Fokus_Click();
    // The focus window exists only after this menu click.
    ASSERT_NE(lesson->focusWindow(), nullptr);
    EXPECT_EQ(lesson->focusWindow()->Obsho_Pole.backColor(), edited);
}

// Closing by the frame leaves the lesson's background as it was. The next opening captures entries
// 3 and 4 again, and a new editor shows the R caption again, so no slider state carried over.
TEST_F(AppearanceTest, ClosingByTheFrameAppliesNothingAndTheNextOpeningStartsAfresh) {
    appearance::Cwiat& editor = openEditor();
    chooseTarget(editor, 0);
    moveSlider(editor, 0, 99);
    editor.userClosed();
    EXPECT_EQ(launcher.editor(), nullptr);
    destroyClosedEditors();
    EXPECT_EQ(lesson->backColor(), systemColor(15));

    appearance::Cwiat& again = openEditor();
    EXPECT_EQ(entry(3), QStringLiteral("-2147483633"));
    EXPECT_EQ(entry(4), QStringLiteral("15"));
    EXPECT_EQ(again.Label_ST[0].caption(), QStringLiteral("R"));
}

TEST_F(AppearanceTest, ReopeningWhileOpenRecapturesAndKeepsTheEditorState) {
    appearance::Cwiat& editor = openEditor();
    chooseTarget(editor, 1);
    moveSlider(editor, 1, 128);
    editor.List_font_0.setSelectedIndex(1);
    editor.List_font_1.setSelectedIndex(0);
    lesson->Text_U[0].setFontSize(9.75);

    appearance::Cwiat& same = openEditor();
    // Opening again returns the same editor object rather than a new one.
    EXPECT_EQ(&same, &editor);
    EXPECT_TRUE(same.isVisible());
    // The six entries come from the screen again; the rest keeps its state.
    EXPECT_EQ(entry(7), QStringLiteral("-2147483643"));
    EXPECT_EQ(entry(1), QStringLiteral("Times New Roman"));
    // The capture picks up the size set after the first opening, written with a decimal comma.
    EXPECT_EQ(entry(2), QStringLiteral("9,75"));
    // Entry 9, target 1's green component, keeps the slider value.
    EXPECT_EQ(entry(9), QStringLiteral("128"));
    EXPECT_EQ(same.TargetIndex, 1);
    EXPECT_EQ(same.Slider1[1].value(), 128);
    // The preview keeps the face and size chosen through the lists; size index 0 is 8.
    EXPECT_EQ(same.Text_Cv_0.font(), (controls::Font{QStringLiteral("Arial"), 8}));

    // Save: the re-captured colour and size, the face the preview shows.
    same.mnu_zapis_Click();
    EXPECT_EQ(lesson->Text_U[1].backColor(), systemColor(5));
    EXPECT_EQ(lesson->Text_U[1].font(), (controls::Font{QStringLiteral("Arial"), 9.75}));
    // Entry 1 held Times New Roman after the capture; saving writes the preview's face.
    EXPECT_EQ(entry(1), QStringLiteral("Arial"));
}

}  // namespace
