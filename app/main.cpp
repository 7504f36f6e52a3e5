// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "content_reading.h"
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

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered =
            platform::answerInformationOption(argc, argv, "dulem", kHelp)) {
        return *answered;
    }
    app::Run::choosePlatform();
    app::ContentReading content;
    QApplication application(argc, argv);
    // The reading ends before the lesson's locale becomes the default, which
    // is to be set while no other thread runs.
    model::Tables& tables = content.tables();
    app::Run::prepareApplication(application);
    app::Run run(tables);
    if (!run.start()) {
        return 1;
    }
    return QApplication::exec();
}
