// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace config_tool {

// One computer of the room: what the report calls it, how OpenSSH reaches
// it and its lesson folder there.
struct RoomComputer {
    QString name;
    QString destination;  // "ucenik@10.0.3.107" or "pc07", as ssh takes it
    int port = 0;         // 0: the one ~/.ssh/config or ssh's default gives
    QString folder;       // relative folders are in the account's home
    int line = 0;
};

// The lesson folder the launcher uses in an account where nothing else is set.
inline const QString kDefaultRoomFolder = QStringLiteral("Дулем");

// A room file read: the computers, or every bad line ("3: why").
struct Room {
    QList<RoomComputer> computers;
    QStringList errors;
};

// Reads the text of a room file: one computer a line,
// ИМЕ  [ПОТРЕБИТЕЛ@]АДРЕС[:ПОРТ]  [ПАПКА], # comments, blank lines ignored.
Room parseRoom(const QString& text);

}  // namespace config_tool
