// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSessionManager>
#include <QTranslator>

#include <cstdlib>

#include "config_reader.h"
#include "content_loader.h"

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

}  // namespace

Run::Run() {
    model::ContentLoader().load(m_tables);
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
    m_dulem = std::make_unique<lesson::Dulem>(m_tables, m_platform, &m_host);
    m_dulem->openColourEditor = [this] { m_colourEditor.CaptureAppearance(*m_dulem); };
    m_dulem->Form_Load();
    keepAnswersAtEveryEnd();
    m_dulem->start();
    return true;
}

// Only a folder where the lesson writes files is claimed: many computers may
// run the lesson from one network folder, where nothing is written.
bool Run::claimFolder() {
    const platform::DriveType drive = m_platform.currentDriveType();
    if (drive != platform::DriveType::Removable && drive != platform::DriveType::Fixed) {
        return true;
    }
    m_folderLock = std::make_unique<files::FolderLock>(files::configFileName(m_tables));
    return m_folderLock->claim() != files::FolderLock::Claim::HeldByAnother;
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
    // Writing may itself log a warning, which must not write again.
    static bool writing = false;
    if (s_running && s_running->m_dulem && !writing) {
        writing = true;
        s_running->m_dulem->keepAnswers();
        writing = false;
    }
}

// The process ends without returning from main: the answers go to the disk
// and the folder is free for the next run.
void Run::endAtProcessExit() {
    keepAnswersAtProcessExit();
    if (s_running) {
        s_running->m_folderLock.reset();
    }
}

void Run::onToolkitMessage(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && tellsTheDisplayIsGone(message)) {
        endAtProcessExit();
    }
    if (s_toolkitMessages) {
        s_toolkitMessages(type, context, message);
    }
}

// On Wayland a client can neither place nor raise its windows, nor empty the
// clipboard without the keyboard focus; X11 allows all three, so the lesson
// prefers it and falls back to Wayland only where no X server answers.
void Run::choosePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

void Run::installTranslations(QApplication& app) {
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    QLocale::setDefault(bulgarian);
    auto* translator = new QTranslator(&app);
    if (translator->load(bulgarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace app
