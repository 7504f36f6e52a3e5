// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulgarian_locale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

void speakBulgarian(QCoreApplication& application) {
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    // The default locale is set whether or not the translation is found.
    QLocale::setDefault(bulgarian);
    // The translator is parented to the application, which deletes it. Qt looks for qtbase_bg_BG,
    // then for shorter forms such as qtbase_bg, in its own translations directory.
    auto* translator = new QTranslator(&application);
    if (translator->load(bulgarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

}  // namespace platform
