// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_tool.h"

#include "collect_command.h"
#include "config_check.h"
#include "room_command.h"
#include "scramble_command.h"
#include "settings_text.h"
#include "switch_guide.h"
#include "text_file.h"
#include "tool_files.h"

#include <QFileInfo>

#include <optional>

namespace config_tool {

namespace {

using files::config_layout::kFileSize;

// Settings text is short; a huge file is a mistake, not settings.
constexpr qint64 kMaxSettingsBytes = 1 << 20;
// A configuration file that is not 600 bytes is still read whole, so that
// its real length can be told.
constexpr qint64 kMaxConfigBytes = 1 << 20;

// The bytes are decoded as UTF-8 before parsing. A read failure or a parse error yields nullopt,
// and a parse error is reported as path:line: message.
std::optional<LessonSettings> readSettings(const QString& path, ToolOutput& output) {
    QByteArray text;
    if (!readWholeFile(path, kMaxSettingsBytes, text, output)) {
        return std::nullopt;
    }
    const ParsedSettings parsed = parseSettings(QString::fromUtf8(text));
    if (!parsed.settings) {
        output.err += QStringLiteral("%1:%2: %3\n")
                          .arg(path)
                          .arg(parsed.error.line)
                          .arg(parsed.error.message);
    }
    return parsed.settings;
}

// Every warning goes to err on its own line with the same prefix.
void reportWarnings(const QStringList& warnings, ToolOutput& output) {
    for (const QString& w : warnings) {
        output.err += QStringLiteral("Внимание: %1\n").arg(w);
    }
}

// Steps run in order: parse the settings, build the bytes, check them, refuse unless --force, ask
// replaceRefusal about the target, make the folder, save, and only then warn. No step after a
// refusal runs, so nothing is written on any refusal.
int writeCommand(const Arguments& args, ToolOutput& output) {
    const QString& source = args.positional[0];
    const QString& target = args.positional[1];
    const std::optional<LessonSettings> settings = readSettings(source, output);
    if (!settings) {
        output.err += QStringLiteral("Файлът %1 не е записан.\n").arg(target);
        return kRefused;
    }
    const QByteArray bytes = configBytes(*settings);
    const ConfigCheck check = checkConfig(bytes);
    if (!check.accepted() && !args.has(QStringLiteral("--force"))) {
        output.err += QStringLiteral(
                          "%1: урокът ще откаже този файл: %2\nФайлът %3 не е записан "
                          "(--force го записва въпреки това).\n")
                          .arg(source, check.refusal(), target);
        return kRefused;
    }
    // A non-empty answer from replaceRefusal stops the write even with --force.
    if (const QString refusal = replaceRefusal(target); !refusal.isEmpty()) {
        output.err += QStringLiteral("%1\nФайлът %2 не е записан.\n").arg(refusal, target);
        return kRefused;
    }
    // The save is tried only when the folder exists or was made.
    if (!makeFolder(QFileInfo(target).path(), output) ||
        !reportSave(target, files::saveBytes(target, bytes), output)) {
        return kRefused;
    }
    output.out += QStringLiteral("Записан %1 (%2 байта).\n").arg(target).arg(bytes.size());
    // A file written with --force still carries the refusal as a warning.
    if (!check.accepted()) {
        output.err +=
            QStringLiteral("Внимание: урокът ще откаже този файл: %1\n").arg(check.refusal());
    }
    // The folder is judged once it exists.
    reportWarnings(check.warnings + placeWarnings(target, check.fileName), output);
    return kDone;
}

// The 1 MiB read cap lets a file of the wrong length be read whole, so its real length can be
// told; only an exact kFileSize proceeds to settingsText.
int showCommand(const Arguments& args, ToolOutput& output) {
    const QString& path = args.positional[0];
    QByteArray bytes;
    if (!readWholeFile(path, kMaxConfigBytes, bytes, output)) {
        return kRefused;
    }
    if (bytes.size() != kFileSize) {
        output.err +=
            QStringLiteral("%1: не е конфигурационен файл: дължината е %2 байта, а не %3.\n")
                .arg(path)
                .arg(bytes.size())
                .arg(kFileSize);
        return kRefused;
    }
    output.out += settingsText(settingsFromConfig(bytes));
    return kDone;
}

// A settings file is told by its name; a name that says neither is told by
// its size, since a configuration file always has 600 bytes.
bool looksLikeSettings(const QString& path) {
    // The suffix is lowercased, so .TOML and .Dlm are recognized. Any other suffix falls back to
    // size: a 600-byte notes.txt is taken as a configuration file, and a file whose size is 0 as
    // settings.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("toml")) {
        return true;
    }
    if (suffix == QLatin1String("dlm")) {
        return false;
    }
    return QFileInfo(path).size() != kFileSize;
}

// lessonFile is where the checked configuration lies, empty for settings.
int reportCheck(const QString& path, const ConfigCheck& check, const QString& lessonFile,
                ToolOutput& output) {
    // A refused file names the message number the lesson will show, taken from reading.message(),
    // together with the reason, and returns kRefused.
    if (!check.accepted()) {
        output.err += QStringLiteral("%1: урокът ще покаже съобщение %2: %3\n")
                          .arg(path)
                          .arg(static_cast<int>(check.reading.message()))
                          .arg(check.refusal());
        return kRefused;
    }
    output.out += QStringLiteral("%1: приет: урокът ще започне с тези настройки.\n").arg(path) +
                  check.summary;
    reportWarnings(check.warnings, output);
    // Settings have no place on disk as a lesson file, so their checks pass an empty lessonFile
    // and skip the place warnings.
    if (!lessonFile.isEmpty()) {
        reportWarnings(placeWarnings(lessonFile, check.fileName), output);
    }
    return kDone;
}

int checkCommand(const Arguments& args, ToolOutput& output) {
    const QString& path = args.positional[0];
    const QFileInfo info(path);
    // A dangling symlink is not reported as missing here; it goes on and fails when read.
    if (!info.exists() && !info.isSymLink()) {
        output.err +=
            QStringLiteral("%1: няма такъв файл (урокът ще покаже съобщение 1).\n").arg(path);
        return kRefused;
    }
    if (looksLikeSettings(path)) {
        const std::optional<LessonSettings> settings = readSettings(path, output);
        // Settings are checked through the bytes that write would produce from them.
        return settings ? reportCheck(path, checkConfig(configBytes(*settings)), {}, output)
                        : kRefused;
    }
    QByteArray bytes;
    if (!readWholeFile(path, kMaxConfigBytes, bytes, output)) {
        return kRefused;
    }
    return reportCheck(path, checkConfig(bytes), path, output);
}

int scramble(const Arguments& args, ToolOutput& output) {
    return scrambleCommand(args.positional, output);
}

// Hidden commands are left out of the listing but still run.
QString usage() {
    QString text = QStringLiteral(
        "dulem-config — конфигурационният файл KRAG4.DLM на урока „Рекурсия“.\n\nУпотреба:\n");
    for (const Command& c : commands()) {
        if (!c.hidden) {
            text += QStringLiteral("  dulem-config %1 %2\n      %3\n")
                        .arg(c.name, c.arguments, c.summary);
        }
    }
    return text + QStringLiteral(
                      "  dulem-config --help | --version\n\n"
                      "Изход 0: готово; 1: файлът е отказан или не може да се запише; "
                      "2: неправилна команда.\n");
}

// Splits the options the command knows from its positional arguments.
std::optional<Arguments> parseArguments(const Command& c, const QStringList& words) {
    // A flag is stored with an empty value, and a value option takes the next word. A value option
    // given last falls to the "--" branch and fails the parse, as does any unknown "--" word; a
    // word with a single dash is positional.
    Arguments args;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        if (c.flags.contains(w)) {
            args.options.insert(w, QString());
        } else if (c.valueOptions.contains(w) && i + 1 < words.size()) {
            args.options.insert(w, words[++i]);
        } else if (w.startsWith(QLatin1String("--"))) {
            return std::nullopt;
        } else {
            args.positional.append(w);
        }
    }
    // The positional count must lie between the required number and that plus the optional ones;
    // room, which takes one optional word, accepts 2 or 3.
    if (args.positional.size() < c.argumentCount ||
        args.positional.size() > c.argumentCount + c.optionalArguments) {
        return std::nullopt;
    }
    return args;
}

}  // namespace

