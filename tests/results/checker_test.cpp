// SPDX-License-Identifier: GPL-3.0-or-later
// What the checker makes of an answer before and after the compiler, and
// the spreadsheet's fields, without running anything.

#include "checker.h"
#include "report.h"
#include "similarity.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// Only error lines are kept, with their directory stripped to answer.cpp and joined with \n
// without a trailing break. The "In function" context line, code excerpt lines and warnings are
// dropped.
TEST(Checker, ShortensTheCompilersMessagesToTheirErrors) {
    const QString gcc =
        "/box/answer.cpp: In function ‘int main()’:\n"
        "/box/answer.cpp:5:25: error: expected ‘;’ before ‘return’\n"
        "    5 |     if (n == 0) return 1\n"
        "/box/answer.cpp:7:1: warning: no return statement\n"
        "/box/answer.cpp:9:3: error: ‘cot’ was not declared in this scope\n";
    EXPECT_EQ(results::shortCompilerErrors(gcc),
              "answer.cpp:5:25: error: expected ‘;’ before ‘return’\n"
              "answer.cpp:9:3: error: ‘cot’ was not declared in this scope");
    // Linker output with an undefined reference to main is replaced by one message that there is
    // no main function, and the collect2 line is kept.
    EXPECT_EQ(results::shortCompilerErrors(
                  "/usr/bin/ld: crt1.o: in function `_start':\n"
                  "(.text+0x17): undefined reference to `main'\ncollect2: error: ld returned 1\n"),
              "няма функция main\ncollect2: error: ld returned 1");
}

// For a Function answer, a #define renames the answer's own main before the answer and #undef
// restores it before the driver, so only the driver's main is the entry point. The #line
// directives make errors name answer.cpp or driver.cpp with the student's own line numbers.
TEST(Checker, AFunctionAnswerIsCompiledWithTheDriverAndItsOwnMainSetAside) {
    results::TaskTests function;
    function.answer = results::TaskTests::Answer::Function;
    function.driver = "int main() { return isEven(2) ? 0 : 1; }";
    const QString source = results::sourceOf("bool isEven(int n) { return n % 2 == 0; }", function);
    EXPECT_EQ(source,
              "#define main dulem_answer_main\n#line 1 \"answer.cpp\"\n"
              "bool isEven(int n) { return n % 2 == 0; }\n#undef main\n#line 1 \"driver.cpp\"\n"
              "int main() { return isEven(2) ? 0 : 1; }\n");
    // A default TaskTests adds only the answer's #line directive and a closing newline.
    EXPECT_EQ(results::sourceOf("int main() {}", results::TaskTests{}),
              "#line 1 \"answer.cpp\"\nint main() {}\n");
    // An answer with code counts as a program, and a prose explanation does not.
    EXPECT_TRUE(results::looksLikeProgram("int f() { return 1; }"));
    EXPECT_FALSE(results::looksLikeProgram("Отпечатва 3 2 1 1 2 3, защото..."));
}

// Nodes and edges as g++ -fcallgraph-info writes them.
QString node(const QString& name, const QString& file) {
    return QStringLiteral("node: { title: \"%1\" label: \"int %1(int)\\n%2:3:5\" }\n")
        .arg(name, file);
}

// Every edge carries the same call-site label, so only the source and target names matter.
QString edge(const QString& from, const QString& to) {
    return QStringLiteral(
               "edge: { sourcename: \"%1\" targetname: \"%2\" label: \"answer.cpp:4:9\" }\n")
        .arg(from, to);
}

