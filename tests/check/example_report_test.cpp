// SPDX-License-Identifier: GPL-3.0-or-later
// What a student reads after „Провери“, from the checker's verdicts.
#include "example_report.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using check::Verdict;

Verdict compileError(const QString& says) {
    Verdict v;
    v.state = Verdict::State::CompileError;
    v.compilerSays = says;
    return v;
}

Verdict checked(int passed, Verdict::Recursion recursion, const QString& printed,
                const QString& reason = {}) {
    Verdict v;
    v.state = Verdict::State::Checked;
    v.total = 1;
    v.passed = passed;
    v.recursion = recursion;
    v.firstPrinted = printed;
    v.failure.reason = reason;
    return v;
}

TEST(ExampleReport, TellsTheFirstCompilerErrorByItsLineWithItsUsualCause) {
    struct Row {
        QString says;
        QString told;
    };
    const QList<Row> rows = {
        {"answer.cpp:5:25: error: expected ‘;’ before ‘return’\nanswer.cpp:9:3: error: x",
         "Ред 5: expected ‘;’ before ‘return’\nЧеста причина: липсва „;“ в края на оператора."},
        {"answer.cpp:5:5: error: expected initializer before ‘std’",
         "Ред 5: expected initializer before ‘std’\nЧеста причина: липсва „;“ в края на "
         "предишния ред (след обявяване на променлива)."},
        {"answer.cpp:3:5: error: ‘cout’ was not declared in this scope",
         "Ред 3: ‘cout’ was not declared in this scope\n"
         "Честа причина: липсва #include <iostream> или using namespace std;."},
        {"answer.cpp:7:12: error: ‘fact’ was not declared in this scope",
         "Ред 7: ‘fact’ was not declared in this scope\nЧеста причина: името не е обявено: "
         "функцията се пише (или обявява) преди мястото, където се извиква; проверете и как е "
         "изписано."},
        {"driver.cpp:4:20: error: ‘isOdd’ was not declared in this scope",
         "В програмата, която извиква функциите ви: ‘isOdd’ was not declared in this scope\n"
         "Честа причина: името не е обявено: функцията се пише (или обявява) преди мястото, "
         "където се извиква; проверете и как е изписано."},
        // A header g++ lacks is named; an old compiler's is told with today's name.
        {"answer.cpp:1:10: fatal error: windows.h: No such file or directory",
         "Ред 1: windows.h: No such file or directory\nЗаглавният файл <windows.h> го няма в g++ "
         "(той е на друг компилатор или система): програмата трябва да мине без него."},
        {"answer.cpp:1:10: fatal error: iostream.h: No such file or directory",
         "Ред 1: iostream.h: No such file or directory\n<iostream.h> е заглавен файл на стар "
         "компилатор: „#include <iostream>“ и „using namespace std;“."},
        {"няма функция main\ncollect2: error: ld returned 1",
         "няма функция main\nЧеста причина: всяка програма започва от функцията main."},
        {"answer.cpp:2:1: error: ‘intt’ does not name a type; did you mean ‘int’?",
         "Ред 2: ‘intt’ does not name a type; did you mean ‘int’?\nЧеста причина: непознат тип "
         "или оператор извън функция: проверете изписването и скобите."},
        {"компилаторът превиши времето на процесора", "компилаторът превиши времето на процесора"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(check::firstCompilerError(r.says), r.told) << r.says.toStdString();
    }
    EXPECT_EQ(check::exampleReport(compileError(rows[0].says), {}, true),
              "Програмата не се компилира.\n" + rows[0].told);
}

TEST(ExampleReport, ShowsTheExamplesInputWhatWasPrintedAndWhetherItPasses) {
    const check::TestCase factorial{"5\n", {"120"}, false, {}, 0, true};
    EXPECT_EQ(check::exampleReport(checked(1, Verdict::Recursion::Recurses, "n = 120\n"), factorial,
                                   true),
              "Програмата се компилира. Примерът минава.\nПрограмата е рекурсивна.\n"
              "Пример, вход: 5\nИзведе: n = 120\nОчаква се: 120");

    const check::TestCase smallest{"6\n5 3 8 -2 7 -2\n", {"-2", "3"}, false, {}, 0, true};
    EXPECT_EQ(check::exampleReport(checked(0, Verdict::Recursion::None, "-2\n5\n",
                                           "очаква се „-2 3“, а изведе „-2 5“"),
                                   smallest, true),
              "Програмата се компилира. Примерът не минава: очаква се „-2 3“, а изведе „-2 5“.\n"
              "Програмата е без рекурсия, а условието иска рекурсия.\n"
              "Пример, вход:\n6\n5 3 8 -2 7 -2\nИзведе:\n-2\n5\nОчаква се:\n-2\n3");

    // A count the condition leaves open is told as a range; silence as such.
    const check::TestCase fibonacci{"10\n", {"55", "9..21"}, false, {}, 0, true};
    EXPECT_EQ(check::exampleReport(checked(0, Verdict::Recursion::Unknown, "",
                                           "не изведе резултат; очаква се „55 9..21“"),
                                   fibonacci, false),
              "Програмата се компилира. Примерът не минава: не изведе резултат; очаква се „55 "
              "9..21“.\nПример, вход: 10\nИзведе: (нищо)\nОчаква се:\n55\nот 9 до 21");

    // The right value among other numbers is left to the teacher, not failed.
    Verdict doubtful = checked(0, Verdict::Recursion::Recurses, "Сумата е 25 (4 цифри)");
    doubtful.review = 1;
    const check::TestCase digits{"1987\n", {"25"}, false, {}, 0, true};
    EXPECT_TRUE(check::exampleReport(doubtful, digits, false)
                    .startsWith("Програмата се компилира. Изведе очакваното, но и други числа: "
                                "учителят ще прецени дали отговорът е верен.\n"));
}

TEST(ExampleReport, AnAnswerThatIsNoProgramIsNotRun) {
    EXPECT_EQ(check::exampleReport(Verdict{}, {}, true),
              "Отговорът не прилича на програма (няма блок във фигурни скоби „{ }“), затова не "
              "е проверен.");
}

}  // namespace
