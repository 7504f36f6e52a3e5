// SPDX-License-Identifier: GPL-3.0-or-later
// What the checker makes of an answer before and after the compiler,
// without running anything.

#include "checker.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

TEST(Checker, ShortensTheCompilersMessagesToTheirErrors) {
    const QString gcc =
        "/box/answer.cpp: In function ‘int main()’:\n"
        "/box/answer.cpp:5:25: error: expected ‘;’ before ‘return’\n"
        "    5 |     if (n == 0) return 1\n"
        "/box/answer.cpp:7:1: warning: no return statement\n"
        "/box/answer.cpp:9:3: error: ‘cot’ was not declared in this scope\n";
    EXPECT_EQ(check::shortCompilerErrors(gcc),
              "answer.cpp:5:25: error: expected ‘;’ before ‘return’\n"
              "answer.cpp:9:3: error: ‘cot’ was not declared in this scope");
    EXPECT_EQ(check::shortCompilerErrors(
                  "/usr/bin/ld: crt1.o: in function `_start':\n"
                  "(.text+0x17): undefined reference to `main'\ncollect2: error: ld returned 1\n"),
              "няма функция main\ncollect2: error: ld returned 1");
}

TEST(Checker, AFunctionAnswerIsCompiledWithTheDriverAndItsOwnMainSetAside) {
    check::TaskTests function;
    function.answer = check::TaskTests::Answer::Function;
    function.driver = "int main() { return isEven(2) ? 0 : 1; }";
    const QString source = check::sourceOf("bool isEven(int n) { return n % 2 == 0; }", function);
    EXPECT_EQ(source,
              "#define main dulem_answer_main\n#line 1 \"answer.cpp\"\n"
              "bool isEven(int n) { return n % 2 == 0; }\n#undef main\n#line 1 \"driver.cpp\"\n"
              "int main() { return isEven(2) ? 0 : 1; }\n");
    EXPECT_EQ(check::sourceOf("int main() {}", check::TaskTests{}),
              "#line 1 \"answer.cpp\"\nint main() {}\n");
    EXPECT_TRUE(check::looksLikeProgram("int f() { return 1; }"));
    EXPECT_FALSE(check::looksLikeProgram("Отпечатва 3 2 1 1 2 3, защото..."));
}

// Nodes and edges as g++ -fcallgraph-info writes them.
QString node(const QString& name, const QString& file) {
    return QStringLiteral("node: { title: \"%1\" label: \"int %1(int)\\n%2:3:5\" }\n")
        .arg(name, file);
}

QString edge(const QString& from, const QString& to) {
    return QStringLiteral(
               "edge: { sourcename: \"%1\" targetname: \"%2\" label: \"answer.cpp:4:9\" }\n")
        .arg(from, to);
}

TEST(Checker, RecursionIsACycleAmongTheAnswersOwnFunctions) {
    const QString own = node("main", "answer.cpp") + node("f", "answer.cpp") +
                        node("g", "answer.cpp") + node("h", "answer.cpp");
    const QString header = node("sortLoop", "/usr/include/c++/12/bits/stl_algo.h");
    struct Row {
        QString graph;
        bool recurses;
    };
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
        EXPECT_EQ(check::callGraphRecurses(r.graph), r.recurses) << r.graph.toStdString();
    }
}

}  // namespace
