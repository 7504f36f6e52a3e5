/*
 * Turns lesson settings into an annotated TOML text and reads such a text back. settingsText
 * writes identity, version and date at the top, then the [switches], [tasks] and [points]
 * sections, each entry with a comment in a fixed column. parseSettings has toml++ parse the text
 * and hands the tree to SettingsReader. The reader walks it part by part into a LessonSettings and
 * keeps going after a fault, but only the first fault is kept, with its source line. A TOML syntax
 * error comes back the same way, as a line and a message with no settings.
 */
#include "settings_text.h"

#include "windows1251.h"

#include <toml++/toml.h>

#include <QStringList>

#include <array>
#include <limits>
#include <set>

namespace config_tool {

namespace {

// What every switch does, for the comment beside it.
const std::array<const char*, kSwitchCount> kSwitchMeaning = {
    "списъкът със задачи може да се ползва",
    "не се използва",
    "часовникът на задачата се вижда",
    "речникът може да се ползва; при старт е избран последният термин",
    "подсказката се дава след определеното време",
    "решението на автора се показва след изтичане на времето (задача 1 винаги)",
    "менюто „Цвят/шрифт“ е достъпно",
    "списъкът по сложност може да се ползва",
    "„Допълнителен материал“ е достъпен",
    "планът и учебният материал могат да се ползват",
    "„Запис само решение“ е достъпен",
    "отговорите се записват при изход",
    "лентата за времето на точката се вижда; докато тече точка, „Задачи/Речник“ е затворено",
    "менюто „Допълнително“ е отворено от началото",
    "„Запис условие+решение“ се вижда",
    "„Задачи/Речник“ е отворено от началото и след всяка завършена точка",
    "планът може да се ползва, докато тече точка",
    "незавършена точка продължава с оставащото време (0: започва отначало)",
    "информация 3 и 5 са достъпни, лентата на напредъка се вижда",
    "информация 4 и 6 са достъпни",
    "информация 5 и 7 са достъпни",
    "информация 6 и 8 са достъпни",
    "информация 7 и 9 са достъпни",
    "менютата „Фокус“ са достъпни",
    "задача с ниво 2 или повече пита преди избор",
    "списъкът по вид решение може да се ползва",
    "не се използва",
    "не се използва",
    "не се използва",
    "не се използва",
    "текстовете на урока са шифровани (0 за доставения урок)",
    "не се използва",
    "не се използва",
    "не се използва",
    "не се използва",
    "не се използва",
    "не се използва",
    "не се използва",
    "не се използва",
    "не се използва",
};

// Task levels run from 1 to this value; readTask checks against it.
constexpr int kMaxLevel = 4;
// Comments start in one column: one for the short entries, one for tasks.
constexpr int kCommentColumn = 24;
// Task lines are longer, so their comments start further right.
constexpr int kTaskCommentColumn = 48;

QString withComment(const QString& line, const QString& comment, int column = kCommentColumn) {
    // Pads the line to column − 1 characters and adds " # ", so with 24 the separator starts in
    // column 24. A longer line is not cut and pushes its comment further right.
    return line.leftJustified(column - 1) + QStringLiteral(" # ") + comment + QLatin1Char('\n');
}

// A TOML basic string.
QString quoted(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // Only the quote and the backslash need a backslash in a TOML basic string. Other
        // printable characters, Cyrillic included, are written as they are.
        if (c == u'"' || c == u'\\') {
            out += QLatin1Char('\\') + c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString number(qint64 v) {
    return QString::number(v);
}

}  // namespace

// Writes only the sections and keys that SettingsReader allows, so the text can be read back by
// parseSettings.
QString settingsText(const LessonSettings& s) {
    QString t;
    t += QStringLiteral(
             "# Настройки на електронния урок. Конфигурационен файл от тях:\n"
             "#   dulem-config write <този файл> %1.DLM\n\n")
             .arg(s.identity);
    t += withComment(
        QStringLiteral("identity = ") + quoted(s.identity),
        QStringLiteral("име на урока (до 15 знака), главни и малки букви се различават"));
    t += withComment(QStringLiteral("version = ") + number(s.version),
                     QStringLiteral("версия × 100: 96 се показва като .96"));
    t += withComment(QStringLiteral("date = ") + number(s.date),
                     QStringLiteral("дата на версията, показва се в заглавието"));

    t += QStringLiteral("\n# Ключове: 1 = включено, 0 = изключено.\n[switches]\n");
    // Keys run from 1 and switch k is stored at index k − 1. Values are written as 1/0, though the
    // reader also takes true/false.
    for (int k = 1; k <= kSwitchCount; ++k) {
        t += withComment(number(k) + QStringLiteral(" = ") + number(s.switches[k - 1] ? 1 : 0),
                         QString::fromUtf8(kSwitchMeaning[k - 1]));
    }

    t += QStringLiteral("\n[tasks]\n");
    t += withComment(QStringLiteral("count = ") + number(s.taskCount),
                     QStringLiteral("брой задачи (до 40); задачите след него отпадат"));
    t += withComment(QStringLiteral("listed = ") + number(s.listedTasks),
                     QStringLiteral("задачи в списъка при старт; другите добавя „Допълнително“"));
    t += QStringLiteral(
        "# По една задача на ред: ниво 1-4, секунди до подсказката (hint) и секунди за\n"
        "# решаване (time), и двете преди множителя на нивото.\n"
        "list = [\n");
    // Writes every entry of s.tasks, which may hold more tasks than count.
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        const TaskSettings& task = s.tasks[i];
        t += withComment(QStringLiteral("    { level = %1, hint = %2, time = %3 },")
                             .arg(task.level)
                             .arg(task.hintSeconds)
                             .arg(task.countdownSeconds),
                         QStringLiteral("задача %1").arg(i + 1), kTaskCommentColumn);
    }
    t += QStringLiteral("]\n");

    t += QStringLiteral(
        "\n[points]\n"
        "# Скорост на четене на всяка точка от плана, в стотни от секундата на знак:\n"
        "# времето на точка е дължината на текста × скоростта / 100 + 2 секунди.\n");
    QStringList rates;
    // All rates go on one line as a TOML array.
    for (const qint16 r : s.readingRates) {
        rates.append(number(r));
    }
    t += QStringLiteral("rates = [") + rates.join(QStringLiteral(", ")) + QStringLiteral("]\n");
    return t;
}

namespace {

// Walks the parsed document; the first fault is kept with its line.
class SettingsReader {
  public:
    // Keeps only a reference to the tree, which must outlive the reader; parseSettings keeps it
    // alive for the whole read.
    explicit SettingsReader(const toml::table& root) : m_root(root) {}

