/*
 * Command-line front end: runTool matches the first argument and the argument count against the
 * commands table and runs that command, which appends its messages to output.out or output.err and
 * returns kDone or kRefused. write turns settings text into a configuration file through
 * parseSettings and configBytes, then compares the identity and file name with what the shipped
 * lesson expects. show prints a configuration file as settings text. check reads a configuration
 * file the way the lesson does and reports the verdict.
 */
#include "config_tool.h"

#include "config_reader.h"
#include "content_loader.h"
#include "scramble_command.h"
#include "settings_text.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>

namespace config_tool {

namespace {

using files::config_layout::kFileSize;

// The lesson as shipped, which the written file has to match.
struct ShippedLesson {
    // The lesson's tables are loaded when the object is built; only write, after its save, and
    // check build one.
    ShippedLesson() { model::ContentLoader().load(tables); }
    model::Tables tables;
};

bool readWholeFile(const QString& path, qint64 limit, QByteArray& bytes, ToolOutput& output) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        output.err +=
            QStringLiteral("%1: не може да се отвори: %2\n").arg(path, file.errorString());
        return false;
    }
    // Reads at most limit bytes; callers choose the limit so that what they read tells them what
    // they need.
    bytes = file.read(limit);
    return true;
}

int writeCommand(const QStringList& args, ToolOutput& output) {
    const QString& source = args[0];
    const QString& target = args[1];
    QByteArray text;
    // Settings text is short; a huge file is a mistake, not settings.
    if (!readWholeFile(source, 1 << 20, text, output)) {
        return kRefused;
    }
    const ParsedSettings parsed = parseSettings(QString::fromUtf8(text));
    if (!parsed.settings) {
        output.err += QStringLiteral("%1:%2: %3\nФайлът %4 не е записан.\n")
                          .arg(source)
                          .arg(parsed.error.line)
                          .arg(parsed.error.message, target);
        return kRefused;
    }
    const QByteArray bytes = configBytes(*parsed.settings);
    if (const files::SaveResult saved = files::saveBytes(target, bytes); !saved) {
        output.err += QStringLiteral("%1: не може да се запише: %2\n").arg(target, saved.cause);
        return kRefused;
    }
    output.out += QStringLiteral("Записан %1 (%2 байта).\n").arg(target).arg(bytes.size());

    // The comparisons below only add warnings to output.err: the file has already been written,
    // and the command still returns kDone.
    const ShippedLesson lesson;
    // The expected identity is the first entry of Dulem_Gra.Spi_GR(2) in the shipped tables.
    const QString expected = lesson.tables.Dulem_Gra.Spi_GR(2).entry(0);
    if (parsed.settings->identity != expected) {
        output.err +=
            QStringLiteral("Внимание: урокът приема само identity = \"%1\".\n").arg(expected);
    }
    const QString fileName = files::configFileName(lesson.tables);
    if (QFileInfo(target).fileName() != fileName) {
        output.err += QStringLiteral("Внимание: урокът търси файла с име %1.\n").arg(fileName);
    }
    return kDone;
}

int showCommand(const QStringList& args, ToolOutput& output) {
    QByteArray bytes;
    // Reading one byte past kFileSize shows whether the file is longer: a file of exactly
    // kFileSize bytes passes, while any longer file reads as kFileSize + 1 bytes and is refused.
    if (!readWholeFile(args[0], kFileSize + 1, bytes, output)) {
        return kRefused;
    }
    if (bytes.size() != kFileSize) {
        output.err +=
            QStringLiteral("%1: не е конфигурационен файл: дължината е %2 байта, а не %3.\n")
                .arg(args[0])
                .arg(bytes.size())
                .arg(kFileSize);
        return kRefused;
    }
    output.out += settingsText(settingsFromConfig(bytes));
    return kDone;
}

QString verdictText(const files::ConfigReading& r) {
    switch (r.verdict) {
        case files::ConfigVerdict::Accepted:
            return QStringLiteral("приет: урокът ще започне с тези настройки.");
        case files::ConfigVerdict::Missing:
            return QStringLiteral("няма такъв файл.");
        case files::ConfigVerdict::WrongLength:
            return QStringLiteral("дължината е %1 байта, а трябва да е точно %2.")
                .arg(r.length)
                .arg(kFileSize);
        case files::ConfigVerdict::Unreadable:
            return QStringLiteral("файлът не може да се прочете.");
        case files::ConfigVerdict::ForeignIdentity:
            return QStringLiteral(
                       "файлът е за урок „%1“, а този урок е „%2“ "
                       "(главните и малките букви се различават).")
                .arg(r.identity, r.expectedIdentity);
    }
    // Reached only for a verdict value that none of the cases names.
    return {};
}

int checkCommand(const QStringList& args, ToolOutput& output) {
    ShippedLesson lesson;
    const files::ConfigReading reading = files::readConfigFile(args[0], lesson.tables);
    // Code 0 means the lesson accepts the file; any other code is the message the lesson would
    // show, and it makes the command return kRefused.
    const quint8 code = reading.messageCode();
    if (code == 0) {
        output.out += QStringLiteral("%1: %2\n").arg(args[0], verdictText(reading));
        return kDone;
    }
    output.err += QStringLiteral("%1: урокът ще покаже съобщение %2: %3\n")
                      .arg(args[0])
                      .arg(code)
                      .arg(verdictText(reading));
    return kRefused;
}

QString usage() {
    QString text = QStringLiteral("Употреба:\n");
    for (const Command& c : commands()) {
        text +=
            QStringLiteral("  dulem-config %1 %2\n      %3\n").arg(c.name, c.arguments, c.summary);
    }
    return text;
}

}  // namespace

const std::vector<Command>& commands() {
    // Each entry gives the name, the argument text and summary for usage, the exact number of
    // arguments, and the function to run.
    static const std::vector<Command> all{
        {QStringLiteral("write"), QStringLiteral("<настройки.toml> <файл.DLM>"),
         QStringLiteral("записва конфигурационен файл от настройките"), 2, writeCommand},
        {QStringLiteral("show"), QStringLiteral("<файл.DLM>"),
         QStringLiteral("показва конфигурационен файл като настройки"), 1, showCommand},
        {QStringLiteral("check"), QStringLiteral("<файл.DLM>"),
         QStringLiteral("проверява файла така, както урокът ще го прочете"), 1, checkCommand},
        {QStringLiteral("scramble"), QStringLiteral("<списък.json> <кодиран.json>"),
         QStringLiteral("кодира ред по ред списък от урока (за ключ 31)"), 2, scrambleCommand},
    };
    return all;
}

int runTool(const QStringList& arguments, ToolOutput& output) {
    if (!arguments.isEmpty()) {
        for (const Command& c : commands()) {
            // The count must match exactly, so "show a b" runs nothing and prints the usage text
            // instead.
            if (c.name == arguments.first() && arguments.size() - 1 == c.argumentCount) {
                return c.run(arguments.mid(1), output);
            }
        }
    }
    // No arguments, an unknown command or a wrong argument count all print the usage text on
    // output.err and return kUsage.
    output.err += usage();
    return kUsage;
}

}  // namespace config_tool
