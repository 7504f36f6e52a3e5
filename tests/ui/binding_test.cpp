// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAction>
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
    explicit ProbeWindow(controls::WindowHost* host)
        : Window(QStringLiteral("Probe"), QStringLiteral("Проба"), host),
          list(QStringLiteral("List_Probe"), items),
          field(QStringLiteral("Text_Probe")),
          menu(QStringLiteral("mnu_Probe"), QStringLiteral("Меню")) {
        setClientSize(6000, 3000);
        list.move(150, 150, 3000, 1500);
        field.move(150, 1800, 3000, 900);
        addControl(list);
        addControl(field);
        addMenu(menu);
        attachToHost();
    }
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

    clickRow(form->findChild<QListWidget*>(QStringLiteral("List_Probe")), 1);
    EXPECT_EQ(window.list.selectedIndex(), 1);
    EXPECT_EQ(clicks, 1);

    auto* edit = form->findChild<QPlainTextEdit*>(QStringLiteral("Text_Probe"));
    QTest::keyClicks(edit, QStringLiteral("red"));
    QTest::keyClick(edit, Qt::Key_Return);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ред"));
    QCoreApplication::sendEvent(edit, &composed);
    EXPECT_EQ(window.field.text(), QStringLiteral("red\r\nред"));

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
    QAccessibleEditableTextInterface* editable =
        QAccessible::queryAccessibleInterface(edit)->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    for (const bool readOnly : {false, true}) {
        window.field.setReadOnly(readOnly);
        editable->insertText(0, QStringLiteral("чуждо "));
        editable->replaceText(0, 1, QStringLiteral("Ч"));
        editable->deleteText(0, 2);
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
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("а\nб"));
    window.field.setReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    window.field.move(300, 300, 1500, 600);
    EXPECT_EQ(edit->geometry(), ui::toPixelRect({300, 300, 1500, 600}));
    window.setCaption(QStringLiteral("Друго"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Друго"));
    window.menu.setEnabled(false);
    auto* action = form->menuBar()->findChild<QAction*>(QStringLiteral("mnu_Probe"));
    EXPECT_FALSE(action->isEnabled());
    // "&" is shown as written, not taken for a mnemonic marker.
    window.menu.setCaption(QStringLiteral("Литература & Internet"));
    EXPECT_EQ(action->text(), QStringLiteral("Литература && Internet"));
}

TEST(Binding, ClientSizeFollowsTheWindowAndResizesReachTheLogic) {
    ui::DesktopWindowHost host;
    ProbeWindow window(&host);
    ui::FormWidget* form = host.formOf(window);
    window.show();
    EXPECT_EQ(form->canvas()->width(), ui::toPixels(6000));
    EXPECT_EQ(form->canvas()->height(), ui::toPixels(3000));
    int resizes = 0;
    window.onResize = [&] { ++resizes; };
    form->resize(form->width() * 2, form->height());
    EXPECT_GE(resizes, 1);
    EXPECT_DOUBLE_EQ(window.scaleWidth(), ui::toTwips(form->canvas()->width()));
}

}  // namespace
