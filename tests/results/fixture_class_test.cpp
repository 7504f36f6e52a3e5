// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture class, checked as a teacher checks a class: its table exactly,
// why each failing answer failed, and the command's files and refusals.

#include "class_reader.h"
#include "class_report.h"
#include "report.h"
#include "results_command.h"
#include "sandbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

#include "qt_print.h"

namespace {

// LESSON_FIXTURE_CLASS is given by the build. Each task in kExpectedTable has four columns: tests
// passed, tests run, compiles and recursion. The last column holds the count solved, and empty
// cells mean no answer. Where kExpectedCells shows ↺, the recursion column is 0 while tests still
// pass.
const QString kFixture = QStringLiteral(LESSON_FIXTURE_CLASS);

// clang-format off
const char* const kExpectedTable =
    "\"Ученик\";\"Задача 1: тестове\";\"Задача 1: от\";\"Задача 1: компилира\";\"Задача 1: рекурсия\";\"Задача 2: тестове\";\"Задача 2: от\";\"Задача 2: компилира\";\"Задача 2: рекурсия\";\"Задача 3: тестове\";\"Задача 3: от\";\"Задача 3: компилира\";\"Задача 3: рекурсия\";\"Задача 4: тестове\";\"Задача 4: от\";\"Задача 4: компилира\";\"Задача 4: рекурсия\";\"Задача 5: тестове\";\"Задача 5: от\";\"Задача 5: компилира\";\"Задача 5: рекурсия\";\"Задача 6: тестове\";\"Задача 6: от\";\"Задача 6: компилира\";\"Задача 6: рекурсия\";\"Задача 7: тестове\";\"Задача 7: от\";\"Задача 7: компилира\";\"Задача 7: рекурсия\";\"Задача 8: тестове\";\"Задача 8: от\";\"Задача 8: компилира\";\"Задача 8: рекурсия\";\"Задача 9: тестове\";\"Задача 9: от\";\"Задача 9: компилира\";\"Задача 9: рекурсия\";\"Задача 10: тестове\";\"Задача 10: от\";\"Задача 10: компилира\";\"Задача 10: рекурсия\";\"Задача 11: тестове\";\"Задача 11: от\";\"Задача 11: компилира\";\"Задача 11: рекурсия\";\"Задача 12: тестове\";\"Задача 12: от\";\"Задача 12: компилира\";\"Задача 12: рекурсия\";\"Задача 13: тестове\";\"Задача 13: от\";\"Задача 13: компилира\";\"Задача 13: рекурсия\";\"Задача 14: тестове\";\"Задача 14: от\";\"Задача 14: компилира\";\"Задача 14: рекурсия\";\"Задача 15: тестове\";\"Задача 15: от\";\"Задача 15: компилира\";\"Задача 15: рекурсия\";\"Решени\"\r\n"
    "\"01-верен\";4;4;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;преглед;;;;;;;;преглед;3;1;1;1\r\n"
    "\"02-компилация\";;4;0;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0\r\n"
    "\"03-грешен\";;;;;;;;;;;;;;;;;;;;;1;3;1;0;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0\r\n"
    "\"04-цикъл\";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;3;1;0;;;;;;;;;;;;;;;;;;;;;;;;;0\r\n"
    "\"05-памет\";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;3;1;0;;;;;;;;;;;;;0\r\n"
    "\"06-бягство\";;;;;;;;;;;;;;;;;;;;;3;3;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1\r\n"
    "\"07-мегабайти\";;;;;;;;;;;;;;;;;;;;;;;;;;;;;0;5;1;0;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0\r\n"
    "\"08-utf8\";;;;;;;;;;;;;;;;;;;;;;;;;5;5;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1\r\n"
    "\"09-повреден\";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;0\r\n"
    "\"10-свои-думи\";4;4;1;1;;;;;;;;;;;;;3;3;1;1;;;;;;;;;;;;;;;;;;;;;преглед;;;;3;3;1;1;;;;;4;4;1;1;;;;;4\r\n"
    "\"11-цикли\";4;4;1;0;;;;;3;3;1;0;;;;;;;;;;;;;4;5;1;1;0;5;1;0;;;;;4;5;1;1;;;;;;;;;;;;;;;;;;;;;0\r\n";

// What the page shows at a glance, a row per computer, tasks 1 to 15.
const QStringList kExpectedCells = {
    "01-верен | ✓ 4/4 | — | — | — | — | — | — | — | — | — | — | — | ✎ | — | ◎ преглед",
    "02-компилация | ⚠ | — | — | — | — | — | — | — | — | — | — | — | — | — | —",
    "03-грешен | — | — | — | — | — | ↺ 1/3 | — | — | — | — | — | — | — | — | —",
    "04-цикъл | — | — | — | — | — | — | — | — | ↺ 0/3 | — | — | — | — | — | —",
    "05-памет | — | — | — | — | — | — | — | — | — | — | — | ↺ 0/3 | — | — | —",
    "06-бягство | — | — | — | — | — | ✓ 3/3 | — | — | — | — | — | — | — | — | —",
    "07-мегабайти | — | — | — | — | — | — | — | ↺ 0/5 | — | — | — | — | — | — | —",
    "08-utf8 | — | — | — | — | — | — | ✓ 5/5 | — | — | — | — | — | — | — | —",
    "09-повреден | — | — | — | — | — | — | — | — | — | — | — | — | — | — | —",
    "10-свои-думи | ✓ 4/4 | — | — | — | ✓ 3/3 | — | — | — | — | — | ✎ | ✓ 3/3 | — | ✓ 4/4 | —",
    "11-цикли | ↺ 4/4 | — | ↺ 3/3 | — | — | — | ◐ 4/5 | ↺ 0/5 | — | ◐ 4/5 | — | — | — | — | —"
};
// clang-format on

// What reading a student's answers file found wrong with it.
QStringList problemsOf(const results::ClassReport& report, const QString& student) {
    // The first row whose name matches wins. An unknown name returns a "no row" item rather than
    // an empty list, so a comparison fails and shows the name.
    for (const auto& row : report.rows) {
        if (row.file.name == student) {
            return row.file.sheet.problems;
        }
    }
    return {QStringLiteral("no row %1").arg(student)};
}

// For a compile error the compiler's message is what explains the failure, so it is returned
// instead of failure.reason, which would then be empty.
QString failureOf(const results::ClassReport& report, const QString& student, int task) {
    for (const auto& row : report.rows) {
        if (row.file.name == student) {
            // If the task has no verdict, value() gives a default-constructed one, so the text
            // comes back empty rather than failing.
            const check::Verdict& v = row.verdicts.value(task);
            return v.state == check::Verdict::State::CompileError ? v.compilerSays
                                                                  : v.failure.reason;
        }
    }
    return QStringLiteral("no row %1").arg(student);
}

// Without a usable sandbox this test fails through ASSERT. StudentAnswers skips instead.
TEST(FixtureClass, ItsTableAndTheReasonsOfEachFailure) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    const check::CheckSetup setup = check::setupWith(sandbox);
    // Two jobs and no progress callback, with the task tests from the built-in ":/task_tests"
    // resource.
    const results::ClassReport report = results::checkClass(
        results::readClass({kFixture}), check::loadTaskTests(":/task_tests").tasks, &setup, 2, {});

