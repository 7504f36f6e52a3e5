// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_edit.h"

#include "settings_text.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace config_tool {

namespace {

// What each character of the text is to the editor.
enum class Kind : char { Code, Text, Comment };

// Marks strings and comments, so that brackets, "=" and "#" are read only in code.
std::vector<Kind> kinds(const QString& text) {
    // Every character starts as code. "#" marks a comment up to, but not including, the newline. A
    // quote opens a string, tripled for the multi-line form.
    std::vector<Kind> kind(static_cast<std::size_t>(text.size()), Kind::Code);
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto mark = [&](qsizetype from, qsizetype to, Kind k) {
        // mark clamps its end to the text's size, so an unterminated string or a comment at the
        // end stays in range.
        std::fill(kind.begin() + from, kind.begin() + std::min(to, n), k);
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == u'#') {
            const qsizetype end = text.indexOf(u'\n', i);
            mark(i, end < 0 ? n : end, Kind::Comment);
            i = end < 0 ? n : end;
        } else if (c == u'"' || c == u'\'') {
            const QString triple(3, c);
            const bool multi = text.mid(i, 3) == triple;
            qsizetype j = i + (multi ? 3 : 1);
            // A single-quoted or single-line string ends at its quote or at a newline; a triple
            // one ends only at three quotes.
            while (j < n && (multi ? text.mid(j, 3) != triple : text[j] != c) &&
                   (multi || text[j] != u'\n')) {
                // Only in double-quoted strings does a backslash skip the next character, so
                // "a\"b" stays one string; in single-quoted strings a backslash is plain.
                j += (c == u'"' && text[j] == u'\\') ? 2 : 1;
            }
            // The closing quote or quotes belong to the string. In `a = "x#y" # c`, the "#" inside
            // the quotes is text and only the second one starts a comment.
            j = std::min(n, j + (multi ? 3 : 1));
            mark(i, j, Kind::Text);
            i = j;
        } else {
            ++i;
        }
    }
    return kind;
}

// One "key = value" of the text: the section it is in and where its value lies.
struct Entry {
    // Empty for keys above the first section header.
    QString section;
    QString key;
    qsizetype from = 0;  // the value's first character
    qsizetype to = 0;    // past its last
};

// A replacement of the text between two offsets.
struct Edit {
    // Offsets refer to the unedited text. from equal to to means an insertion.
    qsizetype from;
    qsizetype to;
    QString with;
};

// The editor never changes m_text. Edits are collected against the original offsets and applied
// only by edited(), so the Entry offsets and every offset computed from text() stay valid while
// edits pile up. Entries are read once, in the constructor.
class ValueEditor {
  public:
    explicit ValueEditor(const QString& text) : m_text(text), m_kind(kinds(text)) { readEntries(); }

    // The first entry with this section and key, or null.
    const Entry* find(const QString& section, const QString& key) const {
        for (const Entry& e : m_entries) {
            if (e.section == section && e.key == key) {
                return &e;
            }
        }
        return nullptr;
    }

    // A value on one line; the comment after it keeps its column where it can.
    void setScalar(const Entry& e, const QString& value) {
        // An unchanged value adds no edit.
        if (m_text.mid(e.from, e.to - e.from) == value) {
            return;
        }
        qsizetype spaces = 0;
        while (e.to + spaces < m_text.size() && m_text[e.to + spaces] == u' ') {
            ++spaces;
        }
        const bool commentFollows =
            e.to + spaces < m_text.size() && kindAt(e.to + spaces) == Kind::Comment;
        const qsizetype grow = value.size() - (e.to - e.from);
        if (!commentFollows || grow == 0) {
            m_edits.push_back({e.from, e.to, value});
        } else if (grow > 0) {
            // When the value grows, up to one fewer than the following spaces is consumed. For "5"
            // becoming "120" with 4 spaces before "#", 2 spaces go and the comment keeps its
            // column. With a single space nothing is consumed, and the comment moves right.
            m_edits.push_back({e.from, e.to + std::min(grow, spaces - 1), value});
        } else {
            // When the value shrinks, it is padded with spaces by as much as it shrank, so the
            // comment stays put.
            m_edits.push_back({e.from, e.to, value + QString(-grow, u' ')});
        }
    }

    // The comment on the line of offset at, without "#"; its span in from/to.
    QString commentOnLine(qsizetype at, qsizetype& from, qsizetype& to) const {
        // from stops at the first comment character on the line. Without a comment, from and to
        // both end at the line's end and the result is empty.
        to = m_text.indexOf(u'\n', at);
        to = to < 0 ? m_text.size() : to;
        from = at;
        while (from < to && kindAt(from) != Kind::Comment) {
            ++from;
        }
        return from < to ? m_text.mid(from + 1, to - from - 1).trimmed() : QString();
    }

