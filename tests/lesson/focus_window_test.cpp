// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"
#include "lesson_fixture.h"

#include "saved_files.h"
#include "selection_record.h"

namespace {

// Every test in this group has switch 24 set to 1 in both switch lists before start-up.
class FocusWindowTest : public LessonFixture {
  protected:
    void SetUp() override {
        LessonFixture::SetUp();
        setSwitch(24, 1);
    }
    // Opens the window the way a user does, through the focus menu, and returns the window the
    // lesson now holds.
    lesson::Dulem_Zad& openFocus() {
        dulem->mnu_Fokus.userChose();
        EXPECT_NE(dulem->focusWindow(), nullptr);
        return *dulem->focusWindow();
    }
    // A new record is built over the shared tables on each call, so every read sees the values
    // stored at that moment.
    model::SelectionRecord record() { return model::SelectionRecord(tables); }
};

// The stored font size is 12 before the first opening and becomes 10 once the window opens, at
// list position 0. The text of Text_U[1] is copied both into the focus field and into Text_U[2].
TEST_F(FocusWindowTest, FirstOpeningShowsTheContentReadOnlyAtTenPoints) {
    lesson::Dulem& d = startLesson();
    EXPECT_EQ(record().focusFontSize(), 12);
    d.Text_U[1].setText(QStringLiteral("Рекурсивна функция"));
    lesson::Dulem_Zad& z = openFocus();
    EXPECT_EQ(z.caption(), QStringLiteral("Изберете желана стойност за размер на шрифта"));
    EXPECT_EQ(z.Obsho_Pole.text(), QStringLiteral("Рекурсивна функция"));
    EXPECT_EQ(d.Text_U[2].text(), QStringLiteral("Рекурсивна функция"));
    EXPECT_TRUE(z.Obsho_Pole.isReadOnly());
    EXPECT_TRUE(z.isVisible());
    EXPECT_EQ(z.Obsho_Pole.font().size, 10);
    EXPECT_EQ(record().focusFontSize(), 10);
    EXPECT_EQ(record().focusFontPosition(), 0);

    // Opening again while open replaces the text in the same window.
    d.Text_U[1].setText(QStringLiteral("друг текст"));
    // The same address shows that a second opening reuses the window instead of making another.
    EXPECT_EQ(&openFocus(), &z);
    EXPECT_EQ(z.Obsho_Pole.text(), QStringLiteral("друг текст"));
}

// Font list position 7 gives size 24. Both the size and the position are stored in the selection
// record, and a reopened window takes them from there.
TEST_F(FocusWindowTest, ChosenSizeIsRememberedAcrossClosing) {
    startLesson();
    lesson::Dulem_Zad& z = openFocus();
    z.List_font.setSelectedIndex(7);
    EXPECT_EQ(z.Obsho_Pole.font().size, 24);
    EXPECT_EQ(record().focusFontSize(), 24);
    EXPECT_EQ(record().focusFontPosition(), 7);

    // Closing clears the lesson's pointer to the window, so the next opening creates a new one.
    z.userClosed();
    EXPECT_EQ(dulem->focusWindow(), nullptr);
    lesson::Dulem_Zad& again = openFocus();
    EXPECT_EQ(again.Obsho_Pole.font().size, 24);
    EXPECT_EQ(again.List_font.selectedIndex(), 7);
}

// At 8000 x 5000 the text field starts at 120, 600 and is 8000 - 400 = 7600 wide and 5000 - 1320 =
// 3680 high; the font list is fixed at 120, 120.
TEST_F(FocusWindowTest, TextFollowsTheWindowSize) {
    startLesson();
    lesson::Dulem_Zad& z = openFocus();
    z.userResized(8000, 5000);
    EXPECT_EQ(z.Obsho_Pole.geometry(), (controls::Geometry{120, 600, 7600, 3680}));
    EXPECT_EQ(z.List_font.geometry(), (controls::Geometry{120, 120, 1815, 330}));
    // At a width of 6001 the field is 5700 wide. Heights of 1320 and 900 both leave its height at
    // the earlier 3680, so a low window does not shrink the field.
    for (const double low : {1320.0, 900.0}) {
        z.userResized(6001, low);
        EXPECT_EQ(z.Obsho_Pole.width(), 5700);
        EXPECT_EQ(z.Obsho_Pole.height(), 3680) << low;
    }
}

// Appearance list 2 supplies the form back colour in entry 3 and the field back colour in entry 7.
// Its entry 11 holds -2147483640, which the window turns into system colour 8 for the field text.
TEST_F(FocusWindowTest, ColoursComeFromTheAppearanceTableAtCreation) {
    model::List& appearance = tables.ofDulem_n.List_Un(2);
    startLesson();
    appearance.setEntry(3, QStringLiteral("255"));
    appearance.setEntry(7, QStringLiteral("65280"));
    appearance.setEntry(11, QStringLiteral("-2147483640"));
    lesson::Dulem_Zad& z = openFocus();
    EXPECT_EQ(z.backColor(), 255);
    EXPECT_EQ(z.Obsho_Pole.backColor(), 65280);
    EXPECT_EQ(z.Obsho_Pole.foreColor(), controls::systemColor(8));

    // A change of the table reaches the window at its next creation.
    appearance.setEntry(7, QStringLiteral("16711680"));
    // The window is still open, so it keeps the colour it read when it was created.
    EXPECT_EQ(z.Obsho_Pole.backColor(), 65280);
    z.userClosed();
    EXPECT_EQ(openFocus().Obsho_Pole.backColor(), 16711680);
}

// Switches 12 (answers record) and 16 (tasks screen) on: what is typed in the
// focus window opened on the answer is in the answers record at exit, and
// the window turns read-only when the answer's time runs out.
TEST_F(FocusWindowTest, TextTypedInTheFocusWindowReachesTheAnswersRecord) {
    setSwitch(12, 1);
    setSwitch(16, 1);
    // Gives task 1 a short time so that its answer locks within the timer loop below.
    tables.ofDulem_Glos.Wremena(1).setEntry(1, QStringLiteral("3"));
    tables.ofDulem_n.List_Un(1).append(
        tables.ofDulem_Zad.Uslowie_L(0).entry(1));  // as a setup lists it
    startLesson();
    dulem->mnu_Wyprosi.userChose();
    tasks::Dulem_n& t = dulem->tasksScreen();
    // The edit and the focus event come before the full-screen menu, so the menu opens the focus
    // window on the answer field with its current text.
    t.Text_Un[tasks::Dulem_n::kAnswerField].userEdited(QStringLiteral("return"));
    t.Text_Un[tasks::Dulem_n::kAnswerField].userFocused();
    t.mnu_Pylen_Ekran.userChose();
    lesson::Dulem_Zad* z = dulem->focusWindow();
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->Obsho_Pole.isReadOnly());
    EXPECT_EQ(z->Obsho_Pole.text(), QStringLiteral("return"));