const std::vector<Command>& commands() {
    // Built once on first use and kept for the life of the program. Each entry gives name, usage
    // text, summary, required word count, flags, value options, whether it is hidden and the
    // function to run; room alone also sets one optional word.
    static const std::vector<Command> all{
        {QStringLiteral("check"),
         QStringLiteral("<настройки.toml | KRAG4.DLM>"),
         QStringLiteral("проверява файла така, както урокът ще го прочете, и казва какво ще е "
                        "отворено и колко време има всяка задача"),
         1,
         {},
         {},
         false,
         checkCommand},
        {QStringLiteral("write"),
         QStringLiteral("<настройки.toml> <папка/KRAG4.DLM> [--force]"),
         QStringLiteral("записва конфигурационен файл от настройките (създава папката); "
                        "--force записва и файл, който урокът ще откаже"),
         2,
         {QStringLiteral("--force")},
         {},
         false,
         writeCommand},
        {QStringLiteral("show"),
         QStringLiteral("<KRAG4.DLM>"),
         QStringLiteral("показва конфигурационен файл като настройки"),
         1,
         {},
         {},
         false,
         showCommand},
        {QStringLiteral("collect"),
         QStringLiteral("<папка на урока> <къде> [--name ИМЕ]"),
         QStringLiteral("копира отговорите и записаните задачи в <къде>/ИМЕ (по подразбиране "
                        "името на компютъра), без да презаписва"),
         2,
         {},
         {QStringLiteral("--name")},
         false,
         collectCommand},
        {QStringLiteral("room"),
         QStringLiteral("<стая> prepare <KRAG4.DLM | настройки.toml> | collect <папка на класа> | "
                        "status [--watch]"),
         QStringLiteral("за всички компютри от файла на стаята наведнъж, през OpenSSH: слага "
                        "KRAG4.DLM в папката на урока, събира отговорите в <папка на "
                        "класа>/ИМЕ или показва кой е започнал урока и кога е записал"),
         2,
         {QStringLiteral("--watch")},
         {},
         false,
         roomCommand,
         1},
        {QStringLiteral("scramble"),
         QStringLiteral("<списък.json> <кодиран.json>"),
         QStringLiteral("кодира ред по ред списък от урока (за ключ 31)"),
         2,
         {},
         {},
         true,
         scramble},
        {QStringLiteral("switch-guide"),
         QStringLiteral("<ръководство.md>"),
         QStringLiteral("пише таблицата на ключовете в ръководството"),
         1,
         {},
         {},
         true,
         switchGuideCommand},
    };
    return all;
}

