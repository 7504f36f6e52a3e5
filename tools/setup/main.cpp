// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include <QApplication>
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
    if (!arguments.isEmpty()) {
        window.openPath(arguments.first());
    }
    // As large as the form wants, within the screen; the form scrolls in the rest.
    window.resize(window.sizeHint().boundedTo(window.screen()->availableGeometry().size() * 0.9));
    window.show();
    return QApplication::exec();
}
