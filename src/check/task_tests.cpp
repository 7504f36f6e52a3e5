// SPDX-License-Identifier: GPL-3.0-or-later
#include "task_tests.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace check {

namespace {

constexpr qsizetype kLargestTestsFile = 1 << 20;

QStringList stringsOf(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& item : value.toArray()) {
        out << item.toString();
    }
    return out;
}

// A number (a minus only where it cannot be a dash between two values), a
// range of the expected lines, the arrow of a move, or a word.
const QRegularExpression& tokenPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\p{L}\\p{N}_])-?\\d+\\.\\.-?\\d+|->|(?<![\\p{L}\\p{N}_])-\\d+|\\d+|"
                       "\\p{L}[\\p{L}\\p{N}_]*"));
    return pattern;
}

QStringList tokensOf(const QString& text) {
    QStringList tokens;
    auto it = tokenPattern().globalMatch(text);
    while (it.hasNext()) {
        tokens << it.next().captured();
    }
    return tokens;
}

bool isNumber(const QString& token) {
    return !token.isEmpty() &&
           (token[0].isDigit() || (token.size() > 1 && token[0] == '-' && token[1].isDigit()));
}

// 007 is 7 and -0 is 0, as a teacher reads them.
QString plainNumber(const QString& token) {
    const bool negative = token.startsWith(QLatin1Char('-'));
    QString digits = token.mid(negative ? 1 : 0);
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
    }
    return negative && digits != QStringLiteral("0") ? QLatin1Char('-') + digits : digits;
}

// The tokens of a text that the comparison sees: numbers, arrows and the words
// of the task; every other word is a label or a prompt.
QStringList keptTokens(const QString& text, const QStringList& words) {
    QStringList kept;
    for (const QString& token : tokensOf(text)) {
        if (token.contains(QStringLiteral(".."))) {
            kept << token;
        } else if (isNumber(token)) {
            kept << plainNumber(token);
        } else if (token == QStringLiteral("->") || words.contains(token.toCaseFolded())) {
            kept << token.toCaseFolded();
        }
    }
    return kept;
}

bool tokenMatches(const QString& printed, const QString& expected) {
    const qsizetype dots = expected.indexOf(QStringLiteral(".."));
    if (dots <= 0 || !isNumber(printed)) {
        return printed == expected;
    }
    bool ok = false;
    const qint64 value = printed.toLongLong(&ok);
    return ok && value >= expected.left(dots).toLongLong() &&
           value <= expected.mid(dots + 2).toLongLong();
}

bool endsWith(const QStringList& printed, const QStringList& expected) {
    if (printed.size() < expected.size()) {
        return false;
    }
    const qsizetype from = printed.size() - expected.size();
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (!tokenMatches(printed[from + i], expected[i])) {
            return false;
        }
    }
    return true;
}

// The last value printed is the last one expected, and the others stand
// before it in order, a student's labels (which may hold numbers) between.
bool endsWithInOrder(const QStringList& printed, const QStringList& expected) {
    if (expected.isEmpty()) {
        return true;
    }
    if (printed.isEmpty() || !tokenMatches(printed.last(), expected.last())) {
        return false;
    }
    qsizetype at = printed.size() - 1;
    for (qsizetype i = expected.size() - 2; i >= 0; --i) {
        do {
            --at;
        } while (at >= 0 && !tokenMatches(printed[at], expected[i]));
        if (at < 0) {
            return false;
        }
    }
    return true;
}

