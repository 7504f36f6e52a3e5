// SPDX-License-Identifier: GPL-3.0-or-later
// The tests of the tasks: their file format and how output is compared.

#include "task_tests.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using check::OutputJudgement;
using check::TestCase;

// Outputs of the shipped tasks' cases as students word them, with the
// teacher's verdict: what the condition asks for passes however it is
// labelled, spaced, prompted or put in a sentence; a wrong value, a wrong
// order, an echo in place of a result or extra lines in an exact case do
// not; the right values among numbers of no known meaning go to the
// teacher ("за преглед").
TEST(TaskTests, TheResultsValuesCountNotTheWordingAroundThem) {
    const check::TaskTestsLoad load = check::loadTaskTests(":/task_tests");
    ASSERT_EQ(load.problems, QStringList());
    struct Row {
        int task;
        int testCase;
        QString output;
        QString mismatch;
    };
    const QList<Row> rows = {
        {1, 0, "120\n", ""},
        {1, 0, "Въведете n: 5! = 120\n", ""},
        {1, 0, "n = 5\nФакториелът е 120.\n", ""},
        {1, 0, "5!  =   120", ""},
        {1, 0, "5! = 24\n", "очаква се „120“, а изведе „24“"},
        {1, 0, "", "не изведе резултат; очаква се „120“"},
        {1, 3, "Въведете n: невалидно N!\n", ""},
        {1, 3, "Грешка\n", "не изведе резултат; очаква се „Невалидно n“"},
        {3, 0, "Най-малкият елемент е -2 с индекс 3\n", ""},
        {3, 0, "min = -2\nindex = 3\n", ""},
        {3, 0, "Индекс 3, стойност -2\n", "очаква се „-2 3“, а изведе „3 -2“"},
        {5, 0, "НОД(252, 105) = 21, НОК(252, 105) = 1260", ""},
        {5, 0, "a = 252 b = 105\nНОД: 21\n", "очаква се „21 1260“, а изведе „105 21“"},
        {6, 1, "n = 0\nСумата е 5\n", "изведе очакваното „0“, но и числата „5“ — за преглед"},
        {7, 2, "-3^3 = -27\n", ""},
        {12, 0, "F(90) = 2880067194370816120\nИзвиквания: 91\n", ""},
        {12, 0, "F(90) = 2880067194370816120\nБрой на извикванията: 179\n", ""},
        {12, 0, "F(90) = 2880067194370816120\n",
         "очаква се „2880067194370816120 89..181“, а изведе „90 2880067194370816120“"},
        {14, 0, "Брой решения:  92\n", ""},
        {2, 0, "Въведете n (1 <= n <= 10):\nХод 1: 1 -> 3\nОбщо ходове: 1\n", ""},
        {2, 0, "1->3\n1\n", ""},
        {2, 0, "1 -> 2\n1\n", "ред 1: очаква се „1 -> 3“, а е „1 -> 2“"},
        {2, 0, "1 -> 3\n1\n2 -> 3\n", "излишен ред „2 -> 3“"},
        {2, 0, "1 -> 3\n", "липсва ред „1“"},
        {2, 0, "5 6\n1 -> 3\n1\n", "изведе очакваното „1 -> 3 1“, но и числата „5 6“ — за преглед"},
        {2, 0, "1 -> 2\n1 -> 3\n1\n", "ред 1: очаква се „1 -> 3“, а е „1 -> 2“"},
        {8, 0, "Въведете дума: Да\n", ""},
        {8, 0, "да\nне\n", "излишен ред „не“"},
        {8, 1, "да\nне\n", "ред 1: очаква се „не“, а е „да“"},
        {4, 1, "Пермутациите:\n1 2 3\n1 3 2\n2 1 3\n2 3 1\n3 1 2\n3 2 1\nОбщо: 6\nКрай\n", ""},
        // Sentences: the input echoed, a base marker, the task's own numbers.
        {14, 0, "Има 92 начина за 8 царици\n", ""},
        {14, 1, "n = 6\nИма 4 начина да се наредят 6 царици.", ""},
        {4, 1,
         "1 2 3\n1 3 2\n2 1 3\n2 3 1\n3 1 2\n3 2 1\n"
         "Намерени са 6 пермутации на числата от 1 до 3\n",
         ""},
        {4, 0, "Въведете n: 1\n1\nБрой на пермутациите на числата от 1 до 1: 1\n", ""},
        {9, 0, "100101(2)\n", ""},
        {9, 0, "37(10) = 100101(2)\n", ""},
        {9, 0, "37 = 100101_2\n", ""},
        {1, 0, "120 е факториелът на 5\n", ""},
        {6, 0, "Сумата на цифрите на 1987 е 25\n", ""},
        // The right value among numbers the tool cannot explain.
        {6, 0, "Сумата е 25 (4 цифри)\n", "изведе очакваното „25“, но и числата „4“ — за преглед"},
        {14, 0, "Има 92 начина за 8 царици (1965 опита)\n",
         "изведе очакваното „92“, но и числата „1965“ — за преглед"},
        {1, 0, "5! = 120\n4! = 24\n", "изведе очакваното „120“, но и числата „4 24“ — за преглед"},
        // A list of numbers is no sentence.
        {6, 0, "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26\n",
         "очаква се „25“, а изведе „26“"},
        {9, 0, "1 0 0 1 0 1\n", "очаква се „100101“, а изведе „1“"},
    };
    for (const Row& r : rows) {
        const check::TaskTests& tests = load.tasks[r.task];
        const OutputJudgement judged =
            check::judgeOutput(tests.cases.at(r.testCase), r.output, tests);
        EXPECT_EQ(judged.reason, r.mismatch) << "task " << r.task << ": " << r.output.toStdString();
        EXPECT_EQ(judged.outcome, r.mismatch.isEmpty() ? OutputJudgement::Outcome::Passed
                                  : r.mismatch.endsWith("за преглед")
                                      ? OutputJudgement::Outcome::Review
                                      : OutputJudgement::Outcome::Failed)
            << "task " << r.task << ": " << r.output.toStdString();
    }
}

