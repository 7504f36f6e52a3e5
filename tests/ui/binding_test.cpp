// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "desktop_window_host.h"
#include "list_box.h"
#include "list_clicks.h"
#include "qt_print.h"
#include "text_field.h"
#include "twips.h"

namespace {

// A small window with one control of each kind the binding mirrors both ways.
class ProbeWindow : public controls::Window {
  public:
    // items is declared before list, so it already exists when list is built over it. Moving it
    // below list would hand list an unbuilt model.
    explicit ProbeWindow(controls::WindowHost* host)
        : Window(QStringLiteral("Probe"), QStringLiteral("Проба"), host),
          list(QStringLiteral("List_Probe"), items),
          field(QStringLiteral("Text_Probe")),
          menu(QStringLiteral("mnu_Probe"), QStringLiteral("Меню")) {
        // Sizes and positions are in twips. The controls are placed and registered before
        // attachToHost, so the host sees all of them.
        setClientSize(6000, 3000);
        list.move(150, 150, 3000, 1500);
        field.move(150, 1800, 3000, 900);
        addControl(list);
        addControl(field);
        addMenu(menu);
        attachToHost();
    }
    // The model that both the logic and the list widget show; appending to it reaches the widget.
    model::List items{{QStringLiteral("едно"), QStringLiteral("две")}};
    controls::ListBox list;
    controls::TextField field;
    controls::MenuEntry menu;
};

TEST(Binding, UserActionsReachTheHandlers) {
    ui::DesktopWindowHost host;
    ProbeWindow window(&host);
    int clicks = 0;
    window.list.onClick = [&] { ++clicks; };
    int chosen = 0;
    window.menu.onClick = [&] { ++chosen; };
    ui::FormWidget* form = host.formOf(window);
    ASSERT_NE(form, nullptr);

    // clickRow drives the real QListWidget, so both the selection and onClick arrive from the
    // widget side.
    clickRow(form->findChild<QListWidget*>(QStringLiteral("List_Probe")), 1);
    EXPECT_EQ(window.list.selectedIndex(), 1);
    EXPECT_EQ(clicks, 1);

    auto* edit = form->findChild<QPlainTextEdit*>(QStringLiteral("Text_Probe"));
    QTest::keyClicks(edit, QStringLiteral("red"));
    // Return ends a line, and a composed input-method commit counts as typing too. The logic joins
    // lines with CR LF, giving "red\r\nред".
    QTest::keyClick(edit, Qt::Key_Return);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ред"));
    QCoreApplication::sendEvent(edit, &composed);
    EXPECT_EQ(window.field.text(), QStringLiteral("red\r\nред"));

    // Triggering the menu bar's QAction stands for a menu choice.
    form->menuBar()->findChild<QAction*>(QStringLiteral("mnu_Probe"))->trigger();
    EXPECT_EQ(chosen, 1);
}

// Only the student's typing edits a field: the accessibility interface's
// editable-text calls change nothing, in an open field or a read-only one.
TEST(Binding, EditsThatAreNotTypingAreUndone) {
    ui::DesktopWindowHost host;
    ProbeWindow window(&host);
    window.field.setText(QStringLiteral("мое"));
    ui::FormWidget* form = host.formOf(window);
    auto* edit = form->findChild<QPlainTextEdit*>(QStringLiteral("Text_Probe"));
    // The editable-text interface is the one assistive tools use to change text directly.
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // Each call is made in an open field and again in a read-only one.
    for (const bool readOnly : {false, true}) {
        window.field.setReadOnly(readOnly);
        editable->insertText(0, QStringLiteral("чуждо "));
        editable->replaceText(0, 1, QStringLiteral("Ч"));
        editable->deleteText(0, 2);
        // processEvents lets any queued handling run before the text is checked in both the logic
        // and the widget.
        QCoreApplication::processEvents();
        EXPECT_EQ(window.field.text(), QStringLiteral("мое")) << readOnly;
        EXPECT_EQ(edit->toPlainText(), QStringLiteral("мое")) << readOnly;
    }
}

TEST(Binding, PropertiesSetInTheLogicReachTheWidgets) {
    ui::DesktopWindowHost host;
    ProbeWindow window(&host);
    ui::FormWidget* form = host.formOf(window);
    auto* listWidget = form->findChild<QListWidget*>(QStringLiteral("List_Probe"));
    auto* edit = form->findChild<QPlainTextEdit*>(QStringLiteral("Text_Probe"));

    window.items.append(QStringLiteral("три"));
    EXPECT_EQ(listWidget->count(), 3);
    window.list.setSelectedIndex(2);
    EXPECT_EQ(listWidget->currentRow(), 2);
    window.list.setEnabled(false);
    EXPECT_FALSE(listWidget->isEnabled());
    window.field.setText(QStringLiteral("а\r\nб"));
    // The logic's CR LF shows as a single line break in the widget.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("а\nб"));
    window.field.setReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    window.field.move(300, 300, 1500, 600);
    // A position set in twips reaches the widget converted by ui::toPixelRect.
    EXPECT_EQ(edit->geometry(), ui::toPixelRect({300, 300, 1500, 600}));
    window.setCaption(QStringLiteral("Друго"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Друго"));
    window.menu.setEnabled(false);
    auto* action = form->menuBar()->findChild<QAction*>(QStringLiteral("mnu_Probe"));
    EXPECT_FALSE(action->isEnabled());
    // "&" is shown as written, not taken for a mnemonic marker.
    window.menu.setCaption(QStringLiteral("Литература & Internet"));
    // The widget text doubles the ampersand, so Qt draws it instead of taking it as a mnemonic.
    EXPECT_EQ(action->text(), QStringLiteral("Литература && Internet"));
}

TEST(Binding, ClientSizeFollowsTheWindowAndResizesReachTheLogic) {
    ui::DesktopWindowHost host;
    ProbeWindow window(&host);
    ui::FormWidget* form = host.formOf(window);
    window.show();
    // The canvas takes the client size of 6000 by 3000 twips, in pixels.
    EXPECT_EQ(form->canvas()->width(), ui::toPixels(6000));
    EXPECT_EQ(form->canvas()->height(), ui::toPixels(3000));
    int resizes = 0;
    window.onResize = [&] { ++resizes; };
    // Doubling the form's width fires onResize at least once. scaleWidth then reports the canvas
    // width back in twips.
    form->resize(form->width() * 2, form->height());
    EXPECT_GE(resizes, 1);
    EXPECT_DOUBLE_EQ(window.scaleWidth(), ui::toTwips(form->canvas()->width()));
}

// The form made for `window`, if one has been made; none is made by asking.
ui::FormWidget* madeFormOf(const controls::Window& window) {
    // Flushing deferred deletions first keeps an already closed form out of the search. The
    // top-level widgets are scanned instead of asking the host.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<ui::FormWidget*>(widget);
        if (form != nullptr && &form->window() == &window) {
            return form;
        }
    }
    return nullptr;
}

// A window made hidden while the program starts waits for its widgets; shown,
// it shows every change the logic made meanwhile.
TEST(WaitingWindows, AWindowShownGetsItsWidgetsWithTheChangesMadeMeanwhile) {
    ui::DesktopWindowHost host;
    // With waiting on, a hidden window gets no form until it must have one.
    host.letHiddenWindowsWait();
    ProbeWindow window(&host);
    window.field.setText(QStringLiteral("чакам"));
    window.list.setEnabled(false);
    window.items.append(QStringLiteral("три"));
    window.list.setSelectedIndex(2);
    window.menu.setCaption(QStringLiteral("Друго"));
    window.setCaption(QStringLiteral("Нова"));
    // None of the changes above makes the form.
    EXPECT_EQ(madeFormOf(window), nullptr);

    window.show();
    ui::FormWidget* form = madeFormOf(window);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // A waiting window that is then shown comes up as a main window, not as a secondary one.
    EXPECT_FALSE(form->isSecondary());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Нова"));
    EXPECT_EQ(form->findChild<QPlainTextEdit*>(QStringLiteral("Text_Probe"))->toPlainText(),
              QStringLiteral("чакам"));
    auto* list = form->findChild<QListWidget*>(QStringLiteral("List_Probe"));
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(form->menuBar()->findChild<QAction*>(QStringLiteral("mnu_Probe"))->text(),
              QStringLiteral("Друго"));
}

// What the widgets must do at once (a focus) makes them at once; the windows
// still waiting once the first is up are made then, as main windows, not as
// the secondary windows of the one open; a window made later waits no more.
TEST(WaitingWindows, AFocusMakesTheWidgetsAtOnceAndTheRestComeOnceTheFirstWindowIsUp) {
    ui::DesktopWindowHost host;
    host.letHiddenWindowsWait();
    ProbeWindow shown(&host);
    ProbeWindow focused(&host);
    ProbeWindow hidden(&host);
    {
        // gone is destroyed while still waiting, before the host builds the rest.
        ProbeWindow gone(&host);  // ends while waiting
    }
    // setFocus needs a widget to take the focus, so the focused window's form is made now, with
    // its text field holding the focus.
    focused.field.setFocus();
    ASSERT_NE(madeFormOf(focused), nullptr);
    EXPECT_EQ(madeFormOf(focused)->focusWidget(),
              madeFormOf(focused)->findChild<QPlainTextEdit*>(QStringLiteral("Text_Probe")));
    shown.show();
    // Showing the first window does not yet build the ones still waiting.
    EXPECT_EQ(madeFormOf(hidden), nullptr);

    // buildWaitingWindows makes the rest: hidden gets a form that stays invisible and is not
    // secondary.
    host.buildWaitingWindows();
    ASSERT_NE(madeFormOf(hidden), nullptr);
    EXPECT_FALSE(madeFormOf(hidden)->isVisible());
    EXPECT_FALSE(madeFormOf(hidden)->isSecondary());
    // Once waiting is over, a new window's form is made as soon as the window is built, and as a
    // secondary window.
    ProbeWindow later(&host);
    ASSERT_NE(madeFormOf(later), nullptr);
    EXPECT_TRUE(madeFormOf(later)->isSecondary());
}

}  // namespace
