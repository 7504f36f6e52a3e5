// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_text.h"

#include "switches.h"
#include "windows1251.h"

#include <toml++/toml.h>

#include <QStringList>

#include <algorithm>
#include <limits>
#include <set>

namespace config_tool {

namespace {

// Both the writing loop in settingsText and the key set in readSwitches run k from 1 to
// kSwitchCount, so the build stops if that count ever differs from the model's.
static_assert(kSwitchCount == model::kSwitchCount, "one switch per configuration value");

// Highest level readTask accepts; levels are read from 1 to this value, matching the "ниво 1-4"
// line settingsText writes above the task list.
constexpr int kMaxLevel = 4;
// Comments start in one column: one for the short entries, one for tasks.
constexpr int kCommentColumn = 24;
// Task lines run to about 41 characters (for example "    { level = 4, hint = 30, time = 300 },"),
// so their comments start further right than the short entries' do.
constexpr int kTaskCommentColumn = 48;

// leftJustified pads but never cuts, so with the default column of 24 a short line is padded to 23
// characters and the '#' lands at character 25; a longer line keeps its full length and pushes its
// comment right.
QString withComment(const QString& line, const QString& comment, int column = kCommentColumn) {
    return line.leftJustified(column - 1) + QStringLiteral(" # ") + comment + QLatin1Char('\n');
}

}  // namespace

// Only '"', '\' and control characters are escaped; everything else, Cyrillic included, passes
// unchanged because the text is handed to the parser as UTF-8.
QString tomlString(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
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

namespace {

QString number(qint64 v) {
    return QString::number(v);
}

// A comment ends at its line; a line break in the identity must not end it.
QString oneLine(QString text) {
    // Each control character becomes '?', so "A\nB" is written as "A?B" and the header comment
    // stays on one line.
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            c = u'?';
        }
    }
    return text;
}

// The parser's own words, in Bulgarian: what kind of fault, and the
// character it stopped at.
QString parseErrorText(std::string_view description, int column) {
    // The checks below match English fragments of the parser's description, and the first match
    // wins: a description containing both "end-of-file" and "comma" is reported as an early end of
    // file.
    const QString d =
        QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size()));
    QString what;
    if (d.contains(QLatin1String("redefine"))) {
        what = QStringLiteral("ключът или разделът вече е зададен по-горе");
    } else if (d.contains(QLatin1String("end-of-file"))) {
        what = QStringLiteral("файлът свършва преди да е затворен текст, списък или раздел");
    } else if (d.contains(QLatin1String("comma"))) {
        what = QStringLiteral("излишна или липсваща запетая");
    } else if (d.contains(QLatin1String("control character"))) {
        what = QStringLiteral("недопустим управляващ знак");
    } else if (d.contains(QLatin1String("expected value"))) {
        what = QStringLiteral("липсва стойност след „=“");
    } else {
        // Any description that matches none of the fragments above falls back to the general shape
        // of a valid line.
        what = QStringLiteral("очаква се ключ = стойност, раздел [име] или коментар #");
    }
    // The offending character is the text after "saw '" up to the next quote, or the rest of the
    // description when no closing quote follows; "saw 'x'" adds „x“.
    const qsizetype saw = d.indexOf(QLatin1String("saw '"));
    if (saw >= 0) {
        const qsizetype from = saw + 5;
        const qsizetype to = d.indexOf(u'\'', from);
        what += QStringLiteral(", а стои „%1“").arg(d.mid(from, to < 0 ? -1 : to - from));
    }
    // The column is the parser's own, given as the character position in the message; the line
    // goes separately into SettingsError.
    return QStringLiteral("неправилен запис (знак %1): %2").arg(column).arg(what);
}

}  // namespace

