// SPDX-License-Identifier: GPL-3.0-or-later
#include "task_tests.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace results {

namespace {

// Files over 1 MiB (1 << 20 bytes) are reported as unreadable and never read.
constexpr qsizetype kLargestTestsFile = 1 << 20;

// A value that is not an array gives an empty list; an item that is not a string becomes an empty
// string.
QStringList stringsOf(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue& item : value.toArray()) {
        out << item.toString();
    }
    return out;
}

// Splits on LF or CRLF, trims each line and drops blank ones, so indentation and empty lines never
// affect matching. For example, "  5\r\n\r\n6\n" gives ["5", "6"].
QStringList printedLines(const QString& output) {
    QStringList lines;
    for (const QString& line : output.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) {
            lines << trimmed;
        }
    }
    return lines;
}

// A prompt may stand before the result on the same line.
bool lineMatches(const QString& printed, const QString& expected) {
    // Printed lines are trimmed but expected ones are not. The expected text must follow a space,
    // so "Сума: 12" matches "12" but "112" does not.
    return printed == expected || printed.endsWith(QLatin1Char(' ') + expected);
}

QString shortened(const QString& text) {
    constexpr int kShown = 60;
    // Keeps the first 60 characters and adds an ellipsis, so long output stays on one message
    // line.
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

}  // namespace

TaskTests parseTaskTests(const QByteArray& json, QString* problem) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Malformed JSON and valid JSON whose top level is not an object are both refused here.
    if (!document.isObject()) {
        *problem = QStringLiteral("не е JSON обект (%1)").arg(error.errorString());
        return {};
    }
    const QJsonObject object = document.object();
    TaskTests tests;
    // A missing or non-numeric "task" gives 0, which the check below reports.
    tests.task = object.value(QStringLiteral("task")).toInt();
    const QString answer = object.value(QStringLiteral("answer")).toString();
    // A missing "answer" reads as an empty string, which is not "program", so it is refused as an
    // unknown kind.
    if (answer == QStringLiteral("function")) {
        tests.answer = TaskTests::Answer::Function;
    } else if (answer == QStringLiteral("text")) {
        tests.answer = TaskTests::Answer::Text;
    } else if (answer != QStringLiteral("program")) {
        *problem = QStringLiteral("непознат вид отговор „%1“").arg(answer);
        return {};
    }
    // The driver is stored as an array of lines and joined into one source text.
    tests.driver = stringsOf(object.value(QStringLiteral("driver"))).join(QLatin1Char('\n'));
    tests.why = object.value(QStringLiteral("why")).toString();
    for (const QJsonValue& item : object.value(QStringLiteral("cases")).toArray()) {
        const QJsonObject c = item.toObject();
        // A missing "exact" reads as false, so the case matches lines in order and allows other
        // lines between them.
        tests.cases.append({c.value(QStringLiteral("stdin")).toString(),
                            stringsOf(c.value(QStringLiteral("expect"))),
                            c.value(QStringLiteral("exact")).toBool()});
    }
    // Only the first of these problems is reported. A text answer needs no cases.
    if (tests.task < 1) {
        *problem = QStringLiteral("няма номер на задача");
    } else if (tests.answer == TaskTests::Answer::Function && tests.driver.isEmpty()) {
        *problem = QStringLiteral("функция без програма, която да я извика");
    } else if (tests.answer != TaskTests::Answer::Text && tests.cases.isEmpty()) {
        *problem = QStringLiteral("няма тестове");
    }
    // Expects *problem to be empty on entry; otherwise even a valid file returns the empty
    // TaskTests (task 0).
    return problem->isEmpty() ? tests : TaskTests{};
}

TaskTestsLoad loadTaskTests(const QString& folder) {
    TaskTestsLoad load;
    // Names are sorted, so when two files give the same task number, the one earlier in name order
    // is kept.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("task_*.json")}, QDir::Files, QDir::Name);
    // A missing or empty folder gives this one problem line and an empty map.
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

// In exact mode the n-th expected line must match the n-th printed line, and no lines may be left
// over. Otherwise the expected lines only have to appear in order. Example: expected ["3","5"] and
// printed ["Въведи: 3","x","5"] passes loosely, but exact mode gives "ред 2: очаква се „5“, а е
// „x“".
QString outputMismatch(const TestCase& test, const QString& output) {
    const QStringList printed = printedLines(output);
    // Index of the next printed line to look at; it only moves forward.
    qsizetype at = 0;
    for (const QString& expected : test.expected) {
        if (test.exact) {
            if (at >= printed.size() || !lineMatches(printed[at], expected)) {
                return at < printed.size() ? QStringLiteral("ред %1: очаква се „%2“, а е „%3“")
                                                 .arg(at + 1)
                                                 .arg(expected, shortened(printed[at]))
                                           : QStringLiteral("липсва ред „%1“").arg(expected);
            }
            ++at;
            continue;
        }
        while (at < printed.size() && !lineMatches(printed[at], expected)) {
            ++at;
        }
        if (at == printed.size()) {
            return QStringLiteral("липсва ред „%1“").arg(expected);
        }
        // Stepping past the matched line keeps one printed line from satisfying two expected ones.
        ++at;
    }
    // Exact mode: any printed line after the last expected one fails the case.
    if (test.exact && at < printed.size()) {
        return QStringLiteral("излишен ред „%1“").arg(shortened(printed[at]));
    }
    return {};
}

}  // namespace results