// An output of a megabyte of echoes is judged at once, not compared anew for
// every number it holds.
TEST(TaskTests, AMegabyteOfEchoesIsJudgedInOnePass) {
    const check::TaskTestsLoad load = check::loadTaskTests(":/task_tests");
    const check::TaskTests& queens = load.tasks[14];
    const QString echoes = QStringLiteral("8 ").repeated(500000);
    EXPECT_EQ(check::judgeOutput(queens.cases.at(0), "92 " + echoes, queens).outcome,
              OutputJudgement::Outcome::Failed);
}

TEST(TaskTests, BrokenFilesAreRefusedWithAReason) {
    const QList<std::pair<QByteArray, QString>> rows = {
        {"[1, 2]", "не е JSON обект"},
        {R"({"task": 3,)", "не е JSON обект (грешка при знак 11)"},
        {R"({"task": 3, "answer": "essay", "cases": []})", "непознат вид отговор „essay“"},
        {R"({"answer": "program", "cases": [{"stdin": "", "expect": ["x"]}]})",
         "няма номер на задача"},
        {R"({"task": 4, "answer": "program"})", "няма тестове"},
        {R"({"task": 15, "answer": "function", "cases": [{"expect": ["1"]}]})",
         "функция без програма, която да я извика"},
        {R"({"task": 5, "answer": "program", "cases": [{"expect": ["1"], "example": true},
                                                      {"expect": ["2"], "example": true}]})",
         "повече от един пример"},
    };
    for (const auto& [json, why] : rows) {
        QString problem;
        const check::TaskTests tests = check::parseTaskTests(json, &problem);
        EXPECT_TRUE(problem.startsWith(why)) << problem.toStdString();
        EXPECT_EQ(tests.task, 0);
    }
}

TEST(TaskTests, TheShippedTestsCoverTheLessonsTasks) {
    const check::TaskTestsLoad load = check::loadTaskTests(":/task_tests");
    EXPECT_EQ(load.problems, QStringList());
    EXPECT_EQ(load.tasks.keys(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(load.tasks[15].answer, check::TaskTests::Answer::Function);
    EXPECT_EQ(load.tasks[13].answer, check::TaskTests::Answer::Text);
    EXPECT_EQ(load.tasks[11].answer, check::TaskTests::Answer::Text);
    // The lesson checks an answer on its task's example alone.
    for (const check::TaskTests& tests : load.tasks) {
        EXPECT_EQ(tests.example() != nullptr, tests.answer != check::TaskTests::Answer::Text)
            << "task " << tests.task;
    }
    EXPECT_EQ(load.tasks[1].example()->stdinText, "5\n");
}

}  // namespace
