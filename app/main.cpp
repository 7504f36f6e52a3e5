// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QIcon>

#include "information_options.h"
#include "run.h"

namespace {

const char* const kHelp =
    "Употреба: dulem [--help | --version]\n"
    "\n"
    "Електронният урок „Рекурсия“. Работи в текущата папка (папката на урока): чете\n"
    "от нея конфигурационния файл KRAG4.DLM и записва в нея отговорите и записаните\n"
    "задачи. Обикновено се пуска с dulem-lesson, който избира папката.\n"
    "\n"
    "  --help      тази помощ\n"
    "  --version   версията на урока\n";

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
    if (const std::optional<int> answered =
            platform::answerInformationOption(argc, argv, "dulem", kHelp)) {
        return *answered;
    }
    app::Run::choosePlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("dulem"));
    QApplication::setDesktopFileName(QStringLiteral(DULEM_DESKTOP_ID));
    QApplication::setWindowIcon(programIcon());
    app::Run::installTranslations(application);
    app::Run run;
    if (!run.start()) {
        return 1;
    }
    return QApplication::exec();
}