    void replace(qsizetype from, qsizetype to, const QString& with) {
        m_edits.push_back({from, to, with});
    }

    // The "{ … }" items of an array value, as offsets of their braces.
    std::vector<std::pair<qsizetype, qsizetype>> items(const Entry& e) const {
        // Only the outer "{ … }" items are listed: after each one, the scan jumps to its closing
        // brace, so nested braces inside an item are not reported separately.
        std::vector<std::pair<qsizetype, qsizetype>> found;
        for (qsizetype i = e.from + 1; i < e.to - 1; ++i) {
            if (kindAt(i) == Kind::Code && m_text[i] == u'{') {
                const qsizetype close = closing(i);
                found.emplace_back(i, close);
                i = close;
            }
        }
        return found;
    }

    bool hasComment(qsizetype from, qsizetype to) const {
        for (qsizetype i = from; i < to; ++i) {
            if (kindAt(i) == Kind::Comment) {
                return true;
            }
        }
        return false;
    }

    const QString& text() const { return m_text; }

    QString edited() const {
        // Edits are applied from the highest start down, so each replacement leaves the offsets of
        // the ones still to come unchanged. This relies on the edits not overlapping.
        std::vector<Edit> edits = m_edits;
        std::sort(edits.begin(), edits.end(),
                  [](const Edit& a, const Edit& b) { return a.from > b.from; });
        QString out = m_text;
        for (const Edit& e : edits) {
            out.replace(e.from, e.to - e.from, e.with);
        }
        return out;
    }

  private:
    Kind kindAt(qsizetype i) const { return m_kind[static_cast<std::size_t>(i)]; }

    // The bracket or brace that closes the one at open; the text's end when none does.
    qsizetype closing(qsizetype open) const {
        // Brackets and braces share one depth counter and are not matched by kind. Those inside
        // strings and comments are skipped.
        int depth = 0;
        for (qsizetype i = open; i < m_text.size(); ++i) {
            if (kindAt(i) != Kind::Code) {
                continue;
            }
            const QChar c = m_text[i];
            depth += (c == u'[' || c == u'{') ? 1 : (c == u']' || c == u'}') ? -1 : 0;
            if (depth == 0) {
                return i;
            }
        }
        return m_text.size() - 1;
    }

    qsizetype lineEnd(qsizetype at) const {
        const qsizetype end = m_text.indexOf(u'\n', at);
        return end < 0 ? m_text.size() : end;
    }

    static QString unquoted(QString name) {
        // The first and last characters are dropped whenever the first one is a quote, so `"1"`
        // becomes 1.
        name = name.trimmed();
        if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'')) {
            name = name.mid(1, name.size() - 2);
        }
        return name;
    }

    void readEntries() {
        QString section;
        qsizetype at = 0;
        while (at < m_text.size()) {
            qsizetype start = at;
            while (start < m_text.size() && (m_text[start] == u' ' || m_text[start] == u'\t')) {
                ++start;
            }
            const qsizetype end = lineEnd(at);
            // Blank lines, comment-only lines, and lines that begin inside a string are skipped.
            if (start >= end || kindAt(start) != Kind::Code) {
                at = end + 1;
                continue;
            }
            // A line starting with "[" is a section header. Every entry after it, up to the next
            // header, belongs to that section.
            if (m_text[start] == u'[') {
                const qsizetype close = m_text.indexOf(u']', start);
                section = unquoted(m_text.mid(start + 1, close - start - 1));
                at = end + 1;
                continue;
            }
            // readEntry returns the end of the value's last line, so a multi-line array is
            // consumed whole and its inner lines are never read as keys.
            at = readEntry(section, start, end) + 1;
        }
    }

    // Reads "key = value" from start; where its last line ends.
    qsizetype readEntry(const QString& section, qsizetype start, qsizetype end) {
        qsizetype equals = start;
        // The first "=" outside strings and comments splits the key from the value. A line with no
        // "=", or with nothing after it on the line, gives no entry.
        while (equals < end && !(kindAt(equals) == Kind::Code && m_text[equals] == u'=')) {
            ++equals;
        }
        qsizetype from = equals + 1;
        while (from < end && m_text[from] == u' ') {
            ++from;
        }
        if (equals >= end || from >= end) {
            return end;
        }
        qsizetype to = from;
        // An array or inline table spans to its closing bracket, across lines if need be. A scalar
        // ends at its last non-blank character before any comment: `hint = 120   # s` gives "120".
        if (m_text[from] == u'[' || m_text[from] == u'{') {
            to = closing(from) + 1;
        } else {
            for (qsizetype i = from; i < end && kindAt(i) != Kind::Comment; ++i) {
                if (m_text[i] != u' ' && m_text[i] != u'\t') {
                    to = i + 1;
                }
            }
        }
        m_entries.push_back({section, unquoted(m_text.mid(start, equals - start)), from, to});
        return lineEnd(to);
    }

    QString m_text;
    std::vector<Kind> m_kind;
    std::vector<Entry> m_entries;
    std::vector<Edit> m_edits;
};