    z->Obsho_Pole.userEdited(QStringLiteral("return n * fact(n - 1);"));
    // Closing copies the edited text back into the answer field.
    z->userClosed();
    EXPECT_EQ(t.Text_Un[tasks::Dulem_n::kAnswerField].text(),
              QStringLiteral("return n * fact(n - 1);"));

    // The window is reopened before the time runs out, so the test sees the lock reach a window
    // that is already open.
    t.mnu_Pylen_Ekran.userChose();
    // Limited to 40 ticks so that a lock which never comes fails the following assertion instead
    // of looping for ever.
    for (int i = 0; i < 40 && !t.isAnswerLocked(); ++i) {
        t.Timer_n.tick();
    }
    ASSERT_TRUE(t.isAnswerLocked());
    EXPECT_TRUE(dulem->focusWindow()->Obsho_Pole.isReadOnly());

    // Yes is answered to the exit question. The second answers file is then written in cp1251 with
    // CR LF line ends, and there are two spaces after the word for task.
    fake.answers = {platform::MessageButton::Yes};
    dulem->mnu_Izhod.userChose();
    EXPECT_EQ(readBytes(files::kSecondAnswersFileName),
              cp1251(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  1\r\n"
                                    "return n * fact(n - 1);\r\n")));
}

}  // namespace
