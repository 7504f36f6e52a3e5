// SPDX-License-Identifier: GPL-3.0-or-later
#include "example_report.h"

#include "explanations.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace check {

namespace {

constexpr qsizetype kShownLines = 12;
// Passed to toldWarnings as its most, so at most two warnings reach the report.
constexpr int kShownWarnings = 2;

// A text of several lines cut to the first few, as the field shows them.
QString shownLines(const QString& text) {
    // Trimming first keeps a trailing newline or leading blank lines from counting as lines, or
    // from turning a one-line text into a multi-line one.
    QStringList lines = text.trimmed().split(QLatin1Char('\n'));
    if (lines.size() > kShownLines) {
        lines = lines.mid(0, kShownLines);
        lines << QStringLiteral("…");
    }
    return lines.join(QLatin1Char('\n'));
}

// "9..21" in an expected line is any number in that range.
QString readableExpected(const QStringList& expected) {
    // Either end may be negative: "-3..5" becomes "от -3 до 5"; lines without a range pass
    // unchanged.
    static const QRegularExpression range(QStringLiteral("(-?\\d+)\\.\\.(-?\\d+)"));
    return QString(expected.join(QLatin1Char('\n')))
        .replace(range, QStringLiteral("от \\1 до \\2"));
}

// A text told after a label: on the same line when it has one line.
QString labelled(const QString& label, const QString& text) {
    const QString shown = shownLines(text);
    // An empty or whitespace-only text shows the label with a mark for nothing rather than a bare
    // label.
    if (shown.isEmpty()) {
        return label + QStringLiteral(" (нищо)");
    }
    return shown.contains(QLatin1Char('\n')) ? label + QLatin1Char('\n') + shown
                                             : label + QLatin1Char(' ') + shown;
}

// NotAsked and Unknown give an empty string, which checkedReport's removeAll drops.
QString recursionLine(Verdict::Recursion recursion) {
    switch (recursion) {
        case Verdict::Recursion::Recurses:
            return QStringLiteral("Програмата е рекурсивна.");
        case Verdict::Recursion::None:
            return QStringLiteral("Програмата е без рекурсия, а условието иска рекурсия.");
        case Verdict::Recursion::NotAsked:
        case Verdict::Recursion::Unknown:
            break;
    }
    return {};
}

// The verdict first, where the field shows it without scrolling; then the
// example, what was printed and what was expected.
QString checkedReport(const Verdict& verdict, const TestCase& example, bool asksRecursion) {
    // A full pass wins; otherwise a positive review count means the expected output came with
    // extra numbers and goes to the teacher; only then is the failure reason told.
    QStringList lines{
        verdict.passed == verdict.total
            ? QStringLiteral("Програмата се компилира. Примерът минава.")
        : verdict.review > 0
            ? QStringLiteral("Програмата се компилира. Изведе очакваното, но и други числа: "
                             "учителят ще прецени дали отговорът е верен.")
            : QStringLiteral("Програмата се компилира. Примерът не минава: %1.")
                  .arg(verdict.failure.reason)};
    if (asksRecursion) {
        lines << recursionLine(verdict.recursion);
    }
    lines << toldWarnings(verdict.compilerWarns, kShownWarnings);
    lines << labelled(QStringLiteral("Пример, вход:"), example.stdinText)
          << labelled(QStringLiteral("Изведе:"), verdict.firstPrinted)
          << labelled(QStringLiteral("Очаква се:"), readableExpected(example.expected));
    // Drops the empty recursion line; the labelled fields are never empty, since they carry at
    // least their label.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

// Only the first line of the compiler's output is parsed: an error in answer.cpp becomes "Ред N:
// message", one in driver.cpp is told as in the calling program without a line number, and any
// other first line is told as it stands.
QString firstCompilerError(const QString& compilerSays) {
    static const QRegularExpression located(
        QStringLiteral("^(answer|driver)\\.cpp:(\\d+):(?:\\d+:)? *(?:fatal )?error: (.*)$"));
    const QString first = compilerSays.section(QLatin1Char('\n'), 0, 0).trimmed();
    const QRegularExpressionMatch m = located.match(first);
    QString told = first;
    if (m.hasMatch()) {
        told =
            m.captured(1) == QStringLiteral("answer")
                ? QStringLiteral("Ред %1: %2").arg(m.captured(2), m.captured(3))
                : QStringLiteral("В програмата, която извиква функциите ви: %1").arg(m.captured(3));
    }
    // The compiler's own hint at a missing header names the cause best.
    const QString note = compilerSays.section(QLatin1Char('\n'), 1, 1).trimmed();
    // A second line holding the compiler's include hint gives the cause and its note text is
    // appended; without one, the table of common mistakes is tried on the first line.
    QString cause = missingHeaderCause(note);
    if (!cause.isEmpty()) {
        told += QStringLiteral("\nПодсказка на компилатора: ") +
                note.section(QStringLiteral("note: "), 1);
    } else {
        cause = usualCause(first);
    }
    if (!cause.isEmpty()) {
        return told + QStringLiteral("\nЧеста причина: ") + cause + '.';
    }
    // Reached only when no cause was found; the header hint searches the first line alone.
    const QString header = missingHeaderHint(first);
    return header.isEmpty() ? told : told + QLatin1Char('\n') + header;
}

QString missingHeaderHint(const QString& compilerSays) {
    static const QRegularExpression missing(
        QStringLiteral("fatal error: ([^:\\s]+): No such file or directory"));
    // For these the hint names today's header by dropping ".h": iostream.h becomes <iostream>.
    static const QSet<QString> renamed{"iostream.h", "fstream.h", "iomanip.h", "strstream.h"};
    // A failed match captures an empty string, which is the early return below.
    const QString header = missing.match(compilerSays).captured(1);
    if (header.isEmpty()) {
        return {};
    }
    if (renamed.contains(header)) {
        return QStringLiteral(
                   "<%1> е заглавен файл на стар компилатор: „#include <%2>“ и „using "
                   "namespace std;“.")
            .arg(header, header.chopped(2));
    }
    return QStringLiteral(
               "Заглавният файл <%1> го няма в g++ (той е на друг компилатор или система): "
               "програмата трябва да мине без него.")
        .arg(header);
}

QString exampleReport(const Verdict& verdict, const TestCase& example, bool asksRecursion) {
    // Only a Checked verdict gets the full report; Text, NotChecked and CompileError each give a
    // single message.
    switch (verdict.state) {
        case Verdict::State::Text:
            return QStringLiteral(
                "Отговорът не прилича на програма (няма блок във фигурни скоби „{ }“), затова "
                "не е проверен.");
        case Verdict::State::NotChecked:
            return QStringLiteral("Проверката не можа да се направи: %1.")
                .arg(verdict.failure.reason.isEmpty() ? QStringLiteral("няма пясъчник")
                                                      : verdict.failure.reason);
        case Verdict::State::CompileError:
            return QStringLiteral("Програмата не се компилира.\n") +
                   firstCompilerError(verdict.compilerSays);
        case Verdict::State::Checked:
            break;
    }
    return checkedReport(verdict, example, asksRecursion);
}

}  // namespace check
