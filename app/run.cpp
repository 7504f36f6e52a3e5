#include "run.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include "content_loader.h"

namespace app {

Run::Run()
    : m_colourEditor(m_tables, m_platform, &m_host, [this](std::function<void()> job) {
          QTimer::singleShot(0, &m_deferrals, std::move(job));
      }) {
    model::ContentLoader().load(m_tables);
}

Run::~Run() = default;

void Run::start() {
    m_dulem = std::make_unique<lesson::Dulem>(m_tables, m_platform, &m_host);
    m_dulem->openColourEditor = [this] { m_colourEditor.CaptureAppearance(*m_dulem); };
    m_dulem->Form_Load();
    m_dulem->start();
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