    // reportCsv's first three bytes are cut off before comparing with kExpectedTable, which starts
    // at the header row.
    EXPECT_EQ(QString::fromUtf8(results::reportCsv(report).mid(3)),
              QString::fromUtf8(kExpectedTable));
    // Builds one line per row: the name, then cellSymbol for each task in report.tasks, joined by
    // " | " just as kExpectedCells is written.
    QStringList cells;
    for (const auto& row : report.rows) {
        QStringList line{row.file.name};
        for (const int task : report.tasks) {
            line << results::cellSymbol(row, task);
        }
        cells << line.join(" | ");
    }
    EXPECT_EQ(cells, kExpectedCells);
    EXPECT_EQ(failureOf(report, "02-компилация", 1),
              "answer.cpp:5:25: error: expected ‘;’ before ‘return’");
    // Task 6 ran, but its first failing test compared expected and actual output.
    EXPECT_EQ(failureOf(report, "03-грешен", 6), "очаква се „25“, а изведе „7“");
    EXPECT_EQ(failureOf(report, "11-цикли", 8), "излишен ред „не“");
    EXPECT_TRUE(failureOf(report, "11-цикли", 7).endsWith("не излиза навреме"))
        << failureOf(report, "11-цикли", 7).toStdString();
    // The stack message gives the size allowed and why the task's recursion should fit in it, so a
    // deep recursion reads as a student's fault.
    EXPECT_EQ(failureOf(report, "11-цикли", 10),
              "рекурсията слиза твърде дълбоко: не ѝ стигна стек от 24 KiB, колкото е нужно за "
              "около 20 вложени извиквания — двоичното търсене разполовява интервала и при "
              "n = 1000 стига най-много около 10 нива навътре");
    // The CPU limit or the wall clock, whichever a busy machine reaches first.
    EXPECT_TRUE(failureOf(report, "04-цикъл", 9).contains("времето"))
        << failureOf(report, "04-цикъл", 9).toStdString();
    // The 05-памет row shows how the memory limit is reported.
    EXPECT_EQ(failureOf(report, "05-памет", 12), "памет над 256 MiB");
    EXPECT_EQ(failureOf(report, "07-мегабайти", 8), "изведе твърде много (над 1 MiB)");
    // A UTF-8 file is still read and only noted. A binary file is not read at all, which is why
    // 09-повреден's row is empty with 0 solved.
    EXPECT_EQ(problemsOf(report, "08-utf8"),
              QStringList{"записан е в UTF-8, а не в Windows-1251; прочетен е като UTF-8"});
    EXPECT_EQ(problemsOf(report, "09-повреден"),
              QStringList{"двоичен файл, не текст; не е прочетен"});