// An answer recurses only when a cycle among answer.cpp functions is reachable from main. Such a
// main may come from the driver.
TEST(Checker, RecursionIsACycleAmongTheAnswersOwnFunctions) {
    const QString own = node("main", "answer.cpp") + node("f", "answer.cpp") +
                        node("g", "answer.cpp") + node("h", "answer.cpp");
    const QString header = node("sortLoop", "/usr/include/c++/12/bits/stl_algo.h");
    struct Row {
        QString graph;
        bool recurses;
    };
    // f→f and g→h→g are cycles reached from main. The chain f→g→h has no cycle, g→g is never
    // reached, and sortLoop's cycle lies in a header. An empty graph does not recurse.
    const QList<Row> rows = {
        {own + edge("main", "f") + edge("f", "f"), true},
        {own + edge("main", "g") + edge("g", "h") + edge("h", "g"), true},
        {own + edge("main", "f") + edge("f", "g") + edge("g", "h"), false},
        // Written, but never called.
        {own + edge("main", "f") + edge("g", "g"), false},
        // A loop that calls std::sort: the library recurses, the answer does not.
        {own + header + edge("main", "sortLoop") + edge("sortLoop", "sortLoop"), false},
        // The driver's main calls the answer's functions, which call each other.
        {node("main", "driver.cpp") + node("isEven", "answer.cpp") + node("isOdd", "answer.cpp") +
             edge("main", "isEven") + edge("isEven", "isOdd") + edge("isOdd", "isEven"),
         true},
        {"", false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(results::callGraphRecurses(r.graph), r.recurses) << r.graph.toStdString();
    }
}

// A copy with a comment and a renamed variable is paired with its source;
// the author's solution, handed in by several, the hint's code around a
// main of one's own, and a one-line answer that anyone writes are not.
TEST(Report, CopiedAnswersArePairedAndCommonCodeIsNot) {
    const QString source = QStringLiteral(
        "#include <iostream>\nusing namespace std;\nint sum(int n)\n{\n    if (n < 10) return n;\n"
        "    return n % 10 + sum(n / 10);\n}\nint main()\n{\n    int n;\n    cin >> n;\n"
        "    cout << \"Сума: \" << sum(n) << endl;\n    return 0;\n}");
    // The copy differs from the source only by a trailing comment, so the pair scores 100.
    const QString copy = QString(source).replace("return 0;", "return 0; // мое");
    const QString author = QStringLiteral(
        "#include <iostream>\nusing namespace std;\nint digits(int n) { return n < 10 ? n : n % "
        "10 + digits(n / 10); }\nint main() { int n; cin >> n; cout << digits(n) << endl; }");
    const QString oneLine = QStringLiteral("int f(int n) { return n <= 1 ? 1 : n * f(n - 1); }");
    const QString hintCode = QStringLiteral(
        "long long memo[91]; long long fib(int n) { if (n < 2) return n; if (memo[n] != 0) return "
        "memo[n]; memo[n] = fib(n - 1) + fib(n - 2); return memo[n]; }");
    const QString hint = QStringLiteral("Започнете така: ") + hintCode;
    // The author's solution and the hint are given per task. Answers matching them are not paired
    // even when two students hand in the same text.
    results::ClassReport report;
    report.tasks = {6};
    report.authorsAnswers = {{6, author}};
    report.hints = {{6, hint}};
    for (const QString& answer :
         {source, copy, author, author, oneLine, oneLine,
          hintCode + "\nint main() { int n; std::cin >> n; std::cout << fib(n); }",
          hintCode + "\nint main() { int n; std::cin >> n; std::cout << fib(n); }"}) {
        results::ClassReport::Row row;
        // Rows are named pc1, pc2 and so on by their position at the time they are added.
        row.file.name = QStringLiteral("pc%1").arg(report.rows.size() + 1);
        row.file.sheet.answers.insert(6, answer);
        // Every verdict is NotChecked, so pairing rests on the answer texts alone, with nothing
        // compiled or run.
        results::Verdict unchecked;
        unchecked.state = results::Verdict::State::NotChecked;
        row.verdicts.insert(6, unchecked);
        report.rows.append(row);
    }
    const QList<results::SimilarPair> pairs = results::similarAnswers(report);
    // Of the eight answers only rows 0 and 1 form a pair. The repeated author, one-line and
    // hint-based answers give none.
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs[0].first, 0);
    EXPECT_EQ(pairs[0].second, 1);
    EXPECT_EQ(pairs[0].percent, 100);
    // mid(3) skips three bytes written before the header. Fields are separated by ';' and rows end
    // in CRLF. Text is quoted, and the task number and percent are not.
    EXPECT_EQ(QString::fromUtf8(results::similarCsv(report).mid(3)),
              "\"Задача\";\"Ученик 1\";\"Ученик 2\";\"Общ код %\"\r\n6;\"pc1\";\"pc2\";100\r\n");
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
    // A name starting with '=' gets a leading apostrophe inside its quotes, and embedded quotes
    // are doubled. Unchecked task fields stay empty between the semicolons, and the solved count
    // is 0.
    EXPECT_EQ(QString::fromUtf8(results::reportCsv(report).mid(3)),
              "\"Ученик\";\"Задача 1: тестове\";\"Задача 1: от\";\"Задача 1: компилира\";"
              "\"Задача 1: рекурсия\";\"Решени\"\r\n"
              "\"'=HYPERLINK(\"\"http://x\"\";\"\"a\"\")\";;;;;0\r\n"
              "\"pc \"\"2\"\"\";;;;;0\r\n");
}

}  // namespace
