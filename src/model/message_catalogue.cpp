// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_catalogue.h"

#include <QStringList>

namespace model {

namespace {

// Lines are joined with CR LF, the same breaks parseText gives loaded texts; details stay empty.
CatalogueMessage compose(const QStringList& lines, MessageStyle style) {
    return {lines.join(QStringLiteral("\r\n")), style, {}};
}

}  // namespace

CatalogueMessage lessonMessage(quint8 code) {
    // Any code without a case returns a default message: empty text, Critical style, no details.
    switch (code) {
        // The first line of messages 1 and 3 is their own code number, shown as text above the
        // rest.
        case 1:
            return compose(
                {QStringLiteral("1"), QStringLiteral("Липсва съответстващ конфигурационен файл  "),
                 QStringLiteral("Моля, копирайте изпълнимия и коректния конфигурационен файл"),
                 QStringLiteral("в основната директория на урока ")},
                MessageStyle::Critical);
        case 2:
            // The screen's only question; a single line, so the join adds no break.
            return compose({QStringLiteral("Желаете ли изход от урока?")}, MessageStyle::Question);
        case 3:
            return compose({QStringLiteral("3"),
                            QStringLiteral("Използваният конфигурационния файл е некоректен!"),
                            QStringLiteral("Кодът на несъответствие е: "),
                            QStringLiteral("Моля, минете през режим Настройка.")},
                           MessageStyle::Critical);
        default:
            return {};
    }
}

CatalogueMessage tasksMessage(quint8 code) {
    // Code 1 and any other code not listed fall to the empty default, as in lessonMessage.
    switch (code) {
        case 2:
            return compose({QStringLiteral("Да премина ли към друга задача?")},
                           MessageStyle::Question);
        case 3:
            return compose({QStringLiteral("Задачата е с повишена трудност! "),
                            QStringLiteral("Смятате ли, че ще се справите?")},
                           MessageStyle::Question);
        default:
            return {};
    }
}

CatalogueMessage missingConfigMessage(const QString& lessonFolder) {
    // Message 1's text is kept unchanged; the folder and the ways to make a configuration go only
    // into details, whose lines break with a plain \n rather than CR LF. Both %1 markers take the
    // folder.
    CatalogueMessage message = lessonMessage(1);
    message.details = QStringLiteral(
                          "Папка на урока: %1\n"
                          "Учителят записва в нея KRAG4.DLM с „Дулем — настройка на урока“ "
                          "(dulem-setup) или с командата\n"
                          "dulem-config write НАСТРОЙКИ.toml \"%1/KRAG4.DLM\"\n"
                          "За всички профили на компютъра администраторът слага настройката в "
                          "/etc/dulem/KRAG4.DLM.")
                          .arg(lessonFolder);
    return message;
}

CatalogueMessage saveFailedMessage(const QString& fileName, const QString& cause) {
    // For example, saveFailedMessage("a.txt") gives two lines, the file line and the advice; with
    // a cause it gives three, the cause in the middle.
    QStringList lines{QStringLiteral("Файлът ") + fileName +
                      QStringLiteral(" не можа да бъде записан.")};
    if (!cause.isEmpty()) {
        lines.append(cause);
    }
    lines.append(
        QStringLiteral("Проверете дали в папката на урока може да се записва и дали "
                       "има свободно място."));
    return compose(lines, MessageStyle::Critical);
}

CatalogueMessage secondCopyMessage() {
    return compose({QStringLiteral("Урокът вече е отворен от тази папка."),
                    QStringLiteral("Две копия в една папка биха записали отговорите си едно "
                                   "върху друго, затова това копие се затваря.")},
                   MessageStyle::Critical);
}

// The cause is a sentence of the errno table, told here in brackets.
CatalogueMessage unlockableFolderMessage(const QString& folder, const QString& cause) {
    // The cause is reshaped to sit inside brackets mid-sentence: trimmed, one final full stop
    // dropped, first letter lowered, so " Permission denied. " becomes "permission denied".
    QString told = cause.trimmed();
    if (told.endsWith(QLatin1Char('.'))) {
        told.chop(1);
    }
    // Guarded so an empty cause never indexes told[0].
    if (!told.isEmpty()) {
        told[0] = told[0].toLower();
    }
    // The two-argument arg fills %1 and %2 in one pass, so a % sign inside the folder name is not
    // read as a marker.
    return compose({QStringLiteral("Папката „%1“ не може да бъде заключена за урока (%2): урокът "
                                   "работи, но не го отваряйте от нея втори път, за да не "
                                   "запише едно копие отговорите си върху тези на другото.")
                        .arg(folder, told)},
                   MessageStyle::Critical);
}

CatalogueMessage unsavableFolderMessage() {
    // Three Critical lines: what is lost, which drives the lesson saves on, and how to get saving
    // back.
    return compose(
        {QStringLiteral("Въведените отговори няма да бъдат запазени в тази папка."),
         QStringLiteral("Урокът записва файлове само на твърд диск или на флашка, а тази "
                        "папка е другаде: на мрежово устройство, на компактдиск или на RAM "
                        "диск."),
         QStringLiteral("За да се запазят отговорите, копирайте урока на твърдия диск или на "
                        "флашка и го стартирайте оттам.")},
        MessageStyle::Critical);
}

}  // namespace model