QString shortened(const QString& text) {
    constexpr int kShown = 60;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

// Numbers a sentence about the result may hold after it; none in the
// strict comparison.
using Explained = QSet<QString>;

bool allExplained(const QStringList& tokens, const Explained& explained) {
    return !tokens.isEmpty() && std::all_of(tokens.cbegin(), tokens.cend(), [&](const QString& t) {
        return explained.contains(t);
    });
}

// A sentence goes on after its result with a few numbers at most; the bound
// keeps an output of a megabyte of echoes from being compared a million times.
constexpr qsizetype kMostTrailing = 8;

// Whether the tokens, after dropping some explained ones at their end, pass match.
template <typename Match>
bool passesAfterExtras(const QStringList& printed, const Explained& explained, Match match) {
    const qsizetype least = std::max<qsizetype>(0, printed.size() - kMostTrailing);
    for (qsizetype k = printed.size(); k >= least; --k) {
        if (match(printed.first(k))) {
            return true;
        }
        if (k == 0 || !explained.contains(printed[k - 1])) {
            return false;
        }
    }
    return false;
}

QStringList expectedTokens(const TestCase& test, const QStringList& words) {
    QStringList expected;
    for (const QString& line : test.expected) {
        expected << keptTokens(line, words);
    }
    return expected;
}

QString looseMismatch(const TestCase& test, const QString& output, const QStringList& words,
                      const Explained& explained) {
    const QStringList expected = expectedTokens(test, words);
    const QStringList printed = keptTokens(output, words);
    if (passesAfterExtras(printed, explained,
                          [&](const QStringList& p) { return endsWithInOrder(p, expected); })) {
        return {};
    }
    const QString wanted = test.expected.join(QStringLiteral(" "));
    if (printed.isEmpty()) {
        return QStringLiteral("не изведе резултат; очаква се „%1“").arg(wanted);
    }
    return QStringLiteral("очаква се „%1“, а изведе „%2“")
        .arg(wanted, shortened(printed.mid(std::max<qsizetype>(0, printed.size() - expected.size()))
                                   .join(QLatin1Char(' '))));
}

struct PrintedLine {
    QString text;
    QStringList kept;
    bool prose;  // holds a word of its own: a prompt or a label
};

// The lines that hold something the comparison sees, or prose.
QList<PrintedLine> printedLines(const QString& output, const QStringList& words) {
    QList<PrintedLine> lines;
    for (const QString& line : output.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QStringList kept = keptTokens(line, words);
        const QStringList tokens = tokensOf(line);
        const bool prose = std::any_of(tokens.cbegin(), tokens.cend(), [&](const QString& t) {
            return t[0].isLetter() && !words.contains(t.toCaseFolded());
        });
        if (!kept.isEmpty() || prose) {
            lines.append({line.simplified(), kept, prose});
        }
    }
    return lines;
}

bool lineEndsWith(const PrintedLine& line, const QStringList& expected,
                  const Explained& explained) {
    return passesAfterExtras(line.kept, explained,
                             [&](const QStringList& p) { return endsWith(p, expected); });
}

QString exactMismatch(const TestCase& test, const QString& output, const QStringList& words,
                      const Explained& explained) {
    const QList<PrintedLine> printed = printedLines(output, words);
    qsizetype at = 0;
    // Prompt lines may come first; a line of bare values may not.
    while (!test.expected.isEmpty() && at < printed.size() && printed[at].prose &&
           !lineEndsWith(printed[at], keptTokens(test.expected.first(), words), explained)) {
        ++at;
    }
    for (qsizetype i = 0; i < test.expected.size(); ++i, ++at) {
        const QString& expected = test.expected[i];
        const QStringList values = keptTokens(expected, words);
        // A line of a sentence's numbers alone ("n = 3") is no result line.
        while (at < printed.size() && !lineEndsWith(printed[at], values, explained) &&
               allExplained(printed[at].kept, explained)) {
            ++at;
        }
        if (at >= printed.size()) {
            return QStringLiteral("липсва ред „%1“").arg(expected);
        }
        if (!lineEndsWith(printed[at], values, explained)) {
            return QStringLiteral("ред %1: очаква се „%2“, а е „%3“")
                .arg(i + 1)
                .arg(expected, shortened(printed[at].text));
        }
    }
    for (; at < printed.size(); ++at) {
        if (!printed[at].kept.isEmpty() && !allExplained(printed[at].kept, explained)) {
            return QStringLiteral("излишен ред „%1“").arg(shortened(printed[at].text));
        }
    }
    return {};
}

QString mismatch(const TestCase& test, const QString& output, const QStringList& words,
                 const Explained& explained) {
    return test.exact ? exactMismatch(test, output, words, explained)
                      : looseMismatch(test, output, words, explained);
}

// A number's base written after it, "100101(2)" or "100101_2", is no value.
QString withoutBaseMarkers(const QString& output) {
    static const QRegularExpression marker(
        QStringLiteral("(?<=\\d)\\s?(?:\\((?:2|8|10|16)\\)|_(?:2|8|10|16)(?!\\d))"));
    QString plain = output;
    return plain.replace(marker, QStringLiteral(" "));
}

Explained sentenceNumbers(const TestCase& test, const TaskTests& tests) {
    Explained explained;
    for (const QString& token : keptTokens(test.stdinText, {})) {
        explained.insert(token);
    }
    for (const QString& number : tests.sentenceNumbers) {
        explained.insert(plainNumber(number));
    }
    return explained;
}

// At most this many numbers of no known meaning beside the expected ones:
// more are no sentence.
constexpr qsizetype kMostUnexplained = 3;

// The numbers left over when the expected values are found in order among
// the printed ones. Empty when the values are not all there or a word or an
// arrow of the task is left over. An echo of the input counts as the value
// it equals: "n = 0, сумата е 5" and "сумата е 0 (1 цифра)" read alike.
QStringList unexplainedBeside(const QStringList& printed, const QStringList& expected,
                              const Explained& explained) {
    QStringList left;
    qsizetype next = 0;
    for (const QString& token : printed) {
        if (next < expected.size() && tokenMatches(token, expected[next])) {
            ++next;
        } else if (!isNumber(token)) {
            return {};
        } else if (!explained.contains(token)) {
            left << token;
        }
    }
    return next == expected.size() ? left : QStringList{};
}

}  // namespace