    // In the page, a compile error is a collapsible cell, and the line named by the compiler is
    // marked inside the numbered answer.
    const QString html = results::reportHtml(report);
    EXPECT_TRUE(html.contains(
        "<td class=\"cerr\" title=\"не се компилира\"><details><summary>⚠</summary>"));
    EXPECT_TRUE(html.contains("<span class=\"bad\">5      if (n == 0) return 1</span>"))
        << "the compiler's line marked in the numbered answer";
    // The rates row reads 2/4 for task 1: four students answered it and two solved it (01-верен
    // and 10-свои-думи).
    EXPECT_TRUE(
        html.contains("<tr class=\"rates\"><th>Решили / отговорили</th><td>2/4<br>50 %</td>"));
    EXPECT_TRUE(html.contains("Първият неуспешен тест: памет над 256 MiB"));
    // The report carries no script element.
    EXPECT_FALSE(html.contains("<script"));
}

// Processes asleep under the sandbox's own user id: "nobody" when root
// runs the tests, else the tester. They must not count against any sandbox.
class IdleProcesses {
  public:
    // When the tests run as root, each child drops its supplementary groups, then its group, then
    // its user. setgid has to come before setuid, because once root is dropped the group can no
    // longer be changed. Any failure ends the child with status 1. Otherwise it sleeps in pause()
    // until it is killed.
    explicit IdleProcesses(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                if (geteuid() == 0 &&
                    (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
                    _exit(1);
                }
                for (;;) {
                    pause();
                }
            }
            // Only the parent reaches this line, since each child loops forever or exits. A fork
            // failure returns -1, which is stored like a pid.
            m_children.push_back(child);
        }
    }
    // SIGKILL, then waitpid, for each child, so none is left running or as a zombie once the test
    // ends.
    ~IdleProcesses() {
        for (const pid_t child : m_children) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
    }
    // Copying is forbidden so that two objects never kill and reap the same children.
    IdleProcesses(const IdleProcesses&) = delete;
    IdleProcesses& operator=(const IdleProcesses&) = delete;

  private:
    std::vector<pid_t> m_children;
};

