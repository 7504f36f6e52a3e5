// SPDX-License-Identifier: GPL-3.0-or-later
// Every control can be named by a screen reader and reached and used from
// the keyboard alone: the menu bar by Alt, fields and pictures by Tab and
// Ctrl+Tab, a picture's click by Space.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "desktop_window_host.h"
#include "label.h"
#include "picture_field.h"
#include "qt_print.h"
#include "text_field.h"

namespace {

// Holds one control of each kind the tests probe: an editable field and a label that carry
// tooltips, a picture and a label that do not, and one menu entry. The tests find their widgets by
// these object names.
class KeyboardWindow : public controls::Window {
  public:
    // The plain label's caption and both tooltips have spaces at each end; the first test expects
    // what a screen reader hears to come without them.
    explicit KeyboardWindow(controls::WindowHost* host)
        : Window(QStringLiteral("Keys"), QStringLiteral("Клавиатура"), host),
          answer(QStringLiteral("Text_Answer")),
          picture(QStringLiteral("Picture_Probe")),
          tipped(QStringLiteral("Label_Tipped"), QStringLiteral("12")),
          plain(QStringLiteral("Label_Plain"), QStringLiteral(" Време ")),
          menu(QStringLiteral("mnu_Probe"), QStringLiteral("Изход")) {
        setClientSize(6000, 4000);
        answer.move(150, 150, 3000, 900);
        picture.move(150, 1200, 1500, 1500);
        tipped.move(3300, 150, 1500, 300);
        plain.move(3300, 600, 1500, 300);
        answer.setToolTip(QStringLiteral(" Отговор на задачата "));
        tipped.setToolTip(QStringLiteral(" Оставащо време "));
        // Controls are added answer first and picture second; the Ctrl+Tab test expects focus to
        // go from the answer to the picture.
        for (controls::Control* c :
             std::initializer_list<controls::Control*>{&answer, &picture, &tipped, &plain}) {
            addControl(*c);
        }
        addMenu(menu);
        // Called only after every control and the menu are added.
        attachToHost();
    }
    // Public so the tests can set click handlers and captions on the controls directly.
    controls::TextField answer;
    controls::PictureField picture;
    controls::Label tipped;
    controls::Label plain;
    controls::MenuEntry menu;
};

// Each test gets a fresh window that is shown, exposed and active before it starts, so keyboard
// focus and key events go to its widgets.
class KeyboardAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        // If the window is never exposed, the ASSERT ends SetUp and the test does not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        // Without an active window, setFocus does not change QApplication::focusWidget, which the
        // focus tests read.
        QApplication::setActiveWindow(form);
    }
    // Returns null when no descendant of the form has that object name or when the widget is not a
    // W.
    template <typename W>
    W* widget(const char* name) {
        return form->findChild<W*>(QString::fromLatin1(name));
    }

    // Members are initialised in this order: the host exists before the window is given its
    // address, and the form is looked up only once the window is built.
    ui::DesktopWindowHost host;
    KeyboardWindow window{&host};
    ui::FormWidget* form = host.formOf(window);
};

// What a screen reader hears: a label is named by what it shows, its tooltip
// is the description; any other control keeps its tooltip as its name.
TEST_F(KeyboardAccessTest, LabelsAreNamedByWhatTheyShowOtherControlsByTheirTooltips) {
    struct Heard {
        QString name;
        QString description;
        QString text;
    };
    // The text interface can be null for a control that has no text; "(no text)" then stands in
    // the comparison.
    const auto heard = [&](const char* name) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(widget<QWidget>(name));
        QAccessibleTextInterface* text = a->textInterface();
        return Heard{
            a->text(QAccessible::Name), a->text(QAccessible::Description),
            text == nullptr ? QStringLiteral("(no text)") : text->text(0, text->characterCount())};
    };
    // The tipped label is named by its caption "12" and described by its trimmed tooltip; the
    // plain label has an empty description.
    const QList<std::pair<const char*, Heard>> expected = {
        {"Label_Tipped", {"12", "Оставащо време", "12"}},
        {"Label_Plain", {"Време", "", "Време"}},
    };
    for (const auto& [name, want] : expected) {
        const Heard got = heard(name);
        EXPECT_EQ(got.name, want.name) << name;
        EXPECT_EQ(got.description, want.description) << name;
        EXPECT_EQ(got.text, want.text) << name;
    }
    // A text field is not named by what it holds, so its trimmed tooltip becomes its name.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(widget<QWidget>("Text_Answer"))
                  ->text(QAccessible::Name),
              QStringLiteral("Отговор на задачата"));
}

// The clock's caption is set at every tick; its name and text follow the
// seconds shown.
TEST_F(KeyboardAccessTest, TheClocksNameFollowsItsSeconds) {
    // The interface is fetched once, before the captions change, so every read goes through the
    // same object.
    QAccessibleInterface* clock =
        QAccessible::queryAccessibleInterface(widget<QWidget>("Label_Tipped"));
    QStringList names;
    // "11" is set twice, checking that setting the same caption again still reads back as that
    // caption.
    for (const char* shown : {"12", "11", "11", "10"}) {
        window.tipped.setCaption(QString::fromLatin1(shown));
        names << clock->text(QAccessible::Name) + QLatin1Char('/') +
                     clock->textInterface()->text(0, clock->textInterface()->characterCount());
    }
    EXPECT_EQ(names, QStringList({"12/12", "11/11", "11/11", "10/10"}));
    EXPECT_EQ(clock->text(QAccessible::Description), QStringLiteral("Оставащо време"));
}

TEST_F(KeyboardAccessTest, EditableFieldKeepsTabButCtrlTabMovesOn) {
    auto* answer = widget<QPlainTextEdit>("Text_Answer");
    answer->setFocus();
    // Plain Tab stays in the editable field and inserts a tab character.
    QTest::keyClick(answer, Qt::Key_Tab);
    EXPECT_EQ(window.answer.text(), QStringLiteral("\t"));
    // With Ctrl held, Tab leaves the field without adding anything to its text.
    QTest::keyClick(answer, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Picture_Probe"));
    EXPECT_EQ(window.answer.text(), QStringLiteral("\t"));
}

TEST_F(KeyboardAccessTest, SpaceOnAFocusedPictureIsALeftClick) {
    std::vector<controls::MouseButton> clicks;
    window.picture.onClick = [&](controls::MouseButton b) { clicks.push_back(b); };
    auto* picture = widget<QLabel>("Picture_Probe");
    picture->setFocus();
    ASSERT_TRUE(picture->hasFocus());
    // Return is sent too, and each key is expected to report a left click, giving two entries.
    QTest::keyClick(picture, Qt::Key_Space);
    QTest::keyClick(picture, Qt::Key_Return);
    EXPECT_EQ(clicks, (std::vector{controls::MouseButton::Left, controls::MouseButton::Left}));
}

TEST_F(KeyboardAccessTest, AltReachesTheMenuBarAndEnterChooses) {
    int chosen = 0;
    window.menu.onClick = [&] { ++chosen; };
    auto* answer = widget<QPlainTextEdit>("Text_Answer");
    answer->setFocus();
    // Alt is pressed and released with no other key in between; on release, no modifier is held.
    QTest::keyPress(answer, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(answer, Qt::Key_Alt, Qt::NoModifier);
    // ASSERT, so Return is not sent when the menu bar lacks focus.
    ASSERT_EQ(QApplication::focusWidget(), form->menuBar());
    // Return on the focused bar chooses the single entry, so the handler runs once.
    QTest::keyClick(form->menuBar(), Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
