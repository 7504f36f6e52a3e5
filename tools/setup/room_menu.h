// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

#include "room_command.h"

class QMainWindow;
class QMenu;

namespace setup {

// The setup window's „Стая“ menu: dulem-config room's three actions on the
// room file the teacher picks, run beside the window so that it never
// freezes, each ending with its line per computer in a dialog.
class RoomMenu : public QObject {
  public:
    // config gives the configuration file the window's settings make now.
    RoomMenu(QMainWindow* window, std::function<QByteArray()> config);

    // The room file the actions use, as if picked.
    void useRoomFile(const QString& path) { m_roomFile = path; }

  private:
    bool pickRoomFile();
    void prepare();
    void collect();
    void status();
    using Progress = std::function<void(const QString&)>;
    using Action = std::function<int(const QList<config_tool::RoomComputer>& computers,
                                     config_tool::ToolOutput& output, const Progress& progress)>;
    // Reads the room file and runs an action of the room command on its
    // computers, on a worker thread behind a busy dialog; then shows what it said.
    void runAction(const QString& title, Action action);
    void showOutcome(const QString& title, const QString& text, bool failed);

    QMainWindow* m_window;
    std::function<QByteArray()> m_config;
    QString m_roomFile;
};

}  // namespace setup