// More jobs than cores, beside idle processes of the sandbox's user: the
// same table as a quiet run's.
TEST(FixtureClass, ManyJobsBesideIdleProcessesGiveTheSameTable) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    // Twenty sleepers are kept alive for the whole check while eight jobs run at once. The table
    // must still equal kExpectedTable, and checkerFailures must be 0.
    const IdleProcesses idle(20);
    const check::CheckSetup setup = check::setupWith(sandbox);
    const results::ClassReport report = results::checkClass(
        results::readClass({kFixture}), check::loadTaskTests(":/task_tests").tasks, &setup, 8, {});
    EXPECT_EQ(QString::fromUtf8(results::reportCsv(report).mid(3)),
              QString::fromUtf8(kExpectedTable));
    EXPECT_EQ(results::checkerFailures(report), 0);
}

// Students copy, and short answers coincide: a text is compiled and run once
// per task, and every copy gets its verdict.
TEST(FixtureClass, ACopiedAnswerIsCheckedOnce) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    // A task 6 answer shared by three students.
    const QString digits = QStringLiteral(
        "#include <iostream>\nint s(int n) { return n < 10 ? n : n % 10 + s(n / 10); }\n"
        "int main() { int n; std::cin >> n; std::cout << s(n); }");
    results::ClassAnswers answers;
    for (const char* name : {"pc01", "pc02", "pc03"}) {
        answers.students.append({name, name, {true, {{6, digits}}, {}, {}}});
    }
    // pc03's task 6 text differs only by a trailing comment, and its task 1 answer is the same
    // text as the others' task 6 answer. That gives three distinct pairs of task and text: the
    // shared task 6 text, pc03's task 6 text, and pc03's task 1 text. So total should be 3
    // programs, not 4 answers.
    answers.students[2].sheet.answers[6] += QStringLiteral("\n// моя");
    answers.students[2].sheet.answers[1] = digits;
    const check::CheckSetup setup = check::setupWith(sandbox);
    int total = 0;
    const results::ClassReport report =
        results::checkClass(answers, check::loadTaskTests(":/task_tests").tasks, &setup, 2,
                            [&](int, int all) { total = all; });
    EXPECT_EQ(total, 3);
    for (const auto& row : report.rows) {
        // Every row, including the copies that were not compiled on their own, must show the full
        // pass for task 6.
        EXPECT_EQ(results::cellText(row, 6, report), "3 от 3") << row.file.name.toStdString();
    }
}