    // Reads every part even after a fault. Because only the first fault is kept, the reported one
    // is the first in reading order. An unknown top-level key is checked before anything else, so
    // it always wins.
    ParsedSettings read() {
        LessonSettings s;
        allowOnly(m_root, {"identity", "version", "date", "switches", "tasks", "points"});
        readIdentity(s);
        // Version and date accept the full qint32 range.
        s.version = integer(m_root, "version", std::numeric_limits<qint32>::min(),
                            std::numeric_limits<qint32>::max());
        s.date = integer(m_root, "date", std::numeric_limits<qint32>::min(),
                         std::numeric_limits<qint32>::max());
        readSwitches(s);
        readTasks(s);
        readPoints(s);
        // Any fault gives no settings, only the error.
        if (m_error) {
            return {std::nullopt, *m_error};
        }
        return {s, {}};
    }

  private:
    void fail(const toml::node* node, const QString& message) {
        if (!m_error) {
            const int line = node ? static_cast<int>(node->source().begin.line) : 0;
            m_error = SettingsError{line, message};
        }
    }

    // Every key not in the set fails, but only the first one counts.
    void allowOnly(const toml::table& table, std::set<std::string_view> keys) {
        for (const auto& [key, node] : table) {
            if (!keys.contains(key.str())) {
                fail(&node, QStringLiteral("непознат ключ „%1“")
                                .arg(QString::fromUtf8(key.str().data(),
                                                       static_cast<qsizetype>(key.str().size()))));
            }
        }
    }

