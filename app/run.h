// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop_platform.h"
#include "desktop_window_host.h"
#include "dulem.h"
#include "editor_launcher.h"
#include "end_requests.h"
#include "example_check_seam.h"
#include "folder_lock.h"
#include "tables.h"

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <memory>

class QApplication;

namespace app {

// One lesson run: the tables, the platform and every window, from the
// start-up sequence to the end of the program.
class Run {
  public:
    // Told the name of each step of the start-up as it ends, so that a
    // benchmark can say which step a slower start comes from.
    using StepClock = std::function<void(const char* step)>;

    // The tables are the lesson's content as read (ReadingAhead); the run
    // keeps them for the program's whole life.
    explicit Run(model::Tables& tables, StepClock clock = {});
    ~Run();

    // Loads the lesson, runs the start-up sequence and shows the lesson
    // screen; false when another copy runs from the same folder (it is told
    // and this run goes no further).
    bool start();
    lesson::Dulem& lessonScreen() { return *m_dulem; }
    ui::DesktopWindowHost& host() { return m_host; }

    // Before the application object: the X11 platform (XWayland on a Wayland
    // desktop) unless the user names another in QT_QPA_PLATFORM.
    static void choosePlatform();
    // The program's name, desktop entry and icon, and Bulgarian texts for Qt's
    // own dialogs (message-box buttons read "Да"/"Не").
    static void prepareApplication(QApplication& app);

  private:
    bool claimFolder();
    void offerAnswerChecks();
    void stepEnded(const char* step) const;
    void keepAnswersAtEveryEnd();
    static void keepAnswersAtProcessExit();
    static void endAtProcessExit();
    static void endOnTheLessonsThread();
    static void onToolkitMessage(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message);

    StepClock m_stepEnded;
    model::Tables& m_tables;
    ui::DesktopWindowHost m_host;
    ui::DesktopPlatform m_platform{m_host};
    std::unique_ptr<files::FolderLock> m_folderLock;
    std::unique_ptr<lesson::Dulem> m_dulem;
    std::unique_ptr<ExampleCheckSeam> m_answerCheck;
    appearance::EditorLauncher m_colourEditor{m_tables, m_platform, &m_host};
    std::unique_ptr<platform::EndRequests> m_endRequests;
    // The application's signals reach the run in this object's name, so none
    // arrives once the run has begun to go away.
    QObject m_connections;
};

}  // namespace app
