// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_places.h"
#include "setup_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>

// dulem-setup [folder | KRAG4.DLM | settings.toml]
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dulem-setup"));
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    QLocale::setDefault(bulgarian);
    QTranslator translator;
    if (translator.load(bulgarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }
    setup::SetupWindow window;
    window.setWindowIcon(QIcon::fromTheme(QStringLiteral("dulem")));
    const QStringList arguments = QApplication::arguments().mid(1);
    // Without an argument, the teacher's own lesson folder when it has settings.
    const QString lessonFile = QDir(setup::lessonFolder()).filePath(window.form().configFileName());
    if (!arguments.isEmpty()) {
        window.openPath(arguments.first());
    } else if (QFileInfo(lessonFile).isFile()) {
        window.openPath(lessonFile);
    }
    // Room for the task table beside its switches, within the screen.
    const QFontMetrics metrics = window.fontMetrics();
    window.resize(QSize(metrics.averageCharWidth() * 180, metrics.lineSpacing() * 48)
                      .boundedTo(window.screen()->availableGeometry().size() * 0.95));
    window.show();
    return QApplication::exec();
}
