// SPDX-License-Identifier: GPL-3.0-or-later
// The tests of the tasks: their file format and how output is compared.

#include "task_tests.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using results::outputMismatch;
using results::TestCase;

// The third TestCase field picks the comparison. Loose cases need only the expected lines, in
// order, somewhere in the output. Exact ones must match line for line, though a prompt is still
// allowed before the first.
TEST(TaskTests, OutputIsComparedLineByLineWithPromptsAllowed) {
    const TestCase loose{"", {"НОД = 21", "НОК = 1260"}, false};
    const TestCase exact{"", {"1 -> 3", "Брой ходове: 1"}, true};
    struct Row {
        const TestCase* test;
        QString output;
        QString mismatch;
    };
    // Loose mode ignores a prompt before the expected text, surrounding spaces, and blank or extra
    // lines, but nothing may follow the text, so "НОД = 210" fails "НОД = 21". An empty mismatch
    // means the output passes.
    const QList<Row> rows = {
        {&loose, "a, b = НОД = 21\r\nНОК = 1260\r\n", ""},
        {&loose, "\n  НОД = 21  \n\nдруго\nНОК = 1260", ""},
        {&loose, "НОК = 1260\nНОД = 21\n", "липсва ред „НОК = 1260“"},
        {&loose, "НОД = 210\nНОК = 1260\n", "липсва ред „НОД = 21“"},
        {&loose, "", "липсва ред „НОД = 21“"},
        {&exact, "n = 1 -> 3\nБрой ходове: 1\n", ""},
        {&exact, "1 -> 2\nБрой ходове: 1\n", "ред 1: очаква се „1 -> 3“, а е „1 -> 2“"},
        {&exact, "1 -> 3\nБрой ходове: 1\n2 -> 3\n", "излишен ред „2 -> 3“"},
        {&exact, "1 -> 3\n", "липсва ред „Брой ходове: 1“"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(outputMismatch(*r.test, r.output), r.mismatch) << r.output.toStdString();
    }
}

TEST(TaskTests, BrokenFilesAreRefusedWithAReason) {
    const QList<std::pair<QByteArray, QString>> rows = {
        {"[1, 2]", "не е JSON обект"},
        {R"({"task": 3, "answer": "essay", "cases": []})", "непознат вид отговор „essay“"},
        {R"({"answer": "program", "cases": [{"stdin": "", "expect": ["x"]}]})",
         "няма номер на задача"},
        {R"({"task": 4, "answer": "program"})", "няма тестове"},
        {R"({"task": 15, "answer": "function", "cases": [{"expect": ["1"]}]})",
         "функция без програма, която да я извика"},
    };
    // Every refused file must report a problem that begins with its reason and give back a
    // TaskTests whose task is 0.
    for (const auto& [json, why] : rows) {
        QString problem;
        const results::TaskTests tests = results::parseTaskTests(json, &problem);
        EXPECT_TRUE(problem.startsWith(why)) << problem.toStdString();
        EXPECT_EQ(tests.task, 0);
    }
}

TEST(TaskTests, TheShippedTestsCoverTheLessonsTasks) {
    // The tests are read from Qt resources. Tasks 1 to 15 must all load with no problems, task 15
    // as a function and task 13 as a whole program.
    const results::TaskTestsLoad load = results::loadTaskTests(":/task_tests");
    EXPECT_EQ(load.problems, QStringList());
    EXPECT_EQ(load.tasks.keys(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(load.tasks[15].answer, results::TaskTests::Answer::Function);
    EXPECT_EQ(load.tasks[13].answer, results::TaskTests::Answer::Program);
}

}  // namespace
