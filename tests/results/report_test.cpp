// SPDX-License-Identifier: GPL-3.0-or-later
// The copied-answer pairs and the spreadsheet's fields, without running anything.

#include "report.h"
#include "similarity.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// A copy with a comment and a renamed variable is paired with its source;
// the author's solution, handed in by several, the hint's code around a
// main of one's own, and a one-line answer that anyone writes are not.
TEST(Report, CopiedAnswersArePairedAndCommonCodeIsNot) {
    const QString source = QStringLiteral(
        "#include <iostream>\nusing namespace std;\nint sum(int n)\n{\n    if (n < 10) return n;\n"
        "    return n % 10 + sum(n / 10);\n}\nint main()\n{\n    int n;\n    cin >> n;\n"
        "    cout << \"Сума: \" << sum(n) << endl;\n    return 0;\n}");
    const QString copy = QString(source).replace("return 0;", "return 0; // мое");
    const QString author = QStringLiteral(
        "#include <iostream>\nusing namespace std;\nint digits(int n) { return n < 10 ? n : n % "
        "10 + digits(n / 10); }\nint main() { int n; cin >> n; cout << digits(n) << endl; }");
    const QString oneLine = QStringLiteral("int f(int n) { return n <= 1 ? 1 : n * f(n - 1); }");
    const QString hintCode = QStringLiteral(
        "long long memo[91]; long long fib(int n) { if (n < 2) return n; if (memo[n] != 0) return "
        "memo[n]; memo[n] = fib(n - 1) + fib(n - 2); return memo[n]; }");
    const QString hint = QStringLiteral("Започнете така: ") + hintCode;
    results::ClassReport report;
    report.tasks = {6};
    report.authorsAnswers = {{6, author}};
    report.hints = {{6, hint}};
    for (const QString& answer :
         {source, copy, author, author, oneLine, oneLine,
          hintCode + "\nint main() { int n; std::cin >> n; std::cout << fib(n); }",
          hintCode + "\nint main() { int n; std::cin >> n; std::cout << fib(n); }"}) {
        results::ClassReport::Row row;
        row.file.name = QStringLiteral("pc%1").arg(report.rows.size() + 1);
        row.file.sheet.answers.insert(6, answer);
        check::Verdict unchecked;
        unchecked.state = check::Verdict::State::NotChecked;
        row.verdicts.insert(6, unchecked);
        report.rows.append(row);
    }
    const QList<results::SimilarPair> pairs = results::similarAnswers(report);
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs[0].first, 0);
    EXPECT_EQ(pairs[0].second, 1);
    EXPECT_EQ(pairs[0].percent, 100);
    EXPECT_EQ(QString::fromUtf8(results::similarCsv(report).mid(3)),
              "\"Задача\";\"Ученик 1\";\"Ученик 2\";\"Общ код %\"\r\n6;\"pc1\";\"pc2\";100\r\n");
}

// A name or a title that looks like a placeholder is printed as written.
TEST(Report, NamesLikePlaceholdersStayAsWritten) {
    const QString answer = QStringLiteral(
        "#include <iostream>\nusing namespace std;\nint sum(int n)\n{\n    if (n < 10) return n;\n"
        "    return n % 10 + sum(n / 10);\n}\nint main()\n{\n    int n;\n    cin >> n;\n"
        "    cout << \"Сума: \" << sum(n) << endl;\n    return 0;\n}");
    results::ClassReport report;
    report.title = QStringLiteral("9%1 клас");
    report.tasks = {6};
    for (const char* name : {"sim%1", "pc%4"}) {
        results::ClassReport::Row row;
        row.file.name = QString::fromUtf8(name);
        row.file.sheet.answers.insert(6, answer);
        check::Verdict unchecked;
        unchecked.state = check::Verdict::State::NotChecked;
        row.verdicts.insert(6, unchecked);
        report.rows.append(row);
    }
    const QString html = results::reportHtml(report);
    EXPECT_TRUE(html.contains("<h1>9%1 клас</h1>\n<p class=\"about\">2 файла"));
    EXPECT_TRUE(html.contains("Задача 6: <b>sim%1</b> и <b>pc%4</b> — 100 % общ код"));
}

// A program the checker could not check is neither solved nor failed: its
// cell says why, the totals count it apart, and the command's exit says so.
TEST(Report, AProgramTheCheckerCouldNotCheckCountsApart) {
    results::ClassReport report;
    report.tasks = {6};
    const struct {
        check::Verdict::State state;
        int passed;
        const char* reason;
    } cells[] = {{check::Verdict::State::Checked, 3, ""},
                 {check::Verdict::State::Checked, 0, "очаква се „25“, а изведе „7“"},
                 {check::Verdict::State::NotChecked, 0, "пясъчникът не тръгна"}};
    for (const auto& cell : cells) {
        results::ClassReport::Row row;
        row.file.name = QStringLiteral("pc%1").arg(report.rows.size() + 1);
        row.file.sheet.answers.insert(6, QStringLiteral("int main() { return 0; }"));
        check::Verdict verdict;
        verdict.state = cell.state;
        verdict.passed = cell.passed;
        verdict.total = 3;
        verdict.failure.reason = QString::fromUtf8(cell.reason);
        row.verdicts.insert(6, verdict);
        report.rows.append(row);
    }
    EXPECT_EQ(results::cellText(report.rows[2], 6, report), "не е проверена: пясъчникът не тръгна");
    EXPECT_EQ(results::cellSymbol(report.rows[2], 6), "?");
    const results::TaskTotals totals = results::taskTotals(report, 6);
    EXPECT_EQ(totals.answered, 2);
    EXPECT_EQ(totals.solved, 1);
    EXPECT_EQ(totals.unchecked, 1);
    EXPECT_EQ(results::checkerFailures(report), 1);
    EXPECT_TRUE(results::reportHtml(report).contains("<td>1/2<br>50 %<br>? 1</td>"));
}

TEST(Report, TheSpreadsheetRunsNoFormulaFromAName) {
    results::ClassReport report;
    report.tasks = {1};
    for (const QString& name :
         {QStringLiteral("=HYPERLINK(\"http://x\";\"a\")"), QStringLiteral("pc \"2\"")}) {
        results::ClassReport::Row row;
        row.file.name = name;
        report.rows.append(row);
    }
    EXPECT_EQ(QString::fromUtf8(results::reportCsv(report).mid(3)),
              "\"Ученик\";\"Задача 1: тестове\";\"Задача 1: от\";\"Задача 1: компилира\";"
              "\"Задача 1: рекурсия\";\"Решени\"\r\n"
              "\"'=HYPERLINK(\"\"http://x\"\";\"\"a\"\")\";;;;;0\r\n"
              "\"pc \"\"2\"\"\";;;;;0\r\n");
}

}  // namespace
