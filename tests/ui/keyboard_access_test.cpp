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

class KeyboardWindow : public controls::Window {
  public:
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
        for (controls::Control* c :
             std::initializer_list<controls::Control*>{&answer, &picture, &tipped, &plain}) {
            addControl(*c);
        }
        addMenu(menu);
        attachToHost();
    }
    controls::TextField answer;
    controls::PictureField picture;
    controls::Label tipped;
    controls::Label plain;
    controls::MenuEntry menu;
};

class KeyboardAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QApplication::setActiveWindow(form);
    }
    template <typename W>
    W* widget(const char* name) {
        return form->findChild<W*>(QString::fromLatin1(name));
    }

    ui::DesktopWindowHost host;
    KeyboardWindow window{&host};
    ui::FormWidget* form = host.formOf(window);
};

TEST_F(KeyboardAccessTest, ControlsAreNamedByTooltipOrCaption) {
    EXPECT_EQ(widget<QWidget>("Text_Answer")->accessibleName(),
              QStringLiteral("Отговор на задачата"));
    EXPECT_EQ(widget<QWidget>("Label_Tipped")->accessibleName(), QStringLiteral("Оставащо време"));
    EXPECT_EQ(widget<QWidget>("Label_Plain")->accessibleName(), QStringLiteral("Време"));
    window.plain.setCaption(QStringLiteral("Край"));
    EXPECT_EQ(widget<QWidget>("Label_Plain")->accessibleName(), QStringLiteral("Край"));
}

// The clock is named by its tooltip, and what it shows is still read: as the
// description that assistive tools get through the accessibility interface.
TEST_F(KeyboardAccessTest, ALabelNamedByItsTooltipKeepsItsCaptionReadable) {
    const auto described = [&](const char* name) {
        return QAccessible::queryAccessibleInterface(widget<QWidget>(name))
            ->text(QAccessible::Description);
    };
    EXPECT_EQ(described("Label_Tipped"), QStringLiteral("12"));
    window.tipped.setCaption(QStringLiteral("11"));
    EXPECT_EQ(described("Label_Tipped"), QStringLiteral("11"));
    EXPECT_EQ(widget<QWidget>("Label_Tipped")->accessibleName(), QStringLiteral("Оставащо време"));
    EXPECT_EQ(described("Label_Plain"), QString());
}

TEST_F(KeyboardAccessTest, EditableFieldKeepsTabButCtrlTabMovesOn) {
    auto* answer = widget<QPlainTextEdit>("Text_Answer");
    answer->setFocus();
    QTest::keyClick(answer, Qt::Key_Tab);
    EXPECT_EQ(window.answer.text(), QStringLiteral("\t"));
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
    QTest::keyClick(picture, Qt::Key_Space);
    QTest::keyClick(picture, Qt::Key_Return);
    EXPECT_EQ(clicks, (std::vector{controls::MouseButton::Left, controls::MouseButton::Left}));
}

TEST_F(KeyboardAccessTest, AltReachesTheMenuBarAndEnterChooses) {
    int chosen = 0;
    window.menu.onClick = [&] { ++chosen; };
    auto* answer = widget<QPlainTextEdit>("Text_Answer");
    answer->setFocus();
    QTest::keyPress(answer, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(answer, Qt::Key_Alt, Qt::NoModifier);
    ASSERT_EQ(QApplication::focusWidget(), form->menuBar());
    QTest::keyClick(form->menuBar(), Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
}

}  // namespace
