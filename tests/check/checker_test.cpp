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

const QString kCall = QStringLiteral("_ZNKSt8functionIFxiEEclEi");

// A lambda of main stored in a std::function<long long(int)>, as g++
// writes the object's constructor and call operator (their labels cut so).
const QString lambdaStored =
    node("main", "answer.cpp") +
    QStringLiteral(
        "node: { title: \"lambda\" label: \"main()::<lambda(int)>\\nanswer.cpp:6:34\" }\n"
        "node: { title: \"_ZNKSt8functionIFxiEEclEi\" label: \") const [with _Res = long long int; "
        "_ArgTypes = "
        "{int}]\\n/usr/include/c++/12/bits/std_function.h:587:7\" }\n"
        "node: { title: \"_ZNSt8functionIFxiEEC2IZ4mainEUliE_vEEOT_\" label: "
        "\")>::function(_Functor&&) [with _Functor = "
        "main()::<lambda(int)>; _Constraints = void; _Res = long long int; _ArgTypes = "
        "{int}]\\n/usr/include/c++/12/bits/std_function.h:435:2\" }\n") +
    edge("main", "_ZNSt8functionIFxiEEC2IZ4mainEUliE_vEEOT_");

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
        // A lambda that calls itself through the std::function it is stored in.
        {lambdaStored + edge("main", kCall) + edge("lambda", kCall), true},
        // Stored and called from main, but calling no std::function itself.
        {lambdaStored + edge("main", kCall), false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(check::callGraphRecurses(r.graph), r.recurses) << r.graph.toStdString();
    }
}

// The precompiled <iostream> is taken only where the answer's first line
// includes it: a program that uses std::cout without it does not compile.
TEST(Checker, ThePrecompiledHeaderIsForAnswersThatBeginWithIt) {
    const struct {
        const char* source;
        bool begins;
    } rows[] = {
        {"#include <iostream>\nint main() {}", true},
        {"// Задача 1\n/* факториел */\n  #include<iostream>\n", true},
        {"#include <bits/stdc++.h>\n", true},
        {"#include <cstdio>\n#include <iostream>\n", false},
        {"#define int long long\n#include <iostream>\n", false},
        {"int main() { std::cout << 1; }", false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(check::beginsWithIostream(QString::fromUtf8(r.source)), r.begins) << r.source;
    }
}

}  // namespace