// A number inside an inline task, "hint = 120" to "hint = 90", leaving the rest.
QString withTaskValues(QString item, const TaskSettings& task) {
    // Each "key = integer" in the item gets the new number, with the key and spacing kept by
    // capture 1. \b stops "level" matching inside a longer word such as "xlevel". A missing key
    // leaves the item unchanged, and settingsTextKeeping's final check then rejects the result.
    const std::pair<const char*, int> fields[] = {
        {"level", task.level}, {"hint", task.hintSeconds}, {"time", task.countdownSeconds}};
    for (const auto& [key, value] : fields) {
        const QRegularExpression number(QStringLiteral("(\\b%1\\s*=\\s*)[-+]?\\d+").arg(key));
        item.replace(number, QStringLiteral("\\1%1").arg(value));
    }
    return item;
}

void editTasks(ValueEditor& editor, const Entry& list, const std::vector<TaskSettings>& before,
               const std::vector<TaskSettings>& tasks) {
    const auto items = editor.items(list);
    const QString& text = editor.text();
    // Items and tasks pair up by position. A task equal to the one that was parsed before keeps
    // its text untouched.
    const std::size_t kept = std::min(items.size(), tasks.size());
    for (std::size_t i = 0; i < kept; ++i) {
        if (i < before.size() && before[i] == tasks[i]) {
            continue;
        }
        const auto [open, close] = items[i];
        editor.replace(open, close + 1, withTaskValues(text.mid(open, close - open + 1), tasks[i]));
    }
    // Tasks past the new count go with their lines.
    for (std::size_t i = kept; i < items.size(); ++i) {
        const auto [open, close] = items[i];
        const qsizetype lineStart = text.lastIndexOf(u'\n', open) + 1;
        qsizetype lineEnd = text.indexOf(u'\n', close);
        lineEnd = lineEnd < 0 ? text.size() : lineEnd;
        // "Alone" here means only blanks before the item on its line. Such a line is deleted
        // whole, with its newline, when it ends before the closing bracket. Otherwise only the
        // item and the commas and spaces after it are removed.
        const bool aloneOnLine = text.mid(lineStart, open - lineStart).trimmed().isEmpty();
        qsizetype after = close + 1;
        while (after < list.to - 1 && (text[after] == u',' || text[after] == u' ')) {
            ++after;
        }
        if (aloneOnLine && lineEnd < list.to - 1) {
            editor.replace(lineStart, lineEnd + 1, {});
        } else {
            editor.replace(open, after, {});
        }
    }
    if (tasks.size() <= items.size()) {
        return;
    }
    // New tasks go on lines of their own before the closing bracket.
    const qsizetype bracket = list.to - 1;
    // The bracket counts as alone when only blanks precede it on its line.
    const bool bracketAlone = text.mid(text.lastIndexOf(u'\n', bracket) + 1,
                                       bracket - text.lastIndexOf(u'\n', bracket) - 1)
                                  .trimmed()
                                  .isEmpty();
    QString added;
    for (std::size_t i = items.size(); i < tasks.size(); ++i) {
        added += taskLine(static_cast<int>(i), tasks[i]);
    }
    // A comma goes after the old last item unless spaces and then a comma already follow it. For
    // example, `{…} ]` gets `{…},` before the new lines.
    if (!items.empty()) {
        const qsizetype last = items.back().second + 1;
        qsizetype next = last;
        while (next < bracket && text[next] == u' ') {
            ++next;
        }
        if (text[next] != u',') {
            editor.replace(last, last, QStringLiteral(","));
        }
    }
    // When the bracket is alone, the new lines go in at the start of its line, so it stays on a
    // line of its own. Otherwise a newline is put before them, right ahead of the bracket.
    if (bracketAlone) {
        const qsizetype lineStart = text.lastIndexOf(u'\n', bracket) + 1;
        editor.replace(lineStart, lineStart, added);
    } else {
        editor.replace(bracket, bracket, u'\n' + added);
    }
}

