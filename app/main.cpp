// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QIcon>

#include "run.h"

namespace {

// Every size drawn for the desktop, so each window and task bar picks a sharp one.
QIcon programIcon() {
    QIcon icon;
    const QDir folder(QStringLiteral(":/icons"));
    for (const QString& name : folder.entryList(QDir::Files)) {
        icon.addFile(folder.filePath(name));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    app::Run::choosePlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dulem"));
    QApplication::setWindowIcon(programIcon());
    app::Run::installTranslations(application);
    app::Run run;
    if (!run.start()) {
        return 1;
    }
    return QApplication::exec();
}