TaskTests parseTaskTests(const QByteArray& json, QString* problem) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject()) {
        // Qt's own words are English; the place of the fault is enough.
        *problem = error.error == QJsonParseError::NoError
                       ? QStringLiteral("не е JSON обект")
                       : QStringLiteral("не е JSON обект (грешка при знак %1)").arg(error.offset);
        return {};
    }
    const QJsonObject object = document.object();
    TaskTests tests;
    tests.task = object.value(QStringLiteral("task")).toInt();
    const QString answer = object.value(QStringLiteral("answer")).toString();
    if (answer == QStringLiteral("function")) {
        tests.answer = TaskTests::Answer::Function;
    } else if (answer == QStringLiteral("text")) {
        tests.answer = TaskTests::Answer::Text;
    } else if (answer != QStringLiteral("program")) {
        *problem = QStringLiteral("непознат вид отговор „%1“").arg(answer);
        return {};
    }
    tests.driver = stringsOf(object.value(QStringLiteral("driver"))).join(QLatin1Char('\n'));
    tests.title = object.value(QStringLiteral("title")).toString();
    tests.why = object.value(QStringLiteral("why")).toString();
    tests.recursion = object.value(QStringLiteral("recursion")).toBool();
    tests.review = object.value(QStringLiteral("review")).toBool();
    tests.sentenceNumbers = stringsOf(object.value(QStringLiteral("sentence_numbers")));
    for (const QJsonValue& item : object.value(QStringLiteral("cases")).toArray()) {
        const QJsonObject c = item.toObject();
        tests.cases.append({c.value(QStringLiteral("stdin")).toString(),
                            stringsOf(c.value(QStringLiteral("expect"))),
                            c.value(QStringLiteral("exact")).toBool(),
                            c.value(QStringLiteral("note")).toString(),
                            c.value(QStringLiteral("deepest")).toInt(),
                            c.value(QStringLiteral("example")).toBool()});
        for (const QString& line : tests.cases.last().expected) {
            for (const QString& word : wordsOf(line)) {
                if (!tests.words.contains(word)) {
                    tests.words << word;
                }
            }
        }
    }
    if (tests.task < 1) {
        *problem = QStringLiteral("няма номер на задача");
    } else if (tests.answer == TaskTests::Answer::Function && tests.driver.isEmpty()) {
        *problem = QStringLiteral("функция без програма, която да я извика");
    } else if (tests.answer != TaskTests::Answer::Text && tests.cases.isEmpty()) {
        *problem = QStringLiteral("няма тестове");
    } else if (std::count_if(tests.cases.cbegin(), tests.cases.cend(),
                             [](const TestCase& c) { return c.example; }) > 1) {
        *problem = QStringLiteral("повече от един пример");
    }
    return problem->isEmpty() ? tests : TaskTests{};
}

const TestCase* TaskTests::example() const {
    const auto found =
        std::find_if(cases.cbegin(), cases.cend(), [](const TestCase& c) { return c.example; });
    return found == cases.cend() ? nullptr : &*found;
}

TaskTestsLoad loadTaskTests(const QString& folder) {
    TaskTestsLoad load;
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("task_*.json")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        load.problems << QStringLiteral("%1: няма тестове на задачите").arg(folder);
    }
    for (const QString& name : names) {
        QFile file(QDir(folder).filePath(name));
        QString problem;
        TaskTests tests;
        if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestTestsFile) {
            problem = QStringLiteral("не може да се прочете");
        } else {
            tests = parseTaskTests(file.readAll(), &problem);
        }
        if (!problem.isEmpty()) {
            load.problems << QStringLiteral("%1: %2").arg(name, problem);
        } else if (load.tasks.contains(tests.task)) {
            load.problems
                << QStringLiteral("%1: задача %2 вече има тестове").arg(name).arg(tests.task);
        } else {
            load.tasks.insert(tests.task, tests);
        }
    }
    return load;
}

OutputJudgement judgeOutput(const TestCase& test, const QString& output, const TaskTests& tests) {
    using Outcome = OutputJudgement::Outcome;
    const QString strict = mismatch(test, output, tests.words, {});
    if (strict.isEmpty()) {
        return {};
    }
    const Explained explained = sentenceNumbers(test, tests);
    const QString plain = withoutBaseMarkers(output);
    if (mismatch(test, plain, tests.words, explained).isEmpty()) {
        return {};
    }
    const QStringList unexplained = unexplainedBeside(keptTokens(plain, tests.words),
                                                      expectedTokens(test, tests.words), explained);
    if (unexplained.isEmpty() || unexplained.size() > kMostUnexplained) {
        return {Outcome::Failed, strict};
    }
    return {Outcome::Review,
            QStringLiteral("изведе очакваното „%1“, но и числата „%2“ — за преглед")
                .arg(test.expected.join(QStringLiteral(" ")), unexplained.join(QLatin1Char(' ')))};
}

QStringList wordsOf(const QString& text) {
    QStringList words;
    for (const QString& token : tokensOf(text)) {
        if (token[0].isLetter()) {
            words << token.toCaseFolded();
        }
    }
    return words;
}

}  // namespace check