    // A missing section, or one that is not a table, is a fault. The null result makes the caller
    // stop reading that section.
    const toml::table* section(const char* name) {
        const toml::node* node = m_root.get(name);
        if (!node || !node->is_table()) {
            fail(node, QStringLiteral("липсва раздел [%1]").arg(QLatin1String(name)));
            return nullptr;
        }
        return node->as_table();
    }

    qint64 integer(const toml::table& table, const char* key, qint64 low, qint64 high,
                   const QString& where = {}) {
        const toml::node* node = table.get(key);
        // where gives a readable name for list entries, for example "level на задача 3".
        const QString name = where.isEmpty() ? QLatin1String(key) : where;
        if (!node) {
            // A missing key is reported at the line of the table that should hold it.
            fail(&table, QStringLiteral("липсва „%1“").arg(name));
            return 0;
        }
        return integerValue(*node, low, high, name);
    }

    qint64 integerValue(const toml::node& node, qint64 low, qint64 high, const QString& name) {
        // value_exact takes only TOML integers, so 1.0 or "1" fail as well. Both limits are
        // inclusive, and 0 stands in after a fault.
        const std::optional<int64_t> v = node.value_exact<int64_t>();
        if (!v || *v < low || *v > high) {
            fail(&node, QStringLiteral("„%1“ трябва да е цяло число от %2 до %3")
                            .arg(name)
                            .arg(low)
                            .arg(high));
            return 0;
        }
        return *v;
    }

    void readIdentity(LessonSettings& s) {
        const toml::node* node = m_root.get("identity");
        const std::optional<std::string_view> text =
            node ? node->value_exact<std::string_view>() : std::nullopt;
        if (!text) {
            // A missing identity has no node of its own, so the fault points at the root.
            fail(node ? node : &m_root, QStringLiteral("„identity“ трябва да е текст в кавички"));
            return;
        }
        s.identity = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
        // Windows-1251 uses one byte per character, so the capacity limit is a character count.
        // Text with characters outside that code page fails too.
        const std::optional<QByteArray> codes = files::toWindows1251(s.identity);
        if (!codes || codes->size() > files::config_layout::kTextCapacity) {
            fail(node, QStringLiteral("„identity“ трябва да е до %1 знака на кирилица или латиница")
                           .arg(files::config_layout::kTextCapacity));
        }
    }

    void readSwitches(LessonSettings& s) {
        const toml::table* table = section("switches");
        if (!table) {
            return;
        }
        // keys holds views into the strings in names, so names is filled completely before any
        // view is taken. Adding to names later could move the strings.
        std::set<std::string_view> keys;
        std::vector<std::string> names;
        for (int k = 1; k <= kSwitchCount; ++k) {
            names.push_back(std::to_string(k));
        }
        keys.insert(names.begin(), names.end());
        allowOnly(*table, keys);
        for (int k = 1; k <= kSwitchCount; ++k) {
            const toml::node* node = table->get(names[k - 1]);
            // The first missing switch stops the loop; later switches keep their defaults.
            if (!node) {
                fail(table, QStringLiteral("липсва ключ %1 в [switches]").arg(k));
                return;
            }
            // Takes true/false or the integers 0 and 1. A value such as 2 fails with the range
            // message.
            if (const std::optional<bool> on = node->value_exact<bool>()) {
                s.switches[k - 1] = *on;
            } else {
                s.switches[k - 1] =
                    integerValue(*node, 0, 1, QStringLiteral("ключ %1").arg(k)) == 1;
            }
        }
    }

