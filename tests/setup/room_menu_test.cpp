// SPDX-License-Identifier: GPL-3.0-or-later
#include "room_menu.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// entry is the action's text with its & mnemonic, room is the contents written to room.txt, and
// says is the text expected in the outcome dialog.
struct MenuCase {
    const char* entry;
    const char* room;
    const char* says;
};

// The menu's actions end in a dialog with the command's lines, without
// holding up the window meanwhile. Nothing listens on port 1.
TEST(RoomMenuTest, EachActionEndsWithItsLinesInADialog) {
    // Each room line names a computer, then an address and optionally a folder. Both actions
    // report pc01 as not responding, and a line without an address is refused with an error at
    // room.txt:1.
    const MenuCase cases[] = {
        {"Със&тояние на стаята…", "pc01  127.0.0.1:1  /tmp\n", "pc01      не: не отговаря"},
        {"&Подготви стаята с тези настройки…", "pc01  127.0.0.1:1\n",
         "pc01: не е подготвен — не отговаря"},
        {"Със&тояние на стаята…", "pc01\n", "room.txt:1: липсва адресът"},
    };
    for (const MenuCase& c : cases) {
        QTemporaryDir dir;
        QFile room(dir.filePath(QStringLiteral("room.txt")));
        ASSERT_TRUE(room.open(QIODevice::WriteOnly));
        room.write(c.room);
        room.close();
        QMainWindow window;
        QFile shipped(QStringLiteral(LESSON_SYSTEM_CONFIG));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        const QByteArray config = shipped.readAll();
        // The window owns the menu, and the lambda hands it the shipped configuration bytes.
        auto* menu = new setup::RoomMenu(&window, [config] { return config; });
        menu->useRoomFile(room.fileName());
        window.show();
        QAction* entry = nullptr;
        // Action texts must match exactly, mnemonic and ellipsis included, and the last match
        // found is kept.
        for (QAction* a : window.findChild<QMenu*>(QStringLiteral("room_menu"))->actions()) {
            entry = a->text() == QString::fromUtf8(c.entry) ? a : entry;
        }
        ASSERT_NE(entry, nullptr) << c.entry;
        entry->trigger();
        QPlainTextEdit* lines = nullptr;
        // The outcome dialog appears later, so the event loop keeps running for up to 60 s until a
        // QPlainTextEdit named room_outcome exists.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (lines = window.findChild<QPlainTextEdit*>("room_outcome")) != nullptr; },
            60000))
            << c.entry;
        ASSERT_NE(lines, nullptr);
        EXPECT_TRUE(lines->toPlainText().contains(QString::fromUtf8(c.says)))
            << lines->toPlainText().toStdString();
        // No computer succeeded, so the dialog's title contains "не всички" (not all).
        EXPECT_TRUE(lines->window()->windowTitle().contains(QStringLiteral("не всички")));
    }
}

}  // namespace