// Answers written as students write them, each with the verdict a teacher
// reading the condition gives: sentences around the result, lambdas,
// Windows-school headers, a missing #include, too much output, a table of
// the answers in place of a search, task 15 without its prose.
TEST(StudentAnswers, AreJudgedAsATeacherJudgesThem) {
    // Unlike the fixture tests, this one skips when no sandbox can be made.
    const check::Sandbox sandbox = check::Sandbox::detect();
    if (!sandbox.usable()) {
        GTEST_SKIP() << "no sandbox can be made here: " << sandbox.problem().toStdString();
    }
    const QString queens = QStringLiteral(
        "#include <iostream>\nusing namespace std;\nint n, c[11], w;\n"
        "bool ok(int r, int k) { for (int i = 0; i < r; i++) if (c[i] == k || c[i] - k == i - r "
        "|| c[i] - k == r - i) return false; return true; }\n"
        "void go(int r) { if (r == n) { w++; return; } for (int k = 0; k < n; k++) if (ok(r, k)) "
        "{ c[r] = k; go(r + 1); } }\n"
        "int main() { cin >> n; go(0); cout << \"Има \" << w << \" начина за \" << n << \" "
        "царици\" << endl; }");
    const QString sumOfDigits = QStringLiteral(
        "int s(int n) { return n < 10 ? n : n % 10 + s(n / 10); }\n"
        "int main() { int n; std::cin >> n; std::cout << s(n); }");
    // Each case has a student name, the one task answered, the answer text and the cell symbol
    // expected. A passing program that prints sentences around its result still passes. Missing
    // headers give ⚠. Flooding output gives ✗. The lookup table of queens' counts passes its tests
    // but shows ↺, like the rows without recursion. Extra output, or task 15 with code only, gives
    // ◎ for review. A blank answer gives —.
    const struct {
        const char* student;
        int task;
        QString answer;
        QString cell;
    } rows[] = {
        {"изречение", 14, queens, "✓ 4/4"},
        {"основа", 9,
         "#include <iostream>\nvoid b(int n) { if (n > 1) b(n / 2); std::cout << n % 2; }\n"
         "int main() { int n; std::cin >> n; std::cout << n << \"(10) = \"; b(n); "
         "std::cout << \"(2)\"; }",
         "✓ 3/3"},
        {"ламбда", 4,
         "#include <iostream>\n#include <functional>\nusing namespace std;\nint main() {\n"
         "  int n, p[9], cnt = 0; bool u[9] = {};\n  cin >> n;\n"
         "  function<void(int)> put = [&](int k) {\n"
         "    if (k > n) { for (int i = 1; i <= n; i++) cout << p[i] << ' '; cout << '\\n'; "
         "cnt++; return; }\n"
         "    for (int x = 1; x <= n; x++) if (!u[x]) { u[x] = true; p[k] = x; put(k + 1); "
         "u[x] = false; }\n  };\n  put(1);\n"
         "  cout << \"Намерени са \" << cnt << \" пермутации на числата от 1 до \" << n;\n}",
         "✓ 3/3"},
        {"обща-ламбда", 1,
         "#include <iostream>\nint main() { int n; std::cin >> n;\n"
         "  auto f = [](auto self, int k) -> long long { return k == 0 ? 1 : k * self(self, k - "
         "1); };\n"
         "  if (n < 0 || n > 20) std::cout << \"Невалидно n\"; else std::cout << f(f, n); }",
         "✓ 4/4"},
        {"conio", 6,
         "#include <iostream>\n#include <conio.h>\n#include <cstdlib>\nusing namespace std;\n"
         "int s(int n) { return n < 10 ? n : n % 10 + s(n / 10); }\n"
         "int main() { clrscr(); int n; cin >> n; cout << s(n) << endl; if (kbhit()) getche(); "
         "system(\"pause\"); getch(); return 0; }",
         "✓ 3/3"},
        {"без-include", 6, sumOfDigits, "⚠"},
        {"windows-h", 6, "#include <windows.h>\n#include <iostream>\n" + sumOfDigits, "⚠"},
        {"твърде-много", 6,
         "#include <iostream>\n#include <csignal>\nint s(int n) { return n < 10 ? n : n % 10 + "
         "s(n / 10); }\nint main() { std::signal(SIGXFSZ, SIG_IGN); int n; std::cin >> n;\n"
         "  for (int i = 0; i < 700000; i++) std::cout << \"0\\n\";\n  std::cout << s(n); }",
         "✗ 0/3"},
        {"таблица", 14,
         "#include <iostream>\nint main() { int a[] = {0, 1, 0, 0, 2, 10, 4, 40, 92, 352, 724}; "
         "int n; std::cin >> n; std::cout << a[n]; }",
         "↺ 4/4"},
        {"брои-цифрите", 6,
         "#include <iostream>\nint s(int n) { return n < 10 ? n : n % 10 + s(n / 10); }\n"
         "int d(int n) { return n < 10 ? 1 : 1 + d(n / 10); }\n"
         "int main() { int n; std::cin >> n; std::cout << \"Сумата е \" << s(n) << \" (\" << "
         "d(n) << \" цифри)\"; }",
         "◎ преглед"},
        {"без-проза", 15,
         "bool isOdd(int n);\nbool isEven(int n) { return n == 0 ? true : isOdd(n - 1); }\n"
         "bool isOdd(int n) { return n == 0 ? false : isEven(n - 1); }",
         "◎ преглед"},
        {"с-проза", 15,
         "// Преди функциите трябва да има прототип на isOdd, иначе компилаторът не я знае.\n"
         "// При милион дълбочината е милион нива и стекът може да се препълни.\n"
         "bool isOdd(int n);\nbool isEven(int n) { return n == 0 ? true : isOdd(n - 1); }\n"
         "bool isOdd(int n) { return n == 0 ? false : isEven(n - 1); }",
         "✓ 3/3"},
        {"празен", 6, " \n\t\n", "—"},
    };
    results::ClassAnswers answers;
    for (const auto& r : rows) {
        // One sheet per case, holding only that case's task.
        answers.students.append({r.student, r.student, {true, {{r.task, r.answer}}, {}, {}}});
    }
    const check::CheckSetup setup = check::setupWith(sandbox);
    const results::ClassReport report =
        results::checkClass(answers, check::loadTaskTests(":/task_tests").tasks, &setup, 2, {});
    // Every case, including the blank answer, must have a row, or find_if below would return the
    // end.
    ASSERT_EQ(report.rows.size(), std::size(rows));
    for (const auto& r : rows) {
        const auto row = std::find_if(report.rows.cbegin(), report.rows.cend(),
                                      [&](const auto& x) { return x.file.name == r.student; });
        // On a mismatch, the message adds the cell text and both the compiler's and the test's
        // reasons for the case.
        EXPECT_EQ(results::cellSymbol(*row, r.task), r.cell)
            << r.student << ": " << results::cellText(*row, r.task, report).toStdString() << "; "
            << row->verdicts.value(r.task).compilerSays.toStdString()
            << row->verdicts.value(r.task).failure.reason.toStdString();
    }
    EXPECT_EQ(failureOf(report, "твърде-много", 6), "изведе твърде много (над 1 MiB)");
    const QString html = results::reportHtml(report);
    // The windows.h case gets an explanation in the page. iostream.h is mentioned by no answer, so
    // it must not appear.
    EXPECT_TRUE(html.contains("Заглавният файл &lt;windows.h&gt; го няма в g++"));
    EXPECT_FALSE(html.contains("iostream.h"));
    // The note for task 15 without its prose.
    EXPECT_TRUE(html.contains("отговорите на въпросите на задачата липсват"));
}