void editRates(ValueEditor& editor, const Entry& rates, const std::vector<qint16>& values) {
    QStringList numbers;
    for (const qint16 r : values) {
        numbers.append(QString::number(r));
    }
    const QString fresh = u'[' + numbers.join(QStringLiteral(", ")) + u']';
    // Without comments inside, the whole array becomes one line, such as "[1, 2, 3]".
    if (!editor.hasComment(rates.from, rates.to)) {
        editor.setScalar(rates, fresh);
        return;
    }
    // Rates with notes between them: each number in its place, when they are as many.
    static const QRegularExpression number(QStringLiteral("[-+]?\\d+"));
    const QString text = editor.text();
    std::vector<std::pair<qsizetype, qsizetype>> found;
    qsizetype from = 0;
    qsizetype to = 0;
    // Each pass takes one line: at starts at the value, so the key is not scanned, and to is that
    // line's end. Numbers are gathered only from the part before any comment, and on the last line
    // only up to the value's end.
    for (qsizetype at = rates.from; at < rates.to; at = to + 1) {
        editor.commentOnLine(at, from, to);
        const QString code = text.mid(at, std::min(from, rates.to) - at);
        for (auto m = number.globalMatch(code); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            found.emplace_back(at + match.capturedStart(), at + match.capturedEnd());
        }
    }
    // A different count of numbers cannot be matched place by place, so the array is written on
    // one line and the comments inside are lost.
    if (found.size() != values.size()) {
        editor.setScalar(rates, fresh);
        return;
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        editor.replace(found[i].first, found[i].second, numbers[static_cast<qsizetype>(i)]);
    }
}

void editSwitch(ValueEditor& editor, const Entry& e, int k, bool was, bool on) {
    if (was == on) {
        return;
    }
    const QString old = editor.text().mid(e.from, e.to - e.from);
    // The new value keeps the old spelling: true/false words, or 1/0.
    const bool words = old == QLatin1String("true") || old == QLatin1String("false");
    editor.setScalar(
        e, words ? QString::fromLatin1(on ? "true" : "false") : QString::number(on ? 1 : 0));
    // A note that told the old value's meaning would now mislead.
    qsizetype from = 0;
    qsizetype to = 0;
    // Only a comment that exactly matches the old value's description is replaced; any other note
    // on the line is kept.
    if (editor.commentOnLine(e.to, from, to) == switchComment(k, was)) {
        editor.replace(from, to, QStringLiteral("# ") + switchComment(k, on));
    }
}

}  // namespace

QString settingsTextKeeping(const QString& earlier, const LessonSettings& s) {
    const ParsedSettings before = parseSettings(earlier);
    // Text that does not parse gives no layout to keep, so a freshly written text is returned.
    if (!before.settings) {
        return settingsText(s);
    }
    ValueEditor editor(earlier);
    // Only keys already present are edited; a missing one is not added. The round-trip check at
    // the end then falls back to a fresh text.
    const auto scalar = [&](const QString& section, const QString& key, const QString& value) {
        if (const Entry* e = editor.find(section, key)) {
            editor.setScalar(*e, value);
        }
    };
    scalar({}, QStringLiteral("identity"), tomlString(s.identity));
    scalar({}, QStringLiteral("version"), QString::number(s.version));
    scalar({}, QStringLiteral("date"), QString::number(s.date));
    // Switch k is stored at index k - 1, and only the switches present in the text are edited.
    for (int k = 1; k <= kSwitchCount; ++k) {
        if (const Entry* e = editor.find(QStringLiteral("switches"), QString::number(k))) {
            editSwitch(editor, *e, k, before.settings->switches[k - 1], s.switches[k - 1]);
        }
    }
    scalar(QStringLiteral("tasks"), QStringLiteral("count"), QString::number(s.taskCount));
    scalar(QStringLiteral("tasks"), QStringLiteral("listed"), QString::number(s.listedTasks));
    if (const Entry* list = editor.find(QStringLiteral("tasks"), QStringLiteral("list"))) {
        editTasks(editor, *list, before.settings->tasks, s.tasks);
    }
    if (const Entry* rates = editor.find(QStringLiteral("points"), QStringLiteral("rates"))) {
        editRates(editor, *rates, s.readingRates);
    }
    // Whatever the layout, the text must read back as exactly these settings.
    const QString edited = editor.edited();
    // Any edit that did not land as meant, such as a missing key, a number withTaskValues could
    // not replace, or a value the parser reads differently, makes the whole layout give way to
    // settingsText(s).
    const ParsedSettings after = parseSettings(edited);
    return after.settings && *after.settings == s ? edited : settingsText(s);
}

}  // namespace config_tool
