// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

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
    // Runs an action of the room command on a worker thread behind a busy
    // dialog, then shows what it said.
    void runAction(const QString& title,
                   std::function<int(const QString& roomFile, QString& text,
                                     const std::function<void(const QString&)>& progress)>
                       action);
    void showOutcome(const QString& title, const QString& text, bool failed);

    QMainWindow* m_window;
    std::function<QByteArray()> m_config;
    QString m_roomFile;
};

}  // namespace setup