// The exit code and both output streams of one in-process run of the command.
struct CommandRun {
    int code;
    QString out, err;
};

// Runs the command in-process, with ToolOutput capturing what it would print. No progress callback
// is given by default.
CommandRun command(const QStringList& arguments, const command_line::ProgressLine& progress = {}) {
    command_line::ToolOutput output;
    const int code = results::runResultsCommand(arguments, output, progress);
    return {code, output.out, output.err};
}

// With --no-run nothing is compiled, so every task cell in 01-верен's row is empty. Both files are
// named after --name.
TEST(ResultsCommand, WritesBothFilesWithoutRunningAnythingUnderNoRun) {
    QTemporaryDir out;
    const CommandRun run = command({"--no-run", "--out", out.path(), "--name", "9б", kFixture});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    QFile csv(QDir(out.path()).filePath("9б.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(table.contains("\"01-верен\";;;;;")) << table.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath("9б.html")));
    // The fixture gives 11 answers files and 2 notes.
    EXPECT_TRUE(run.out.contains("Файлове с отговори: 11; бележки: 2."));
}

// Three runs with the same name. The latest report keeps the plain names, and the two earlier ones
// were moved aside as .1 and .2. Each report has four files, and all four move together.
TEST(ResultsCommand, AnEarlierReportIsKeptBesideTheNewOne) {
    QTemporaryDir out;
    const QDir dir(out.path());
    const QString one = QDir(kFixture).filePath("01-верен");
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(command({"--no-run", "--out", out.path(), "--name", "9а", one}).code, 0);
    }
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name),
              QStringList({"9а-проверки.json", "9а-сходни.csv", "9а.1-проверки.json",
                           "9а.1-сходни.csv", "9а.1.csv", "9а.1.html", "9а.2-проверки.json",
                           "9а.2-сходни.csv", "9а.2.csv", "9а.2.html", "9а.csv", "9а.html"}));
    // A fourth run moves the previous report to the next free number, 3, and says so on the first
    // line of its output.
    const CommandRun again = command({"--no-run", "--out", out.path(), "--name", "9а", one});
    const QString kept = dir.filePath("9а.3");
    EXPECT_TRUE(again.out.startsWith("По-ранният отчет е запазен като " + kept + ".html, " + kept +
                                     ".csv, " + kept + "-сходни.csv и " + kept +
                                     "-проверки.json\n"))
        << again.out.toStdString();
}