QString switchComment(int k, bool on) {
    // k counts from 1, so it indexes the table at k - 1 and must lie within 1..kSwitchCount.
    const model::SwitchMeaning& s = model::switchTable()[static_cast<size_t>(k - 1)];
    // An off switch with an empty whenOff falls back to whenOn, so a switch with a single meaning
    // gets the same comment whichever way it is set.
    const std::string_view text = on || s.whenOff.empty() ? s.whenOn : s.whenOff;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString taskLine(int index, const TaskSettings& task) {
    // index counts from 0 while the comment counts from 1, so index 0 gets "задача 1"; every line,
    // the last one too, ends with the comma a TOML array allows.
    return withComment(QStringLiteral("    { level = %1, hint = %2, time = %3 },")
                           .arg(task.level)
                           .arg(task.hintSeconds)
                           .arg(task.countdownSeconds),
                       QStringLiteral("задача %1").arg(index + 1), kTaskCommentColumn);
}

// Writes the top-level keys, [switches], [tasks] and [points] in the order parseSettings reads
// them, so text made here from in-range settings reads back to the same values.
QString settingsText(const LessonSettings& s) {
    QString t;
    t += QStringLiteral(
             "# Настройки на електронния урок. Конфигурационен файл от тях:\n"
             "#   dulem-config write <този файл> %1.DLM\n\n")
             .arg(oneLine(s.identity));
    t += withComment(
        QStringLiteral("identity = ") + tomlString(s.identity),
        QStringLiteral("име на урока (до 15 знака), главни и малки букви се различават"));
    t += withComment(QStringLiteral("version = ") + number(s.version),
                     QStringLiteral("версия × 100: 96 се показва като .96"));
    t += withComment(QStringLiteral("date = ") + number(s.date),
                     QStringLiteral("дата на версията, показва се в заглавието"));

    // Switches are written as 1 or 0; readSwitches takes those as well as true and false.
    t += QStringLiteral("\n# Ключове: 1 = включено, 0 = изключено.\n[switches]\n");
    for (int k = 1; k <= kSwitchCount; ++k) {
        t += withComment(number(k) + QStringLiteral(" = ") + number(s.switches[k - 1] ? 1 : 0),
                         switchComment(k, s.switches[k - 1]));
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
    // Every stored task is written, not only the first count of them; readTasks accepts a list
    // longer than count, up to kMaxTasks, so the extra tasks survive a round trip.
    for (size_t i = 0; i < s.tasks.size(); ++i) {
        t += taskLine(static_cast<int>(i), s.tasks[i]);
    }
    t += QStringLiteral("]\n");

    t += QStringLiteral(
        "\n[points]\n"
        "# Скорост на четене на всяка точка от плана, в стотни от секундата на знак:\n"
        "# времето на точка е дължината на текста × скоростта / 100 + 2 секунди.\n");
    QStringList rates;
    // Rates 12 and 15 give "rates = [12, 15]"; no rates give "rates = []", which readPoints
    // accepts.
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
    // The reader keeps a reference to the parsed table, so the table must outlive it; lastLine is
    // where faults without a node of their own are reported.
    SettingsReader(const toml::table& root, int lastLine) : m_root(root), m_lastLine(lastLine) {}

    // Every step runs even after a fault, but fail keeps only the first, so the reported fault is
    // the earliest in this order: unknown top-level key, identity, version, date, switches, tasks,
    // points. The partly filled settings are dropped whenever a fault was kept.
    ParsedSettings read() {
        LessonSettings s;
        allowOnly(m_root, {"identity", "version", "date", "switches", "tasks", "points"});
        readIdentity(s);
        s.version = integer(m_root, "version", std::numeric_limits<qint32>::min(),
                            std::numeric_limits<qint32>::max());
        readDate(s);
        readSwitches(s);
        readTasks(s);
        readPoints(s);
        if (m_error) {
            return {std::nullopt, *m_error};
        }
        return {s, {}};
    }

  private:
    // A fault without a node of its own (a missing section) is told at the
    // end of the file, where the section would go.
    void fail(const toml::node* node, const QString& message) {
        // Later faults are ignored, so the first one found is the one reported.
        if (!m_error) {
            const int line = node ? static_cast<int>(node->source().begin.line) : m_lastLine;
            m_error = SettingsError{line, message};
        }
    }

    // Each key of the table outside the allowed set is a fault on that key's own node, so the
    // message names the key and its line.
    void allowOnly(const toml::table& table, std::set<std::string_view> keys) {
        for (const auto& [key, node] : table) {
            if (!keys.contains(key.str())) {
                fail(&node, QStringLiteral("непознат ключ „%1“")
                                .arg(QString::fromUtf8(key.str().data(),
                                                       static_cast<qsizetype>(key.str().size()))));
            }
        }
    }

    // A key that is present but not a table (for example "switches = 1") is reported as a missing
    // section at its own line; an absent one is reported at the last line.
    const toml::table* section(const char* name) {
        const toml::node* node = m_root.get(name);
        if (!node || !node->is_table()) {
            fail(node, QStringLiteral("липсва раздел [%1]").arg(QLatin1String(name)));
            return nullptr;
        }
        return node->as_table();
    }

    // where replaces the bare key in messages (for example "hint на задача 3"); a missing key is
    // reported at its table, and 0 is returned so the reading can go on.
    qint64 integer(const toml::table& table, const char* key, qint64 low, qint64 high,
                   const QString& where = {}) {
        const toml::node* node = table.get(key);
        const QString name = where.isEmpty() ? QLatin1String(key) : where;
        if (!node) {
            fail(&table, QStringLiteral("липсва „%1“").arg(name));
            return 0;
        }
        return integerValue(*node, low, high, name);
    }

    qint64 integerValue(const toml::node& node, qint64 low, qint64 high, const QString& name) {
        // value_exact accepts only a TOML integer, so 1.0 or "1" fails; both bounds are inclusive.
        // A level of 5 against 1..4 is a fault and gives 0.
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
            fail(node ? node : &m_root, QStringLiteral("„identity“ трябва да е текст в кавички"));
            return;
        }
        s.identity = QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
        // Windows-1251 takes one byte per character, so the identity must consist only of
        // characters it can encode and be at most kTextCapacity characters long.
        const std::optional<QByteArray> codes = files::toWindows1251(s.identity);
        if (!codes || codes->size() > files::config_layout::kTextCapacity) {
            fail(node, QStringLiteral("„identity“ трябва да е до %1 знака на кирилица или латиница")
                           .arg(files::config_layout::kTextCapacity));
        }
    }

    // A TOML date is the natural way to write one, but the file holds a number.
    void readDate(LessonSettings& s) {
        const toml::node* node = m_root.get("date");
        // A TOML date such as 2024-09-15 would otherwise fail as "not an integer"; it gets its own
        // message showing the digits-only form.
        if (node && (node->is_date() || node->is_date_time() || node->is_time())) {
            fail(node, QStringLiteral("„date“ се пише като едно число без тирета, например "
                                      "20240915 за 2024-09-15"));
            return;
        }
        // integer has already kept the value within the qint32 range, so this cast never changes
        // it.
        s.date = static_cast<qint32>(integer(m_root, "date", std::numeric_limits<qint32>::min(),
                                             std::numeric_limits<qint32>::max()));
    }

    void readSwitches(LessonSettings& s) {
        const toml::table* table = section("switches");
        if (!table) {
            return;
        }
        // keys holds views into the strings in names, so names is filled completely before the
        // views are taken; adding to names afterwards could move those strings and leave the views
        // dangling.
        std::set<std::string_view> keys;
        std::vector<std::string> names;
        for (int k = 1; k <= kSwitchCount; ++k) {
            names.push_back(std::to_string(k));
        }
        keys.insert(names.begin(), names.end());
        allowOnly(*table, keys);
        // The loop stops at the first missing key, since fail keeps only one fault anyway.
        for (int k = 1; k <= kSwitchCount; ++k) {
            const toml::node* node = table->get(names[k - 1]);
            if (!node) {
                fail(table, QStringLiteral("липсва ключ %1 в [switches]").arg(k));
                return;
            }
            // A switch may be true/false or 0/1: "5 = true" and "5 = 1" both turn switch 5 on,
            // while "5 = 2" fails the 0..1 range.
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
        // listed is bounded by the count just read, so count = 12 lets listed be from 0 to 12.
        s.taskCount = static_cast<qint32>(integer(*table, "count", 0, kMaxTasks));
        s.listedTasks = static_cast<qint32>(integer(*table, "listed", 0, s.taskCount));
        const toml::array* list = table->get_as<toml::array>("list");
        if (!list) {
            fail(table->get("list") ? table->get("list") : table,
                 QStringLiteral("„list“ трябва да е списък от задачи в [ ]"));
            return;
        }
        // The list must hold at least count tasks and at most kMaxTasks: with count = 12, 15
        // entries pass and 10 entries fail.
        if (list->size() > static_cast<size_t>(kMaxTasks) ||
            list->size() < static_cast<size_t>(s.taskCount)) {
            fail(list, QStringLiteral("описани са %1 задачи, а трябва да са от count (%2) до %3")
                           .arg(list->size())
                           .arg(s.taskCount)
                           .arg(kMaxTasks));
            return;
        }
        // Tasks are numbered from 1 in messages, matching the comments taskLine writes.
        for (size_t i = 0; i < list->size(); ++i) {
            s.tasks.push_back(readTask((*list)[i], static_cast<int>(i) + 1));
        }
    }

    TaskSettings readTask(const toml::node& node, int n) {
        const toml::table* task = node.as_table();
        // An entry that is not an inline table gives a default task; the fault is already kept, so
        // that task is never used.
        if (!task) {
            fail(&node,
                 QStringLiteral("задача %1 трябва да е { level = …, hint = …, time = … }").arg(n));
            return {};
        }
        allowOnly(*task, {"level", "hint", "time"});
        // The casts to qint16 cannot change the value, because every range passed to this lambda
        // lies within 0..32767.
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
        // A missing, non-array or over-long "rates" is reported at the key when it exists,
        // otherwise at the [points] line.
        if (!rates || rates->size() > static_cast<size_t>(kMaxPoints)) {
            fail(table->get("rates") ? table->get("rates") : table,
                 QStringLiteral("„rates“ трябва да е списък от до %1 числа").arg(kMaxPoints));
            return;
        }
        // Each rate must be an integer from 0 to 32767 and is numbered from 1 in messages.
        for (size_t i = 0; i < rates->size(); ++i) {
            s.readingRates.push_back(static_cast<qint16>(
                integerValue((*rates)[i], 0, std::numeric_limits<qint16>::max(),
                             QStringLiteral("скорост на точка %1").arg(i + 1))));
        }
    }

    const toml::table& m_root;
    int m_lastLine;
    std::optional<SettingsError> m_error;
};

}  // namespace

ParsedSettings parseSettings(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    try {
        // root is local to this block and the reader only references it while read() runs; a
        // syntax fault is thrown as parse_error and handled below.
        const toml::table root =
            toml::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
        const auto breaks = static_cast<int>(text.count(u'\n'));
        // The last line counts a final unterminated line: "a\nb\n" gives 2, "a\nb" gives 2, ""
        // gives 1, and "\n" gives 1.
        const int lastLine = text.endsWith(u'\n') ? std::max(breaks, 1) : breaks + 1;
        return SettingsReader(root, lastLine).read();
    } catch (const toml::parse_error& e) {
        return {std::nullopt,
                {static_cast<int>(e.source().begin.line),
                 parseErrorText(e.description(), static_cast<int>(e.source().begin.column))}};
    }
}

}  // namespace config_tool