// Takes a settings file or a configuration file, told apart by looksLikeSettings as in check. The
// bytes are returned only when the lesson would accept them; there is no --force here.
std::optional<QByteArray> lessonConfigBytes(const QString& path, ToolOutput& output) {
    QByteArray bytes;
    if (looksLikeSettings(path)) {
        const std::optional<LessonSettings> settings = readSettings(path, output);
        if (!settings) {
            return std::nullopt;
        }
        bytes = configBytes(*settings);
    } else if (!readWholeFile(path, kMaxConfigBytes, bytes, output)) {
        return std::nullopt;
    }
    const ConfigCheck check = checkConfig(bytes);
    if (!check.accepted()) {
        output.err +=
            QStringLiteral("%1: урокът ще откаже този файл: %2\n").arg(path, check.refusal());
        return std::nullopt;
    }
    return bytes;
}

// --help, -h and --version work only as the sole argument. The first word picks the command by
// name; a parse failure, an unknown name or no arguments at all end in usage on err and kUsage.
// progress and screen come from live, not from the words.
int runTool(const QStringList& arguments, ToolOutput& output, const Arguments& live) {
    if (arguments == QStringList{QStringLiteral("--help")} ||
        arguments == QStringList{QStringLiteral("-h")}) {
        output.out += usage();
        return kDone;
    }
    if (arguments == QStringList{QStringLiteral("--version")}) {
        output.out += QStringLiteral("dulem-config %1\n").arg(QStringLiteral(DULEM_VERSION));
        return kDone;
    }
    if (!arguments.isEmpty()) {
        for (const Command& c : commands()) {
            if (c.name != arguments.first()) {
                continue;
            }
            if (std::optional<Arguments> args = parseArguments(c, arguments.mid(1))) {
                args->progress = live.progress;
                args->screen = live.screen;
                return c.run(*args, output);
            }
        }
    }
    output.err += usage();
    return kUsage;
}

}  // namespace config_tool