// Copies only plain files, not subfolders. QFile::copy refuses to overwrite, so each target must
// be new. The copy stops at the first failure.
bool copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name))) {
            return false;
        }
    }
    return true;
}

// One computer handed in again: --only checks its answers and takes the
// others' verdicts from the earlier run, without compiling them again.
TEST(ResultsCommand, OnlyOneComputerIsCheckedAgain) {
    ASSERT_TRUE(check::Sandbox::detect().usable()) << "no sandbox here";
    QTemporaryDir work;
    const QDir dir(work.path());
    ASSERT_TRUE(copyFolder(QDir(kFixture).filePath("01-верен"), dir.filePath("клас/01-верен")));
    ASSERT_TRUE(copyFolder(QDir(kFixture).filePath("03-грешен"), dir.filePath("клас/03-грешен")));
    const QStringList args{"--out", dir.filePath("отчет"), "--name", "9а", dir.filePath("клас")};
    // The first full run writes the report that --only later takes its earlier verdicts from.
    ASSERT_EQ(command(args).code, 0);

    // The wrong answer is replaced by another computer's right one.
    QDir(dir.filePath("клас/03-грешен")).removeRecursively();
    // The folder keeps the name 03-грешен but now holds 06-бягство's files.
    ASSERT_TRUE(copyFolder(QDir(kFixture).filePath("06-бягство"), dir.filePath("клас/03-грешен")));
    QStringList progress;
    const CommandRun again = command(QStringList{"--only", "03-грешен"} + args,
                                     [&](const QString& line) { progress << line; });
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    // Only the replaced computer's one program is checked.
    EXPECT_EQ(progress, QStringList{"Проверени програми: 1 от 1"});
    QFile csv(dir.filePath("отчет/9а.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // 01-верен's verdicts are the earlier run's; 03-грешен now holds a right task 6.
    const QStringList rows = QString::fromUtf8(csv.readAll()).split("\r\n");
    // mid(1) drops the header. The trailing "" exists because the file ends with CRLF. 01-верен's
    // row equals its kExpectedTable row, and 03-грешен's row now equals 06-бягство's.
    EXPECT_EQ(
        rows.mid(1),
        QStringList(
            {"\"01-верен\";4;4;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;преглед;;;;;;;;"
             "преглед;3;1;1;1",
             "\"03-грешен\";;;;;;;;;;;;;;;;;;;;;3;3;1;1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;1",
             ""}));

    // An unknown --only name lists the names that do have answers. An --out folder with no earlier
    // report leaves nothing to take verdicts from. Both cases exit with 2.
    const struct {
        QStringList arguments;
        QString says;
    } refusals[] = {
        {QStringList{"--only", "pc99"} + args,
         "няма отговори на „pc99“; има на: 01-верен, 03-грешен"},
        {{"--only", "01-верен", "--out", dir.filePath("друг"), dir.filePath("клас")},
         "няма по-ранен отчет с присъдите"},
    };
    for (const auto& refusal : refusals) {
        const CommandRun run = command(refusal.arguments);
        EXPECT_EQ(run.code, 2);
        EXPECT_TRUE(run.err.contains(refusal.says)) << run.err.toStdString();
    }
}

// Ctrl+C ends the checks and leaves no scratch folder and no report; a
// scratch folder left by a process that was killed goes at the next run.
TEST(ResultsCommand, AnInterruptedRunLeavesNothingBehind) {
    // The child exits at once and is reaped, so its pid names no running process, and the folder
    // below looks like one left by a run that was killed.
    const pid_t gone = fork();
    if (gone == 0) {
        _exit(0);
    }
    waitpid(gone, nullptr, 0);
    const QDir temp(QDir::tempPath());
    const QString stale = QStringLiteral("dulem-check-%1-abcdef").arg(gone);
    ASSERT_TRUE(temp.mkpath(stale + "/worker-0/program"));
    QTemporaryDir out;
    // The first progress line sets interrupted, so the run stops once checking has begun. The
    // command then exits 130 and leaves the out folder empty.
    std::atomic_bool interrupted{false};
    command_line::ToolOutput output;
    const int code = results::runResultsCommand(
        {"--out", out.path(), "--name", "9а", kFixture}, output,
        [&](const QString&) { interrupted = true; }, results::kBuiltInTaskTests, &interrupted);
    EXPECT_EQ(code, 130) << output.err.toStdString();
    EXPECT_TRUE(output.err.endsWith("dulem-results: прекъснато; отчет не е записан.\n"))
        << output.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    // The first pattern matches scratch folders of this process. The second is the one made above.
    // Neither may remain.
    EXPECT_EQ(temp.entryList({QStringLiteral("dulem-check-%1-*").arg(getpid()), stale},
                             QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList());
}

// A folder holding only a non-answers file exits with 5, writes no report, and also reports that
// folder on its own line.
TEST(ResultsCommand, NoAnswersFileIsAnErrorAndWritesNoReport) {
    QTemporaryDir empty;
    QTemporaryDir out;
    QFile other(QDir(empty.path()).filePath("бележки.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    const CommandRun run = command({"--no-run", "--out", out.path(), empty.path()});
    EXPECT_EQ(run.code, 5);
    EXPECT_EQ(run.err,
              "dulem-results: няма нито един файл с отговори (otgowori@klas, otgowori@urok); "
              "отчет не е записан.\n" +
                  empty.path() + ": в папката няма файлове с отговори\n");
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

TEST(ResultsCommand, RefusesToRunProgramsWithoutASandbox) {
    QTemporaryDir out;
    QTemporaryDir emptyPath;
    const QByteArray path = qgetenv("PATH");
    // With an empty PATH the sandbox tool cannot be found, so the command exits with 3 before
    // running anything. PATH is restored at once, so later tests still find the tool.
    qputenv("PATH", emptyPath.path().toLocal8Bit());
    const CommandRun run = command({"--out", out.path(), kFixture});
    qputenv("PATH", path);
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(
        run.err,
        "dulem-results: програмите не могат да се проверят безопасно: няма bwrap "
        "(пакет bubblewrap).\nНищо не е пускано. С --no-run се записва отчет без проверка.\n");
    EXPECT_TRUE(QDir(out.path()).isEmpty());
}

// No paths gives a hint to run --help. --jobs 0 exits with 2. A tests folder that does not exist
// also exits with 2 and writes no report. --help exits with 0 and prints the usage to out.
TEST(ResultsCommand, BadArgumentsAreToldInBulgarian) {
    EXPECT_EQ(command({}).err,
              "dulem-results: не е даден файл или папка с отговори\n"
              "(dulem-results --help казва как)\n");
    EXPECT_EQ(command({"--jobs", "0", "x"}).code, 2);
    // A mistyped tests folder would show every program as a text.
    QTemporaryDir out;
    const CommandRun noTests =
        command({"--no-run", "--out", out.path(), "--tests", "/няма/такава", kFixture});
    EXPECT_EQ(noTests.code, 2);
    EXPECT_TRUE(noTests.err.startsWith("dulem-results: --tests: /няма/такава: няма тестове"))
        << noTests.err.toStdString();
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    const CommandRun help = command({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("Употреба: dulem-results"));
    EXPECT_TRUE(help.out.contains("[--tests ПАПКА] [--only ИМЕ] ПЪТ..."));
}

}  // namespace
