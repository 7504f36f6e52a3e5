// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include <optional>

#include "display_start.h"
#include "information_options.h"
#include "reading_ahead.h"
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
    app::ReadingAhead ahead;
    std::optional<platform::DisplayStart> displayStart(std::in_place);
    QApplication application(argc, argv);
    displayStart.reset();
    // The content is read, and its collator made, before the lesson's locale
    // becomes the default: Qt's default is not to change while another
    // thread makes locales.
    model::Tables& tables = ahead.tables();
    app::Run::prepareApplication(application);
    app::Run run(tables);
    if (!run.start()) {
        return 1;
    }
    return QApplication::exec();
}
