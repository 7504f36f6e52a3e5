// SPDX-License-Identifier: GPL-3.0-or-later
// What a student reads after „Провери“, from the checker's verdicts.
#include "example_report.h"
#include "explanations.h"

#include <csignal>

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

// A program that stops is told by its cause, from what the runner reports
// (the signal, the error stream) and what the compiler said of the program.
TEST(ExampleReport, AStoppedProgramIsToldByItsCause) {
    const qint64 limit = 256LL << 20;
    const QString tooLarge = QStringLiteral(
        "answer.cpp:3:5: warning: size of ‘a’ 800000000 bytes exceeds maximum object size "
        "268435456");
    const QString largeFrame = QStringLiteral(
        "answer.cpp:3:5: warning: the frame size of 20000000 bytes is larger than 8388608 bytes");
    const check::RunResult segv{check::RunResult::End::Signalled, SIGSEGV, {}};
    const check::RunResult abrt{check::RunResult::End::Signalled, SIGABRT, {}};
    struct Row {
        const char* what;
        check::RunResult run;
        check::RunClues clues;
        QString told;
    };
    const QList<Row> rows = {
        {"SIGFPE", {check::RunResult::End::Signalled, SIGFPE, {}}, {}, "деление на нула"},
        {"an object over the memory",
         segv,
         {{}, tooLarge, true, limit},
         "памет над 256 MiB: масивът „a“ не се побира"},
        {"a frame over the stack",
         segv,
         {{}, largeFrame, false, limit},
         "стекът е препълнен — масив, обявен във функция, е по-голям от стека"},
        {"a recursive program",
         segv,
         {{}, {}, true, limit},
         "стекът е препълнен — безкрайна рекурсия?"},
        {"anything else",
         segv,
         {{}, {}, false, limit},
         "грешен достъп до паметта (индекс извън масива или неверен указател?)"},
        {"bad_alloc",
         abrt,
         {"terminate called after throwing an instance of 'std::bad_alloc'", {}, false, limit},
         "памет над 256 MiB"},
        {"at()",
         abrt,
         {"terminate called after throwing an instance of 'std::out_of_range'", {}, false, limit},
         "индекс извън границите (изключение std::out_of_range)"},
        {"abort()", abrt, {}, "спря аварийно (извикана е функцията abort)"},
        {"an exit code", {check::RunResult::End::Exited, 3, {}}, {}, ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(check::whyItStopped(r.run, r.clues), r.told) << r.what;
    }
}

// g++'s hint at a missing header is kept and gives the cause; a warning that
// matters is told after the verdict, one that does not is left out.
TEST(ExampleReport, KeepsTheCompilersIncludeHintAndTellsWarningsThatMatter) {
    EXPECT_EQ(check::firstCompilerError(
                  "answer.cpp:4:5: error: ‘vector’ was not declared in this scope\n"
                  "answer.cpp:4:5: note: ‘std::vector’ is defined in header ‘<vector>’; did you "
                  "forget to ‘#include <vector>’?"),
              "Ред 4: ‘vector’ was not declared in this scope\nПодсказка на компилатора: "
              "‘std::vector’ is defined in header ‘<vector>’; did you forget to ‘#include "
              "<vector>’?\nЧеста причина: липсва #include <vector> в началото на програмата.");

    Verdict v = checked(1, Verdict::Recursion::NotAsked, "2\n");
    v.compilerWarns = check::answerWarnings(
        "answer.cpp: In function ‘int f(int)’:\n"
        "answer.cpp:5:1: warning: control reaches end of non-void function [-Wreturn-type]\n"
        "answer.cpp:7:9: warning: unused variable ‘k’ [-Wunused-variable]\n"
        "driver.cpp:2:1: warning: control reaches end of non-void function [-Wreturn-type]");
    EXPECT_EQ(check::exampleReport(v, {"1\n", {"2"}, false, {}, 0, true}, false),
              "Програмата се компилира. Примерът минава.\nВнимание, ред 5: control reaches end "
              "of non-void function\nЧеста причина: функцията може да стигне края си без return "
              "(например когато никое условие не е изпълнено): тогава тя връща случайна "
              "стойност.\nПример, вход: 1\nИзведе: 2\nОчаква се: 2");
}

}  // namespace