    void readTasks(LessonSettings& s) {
        const toml::table* table = section("tasks");
        if (!table) {
            return;
        }
        allowOnly(*table, {"count", "listed", "list"});
        s.taskCount = static_cast<qint32>(integer(*table, "count", 0, kMaxTasks));
        // listed cannot exceed count. If count failed, it reads as 0, but the listed fault is not
        // kept anyway.
        s.listedTasks = static_cast<qint32>(integer(*table, "listed", 0, s.taskCount));
        const toml::array* list = table->get_as<toml::array>("list");
        if (!list) {
            // Points at the "list" entry if it exists but is not an array, otherwise at the table.
            fail(table->get("list") ? table->get("list") : table,
                 QStringLiteral("„list“ трябва да е списък от задачи в [ ]"));
            return;
        }
        // The list may hold more tasks than count, up to kMaxTasks, but never fewer. With count 3,
        // five entries pass and two fail.
        if (list->size() > static_cast<size_t>(kMaxTasks) ||
            list->size() < static_cast<size_t>(s.taskCount)) {
            fail(list, QStringLiteral("описани са %1 задачи, а трябва да са от count (%2) до %3")
                           .arg(list->size())
                           .arg(s.taskCount)
                           .arg(kMaxTasks));
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            // Task numbers in messages start at 1.
            s.tasks.push_back(readTask((*list)[i], static_cast<int>(i) + 1));
        }
    }

    TaskSettings readTask(const toml::node& node, int n) {
        const toml::table* task = node.as_table();
        if (!task) {
            fail(&node,
                 QStringLiteral("задача %1 трябва да е { level = …, hint = …, time = … }").arg(n));
            // A bad entry still adds a default task, so the following entries keep their
            // positions.
            return {};
        }
        allowOnly(*task, {"level", "hint", "time"});
        // The narrowing to qint16 is covered by the ranges, all of which fit in qint16.
        const auto field = [&](const char* key, qint64 low, qint64 high) {
            return static_cast<qint16>(
                integer(*task, key, low, high,
                        QStringLiteral("%1 на задача %2").arg(QLatin1String(key)).arg(n)));
        };
        TaskSettings t;
        t.level = field("level", 1, kMaxLevel);
        t.hintSeconds = field("hint", 0, std::numeric_limits<qint16>::max());
        t.countdownSeconds = field("time", 0, std::numeric_limits<qint16>::max());
        return t;
    }

    void readPoints(LessonSettings& s) {
        const toml::table* table = section("points");
        if (!table) {
            return;
        }
        allowOnly(*table, {"rates"});
        const toml::array* rates = table->get_as<toml::array>("rates");
        // An empty list is allowed; more than kMaxPoints entries fail.
        if (!rates || rates->size() > static_cast<size_t>(kMaxPoints)) {
            fail(table->get("rates") ? table->get("rates") : table,
                 QStringLiteral("„rates“ трябва да е списък от до %1 числа").arg(kMaxPoints));
            return;
        }
        for (size_t i = 0; i < rates->size(); ++i) {
            // A rate outside 0–32767 is reported and stored as 0.
            s.readingRates.push_back(static_cast<qint16>(
                integerValue((*rates)[i], 0, std::numeric_limits<qint16>::max(),
                             QStringLiteral("скорост на точка %1").arg(i + 1))));
        }
    }

    const toml::table& m_root;
    // Holds the first fault only; once it is set, fail does nothing.
    std::optional<SettingsError> m_error;
};

}  // namespace

ParsedSettings parseSettings(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    try {
        // toml::parse throws parse_error on any syntax fault, and the catch below turns it into a
        // line and a message.
        const toml::table root =
            toml::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
        return SettingsReader(root).read();
    } catch (const toml::parse_error& e) {
        return {std::nullopt,
                {static_cast<int>(e.source().begin.line),
                 QStringLiteral("неправилен запис: ") +
                     QString::fromUtf8(e.description().data(),
                                       static_cast<qsizetype>(e.description().size()))}};
    }
}

}  // namespace config_tool
