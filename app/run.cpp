// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScopedValueRollback>
#include <QSemaphore>
#include <QSessionManager>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include "answers_file.h"
#include "bulgarian_locale.h"
#include "config_reader.h"
#include "file_error.h"
#include "switches.h"

namespace app {

namespace {

// The run whose answers are kept when the process ends without returning
// from main (the toolkit ends it when the display goes away).
Run* s_running = nullptr;
QtMessageHandler s_toolkitMessages = nullptr;

// The toolkit's last words before it ends the process because the X server
// or the compositor went away; on Wayland the end skips the exit handlers.
bool tellsTheDisplayIsGone(const QString& message) {
    return message.contains(QLatin1String("connection broke")) ||
           message.contains(QLatin1String("connection experienced a fatal error"));
}

// The window's icon at start is the classic 32 px one; the other sizes (a
// title bar's, a task switcher's) follow once the first window has been
// drawn, since every file added to an icon is decoded at once. Each file is
// named by its size ("48.png").
const QString kStartIcon = QStringLiteral(":/icons/32.png");

QIcon programIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        icon.addFile(folder.filePath(name));
    }
    return icon;
}

// Runs work once, after the window's first expose, so that it is not on the
// path to the first drawn window.
class AfterFirstExpose : public QObject {
  public:
    AfterFirstExpose(QWindow* window, std::function<void()> work)
        : QObject(window), m_work(std::move(work)) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            window->removeEventFilter(this);
            QTimer::singleShot(0, window, std::move(m_work));
            deleteLater();
        }
        return false;
    }

  private:
    std::function<void()> m_work;
};

}  // namespace

Run::Run(model::Tables& tables, StepClock clock)
    : m_stepEnded(std::move(clock)), m_tables(tables) {}

void Run::stepEnded(const char* step) const {
    if (m_stepEnded) {
        m_stepEnded(step);
    }
}

Run::~Run() {
    if (s_running == this) {
        s_running = nullptr;
    }
}

bool Run::start() {
    if (!claimFolder()) {
        m_platform.showMessage(model::secondCopyMessage());
        return false;
    }
    stepEnded("folder-lock");
    // The screens made hidden wait for their widgets: the lesson screen until
    // it is shown, the tasks screen until the lesson screen is on the screen.
    m_host.letHiddenWindowsWait();
    m_dulem = std::make_unique<lesson::Dulem>(m_tables, m_platform, &m_host);
    m_dulem->openColourEditor = [this] { m_colourEditor.CaptureAppearance(*m_dulem); };
    stepEnded("screens");
    m_dulem->Form_Load();
    stepEnded("start-up-sequence");
    keepAnswersAtEveryEnd();
    stepEnded("end-hooks");
    m_dulem->start();
    QWidget* window = m_host.formOf(*m_dulem);
    window->winId();
    stepEnded("window");
    new AfterFirstExpose(window->windowHandle(), [this] {
        m_host.buildWaitingWindows();
        QApplication::setWindowIcon(programIcon());
        offerAnswerChecks();
    });
    return true;
}

// A thread, a sandbox and a compiler only when the setup asks for
// „Провери“, and only once the lesson is on the screen.
void Run::offerAnswerChecks() {
    if (m_dulem->GetSwitch(model::kCheckAnswerSwitch) < 1) {
        return;
    }
    m_answerCheck = std::make_unique<ExampleCheckSeam>();
    m_dulem->tasksScreen().setAnswerCheck(m_answerCheck.get());
    m_answerCheck->prepare();
}

// Only a folder where the lesson writes files is claimed: many computers may
// run the lesson from one network folder, where nothing is written.
bool Run::claimFolder() {
    const platform::DriveType drive = m_platform.currentDriveType();
    if (drive != platform::DriveType::Removable && drive != platform::DriveType::Fixed) {
        return true;
    }
    m_folderLock = std::make_unique<files::FolderLock>(files::configFileName(m_tables));
    const files::FolderLock::Claim claim = m_folderLock->claim();
    if (claim == files::FolderLock::Claim::Held) {
        // No other lesson writes here: a hidden file is a save that was killed.
        files::showUnfinishedAnswers();
    } else if (claim == files::FolderLock::Claim::Impossible) {
        m_platform.showMessage(model::unlockableFolderMessage(
            m_folderLock->folder(), files::errorCause(m_folderLock->error())));
    }
    return claim != files::FolderLock::Claim::HeldByAnother;
}

// Every way the process may be asked to end writes the unsaved answers first:
// a signal, the session's logout or shutdown, a quit, the display going away.
void Run::keepAnswersAtEveryEnd() {
    platform::reportFileSizeLimitAsError();
    m_endRequests = std::make_unique<platform::EndRequests>([this](int) {
        m_dulem->keepAnswers();
        m_platform.quit();
    });
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, &m_connections,
                     [this](QSessionManager&) { m_dulem->keepAnswers(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &m_connections,
                     [this] { m_dulem->keepAnswers(); });
    static const bool registered = [] {
        s_toolkitMessages = qInstallMessageHandler(onToolkitMessage);
        return std::atexit(endAtProcessExit) == 0;
    }();
    if (registered) {
        s_running = this;
    }
}

void Run::keepAnswersAtProcessExit() {
    if (s_running && s_running->m_dulem) {
        s_running->m_dulem->keepAnswers();
    }
}

// The process ends without returning from main: the answers go to the disk
// and the folder is free for the next run. Two threads may end it at once
// (on Wayland both the lesson's and the toolkit's see the compositor go):
// the second waits until the first has written, so neither ends the process
// in the middle of a save.
void Run::endAtProcessExit() {
    static std::mutex ending;
    // Writing may itself log a warning, which must not write again.
    thread_local bool inside = false;
    if (inside) {
        return;
    }
    const QScopedValueRollback reentry(inside, true);
    const std::lock_guard lock(ending);
    keepAnswersAtProcessExit();
    if (s_running) {
        s_running->m_folderLock.reset();
    }
}

// The display's loss told on another thread (Wayland's event thread, which
// ends the process as soon as the message returns): the lesson's own thread
// writes the answers, and this one waits for it. Should that thread not come
// (stuck on the same lost display), the answers are written from here.
void Run::endOnTheLessonsThread() {
    QCoreApplication* const application = QCoreApplication::instance();
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        endAtProcessExit();
        return;
    }
    const auto written = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        application,
        [written] {
            endAtProcessExit();
            written->release();
        },
        Qt::QueuedConnection);
    constexpr int kLessonThreadWaitMs = 3000;
    if (!written->tryAcquire(1, kLessonThreadWaitMs)) {
        endAtProcessExit();
    }
}

void Run::onToolkitMessage(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && tellsTheDisplayIsGone(message)) {
        endOnTheLessonsThread();
    }
    if (s_toolkitMessages) {
        s_toolkitMessages(type, context, message);
    }
}

// On Wayland a client can neither place nor raise its windows, nor empty the
// clipboard without the keyboard focus; X11 allows all three, so the lesson
// prefers it and falls back to Wayland only where no X server answers. A
// Wayland session names its display; without one, the Wayland library would
// only add its own complaint to the lesson's line that there is no display.
void Run::choosePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM",
                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb" : "xcb;wayland");
    }
}

void Run::prepareApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("dulem"));
    QApplication::setDesktopFileName(QStringLiteral(DULEM_DESKTOP_ID));
    QApplication::setWindowIcon(QIcon(kStartIcon));
    platform::speakBulgarian(app);
}

}  // namespace app
