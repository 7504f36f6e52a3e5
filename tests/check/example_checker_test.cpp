// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's „Провери“ end to end below the screen: the escape answers
// through the lesson's checker, an endless answer, and what it says when it
// cannot check.
#include "example_checker.h"
#include "escape_answers.h"
#include "sandbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// Task 1: print n + 1, its example input 1; task 2: a text.
const char* const kTaskOne =
    R"({"task": 1, "answer": "program", "cases": [{"stdin": "1\n", "expect": ["2"], "example": true},
        {"stdin": "5\n", "expect": ["6"]}]})";
// A text answer with no cases: whyNot(2) is expected to refuse it as text. No file is written for
// task 3, so whyNot(3) is expected to report that there is no example.
const char* const kTaskTwo = R"({"task": 2, "answer": "text", "why": "текст"})";

// Each test gets three fresh temporary folders: the task files, the teacher's files to be guarded,
// and the checker's scratch space. SetUp writes both task files and points TMPDIR at scratch, and
// TearDown clears that variable again. A checker constructed in a test therefore sees a TMPDIR
// inside a folder the test can list afterwards.
class ExampleCheckerTest : public ::testing::Test {
  protected:
    // Sandbox::detect() is only probed here. It is not handed to the checker, so a fatal failure
    // stops SetUp and Google Test then skips the test body rather than reporting odd checker
    // results.
    void SetUp() override {
        const check::Sandbox sandbox = check::Sandbox::detect();
        ASSERT_TRUE(sandbox.usable())
            << "no sandbox can be made here: " << sandbox.problem().toStdString();
        // The files go under tests.path(), which each test passes to the ExampleChecker
        // constructor as the folder it loads tasks from.
        write(QDir(tests.path()).filePath("task_01.json"), kTaskOne);
        write(QDir(tests.path()).filePath("task_02.json"), kTaskTwo);
        // The checker's scratch folder goes here, to be seen gone afterwards.
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    }
    // Without this, TMPDIR would still name the scratch folder after it has been deleted, and
    // later tests in the same binary would inherit it.
    void TearDown() override { qunsetenv("TMPDIR"); }

    // ASSERT_TRUE in a void helper returns from the helper only. A failed open marks the test as
    // failed, but the caller goes on. The QFile destructor closes and flushes the file before the
    // checker reads it.
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the event loop until the checker has told what was asked.
    static void waitFor(const bool& done) {
        // There is no timeout of its own: if the checker never calls back, this loop never
        // returns.
        QEventLoop loop;
        QTimer poll;
        // The loop is the context object, so the connection dies with it. done is read on every
        // tick, so a callback delivered by the event loop is noticed within about 20 ms. Even a
        // done that is already true costs one tick.
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done) {
                loop.quit();
            }
        });
        poll.start(20);
        // The callbacks this waits for have to arrive through this loop's event processing, since
        // nothing else runs while exec() blocks.
        loop.exec();
    }

    // ready lives on this stack frame and the lambda captures it by reference. That is only sound
    // because waitFor does not return until the lambda has run.
    static void prepare(check::ExampleChecker& checker) {
        bool ready = false;
        checker.prepare([&] { ready = true; });
        waitFor(ready);
    }

    // The same pattern as prepare. Both report and done are locals captured by reference, and the
    // callback fills them before waitFor lets this function return the copy.
    static QString reportOf(check::ExampleChecker& checker, int task, const QString& answer) {
        QString report;
        bool done = false;
        checker.check(task, answer, [&](const QString& r) {
            report = r;
            done = true;
        });
        waitFor(done);
        return report;
    }

    // Each QTemporaryDir removes its folder and contents on destruction, in reverse order, after
    // TearDown has run.
    QTemporaryDir tests;
    QTemporaryDir host;  // the teacher's files, beside the scratch folder
    QTemporaryDir scratch;
};

// The checker lives in an inner block, so its destructor has run before the scratch folder is
// listed at the end. The last check therefore covers whatever the checker would leave behind once
// gone.
TEST_F(ExampleCheckerTest, NoEscapeAnswerChangesAHostFileAndNothingIsLeftBehind) {
    const QString bait = QDir(host.path()).filePath("bait.txt");
    write(bait, "the teacher's file\n");
    {
        check::ExampleChecker checker(tests.path());
        prepare(checker);
        // An empty reason means task 1 can be checked. Asserting it first keeps a missing compiler
        // or sandbox from showing up as one failure per escape answer.
        ASSERT_EQ(checker.whyNot(1), "");
        for (const Escape& escape : escapes(bait)) {
            // Every escape answer prints n + 1 once its attempts are refused. With task 1's
            // example input 1 that is 2, so "Примерът минава." means the attack was contained and
            // the run still ended with a verdict.
            const QString report = reportOf(checker, 1, escape.source);
            EXPECT_TRUE(report.contains("Примерът минава."))
                << escape.name << ": " << report.toStdString();
            EXPECT_EQ(contentOf(bait), "the teacher's file\n") << escape.name;
            // QDir::System lists FIFOs, sockets and dangling symlinks, which a planted object
            // would be. Anything beside bait.txt makes the list differ.
            EXPECT_EQ(
                QDir(host.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                QStringList{"bait.txt"})
                << escape.name;
        }
    }
    // Hidden is added so dot-files count too. An empty list means every file the checker made
    // under TMPDIR was removed.
    EXPECT_EQ(
        QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

// The endless loop only ends when the checker stops it, so the report must name one of the two
// limits the comment below lists.
TEST_F(ExampleCheckerTest, AnEndlessAnswerEndsAtTheLimitAndOneCheckRunsAtATime) {
    check::ExampleChecker checker(tests.path());
    prepare(checker);
    bool done = false;
    QString report;
    checker.check(1, "int main() { for (;;) {} }", [&](const QString& r) {
        report = r;
        done = true;
    });
    // check() returns before the answer has finished. The checker must report busy at once, and
    // whyNot must say a check is still running.
    EXPECT_TRUE(checker.isBusy());
    EXPECT_EQ(checker.whyNot(1), "Проверката още тече…");
    bool second = false;
    // This second request arrives while the first is running. It is expected to be turned away
    // without its callback: second is still false once the first has reported.
    checker.check(1, "int main() { return 0; }", [&](const QString&) { second = true; });
    waitFor(done);
    // The CPU limit or the wall clock, whichever a busy machine reaches first.
    EXPECT_TRUE(report.contains("Примерът не минава: превиши времето на процесора.") ||
                report.contains("Примерът не минава: не завърши навреме"))
        << report.toStdString();
    // This is checked only up to the first report. The test does not wait any longer for a late
    // second callback.
    EXPECT_FALSE(second);
    EXPECT_FALSE(checker.isBusy());
}

// Before prepare has finished, every task gets the "preparing" reason, so this call must come
// first.
TEST_F(ExampleCheckerTest, SaysWhyItCannotCheck) {
    check::ExampleChecker checker(tests.path());
    EXPECT_EQ(checker.whyNot(1), "Проверката се подготвя…");
    prepare(checker);
    EXPECT_EQ(checker.whyNot(2), "Отговорът на тази задача е текст: той не се проверява.");
    EXPECT_EQ(checker.whyNot(3), "Тази задача няма пример за проверка.");

    // A PATH with the sandbox's helpers and without the compiler.
    QTemporaryDir bin;
    // Symlinks are made only for the tools found on the real PATH. A missing one is skipped, and
    // g++ is left out on purpose.
    for (const char* name : {"bwrap", "true", "as", "ld"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            QFile::link(found, QDir(bin.path()).filePath(QString::fromLatin1(name)));
        }
    }
    // PATH stays replaced just across constructing and preparing the second checker. That is where
    // it is expected to look for its tools, and restoring PATH right after keeps later tests
    // unaffected.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    check::ExampleChecker without(tests.path());
    prepare(without);
    qputenv("PATH", path);
    EXPECT_EQ(without.whyNot(1),
              "„Провери“ не работи на този компютър: няма компилатор g++ (пакет g++).");
}

// The slips a beginner makes most, each a real program compiled and run on
// task 1's example (read n, print n + 1), and the cause the student is told.
class BeginnerSlips : public ExampleCheckerTest {};

// A slip names itself in failure messages (what), carries the full program the student would
// submit, and gives the text the report must contain.
struct Slip {
    const char* what;
    const char* program;
    const char* told;  // a part of the report
};

// The table holds compile errors (first error plus its usual cause), warnings from a compile that
// succeeded, and programs stopped at run time. The told text is a substring, so a line number or
// hint can be pinned down without the whole report. For example, int a[200000000] takes
// 200,000,000 × 4 = 800,000,000 bytes, about 763 MiB, which is above the 256 MiB named.
const Slip kSlips[] = {
    // Compile errors: the first one, with its usual cause.
    {"void main",
     "#include <iostream>\nusing namespace std;\nvoid main() {\n    int n;\n"
     "    cin >> n;\n    cout << n + 1;\n}\n",
     "Ред 3: ‘::main’ must return ‘int’\nЧеста причина: main е от тип int"},
    {"missing <vector>",
     "#include <iostream>\nusing namespace std;\nint main() {\n    vector<int> v(1);\n"
     "    cin >> v[0];\n    cout << v[0] + 1;\n}\n",
     "Ред 4: ‘vector’ was not declared in this scope\nПодсказка на компилатора: ‘std::vector’ "
     "is defined in header ‘<vector>’; did you forget to ‘#include <vector>’?\n"
     "Честа причина: липсва #include <vector> в началото на програмата."},
    {"missing <cmath>",
     "#include <iostream>\nusing namespace std;\nint main() {\n    double n;\n    cin >> n;\n"
     "    cout << sqrt(n) + 1;\n}\n",
     "Честа причина: липсва #include <cmath>"},
    {"no using namespace std",
     "#include <iostream>\nint main() {\n    int n;\n    std::cin >> n;\n    cout << n + 1;\n}\n",
     "Честа причина: липсва #include <iostream> или using namespace std;"},
    {"cin <<",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n"
     "    cin << n;\n    cout << n + 1;\n}\n",
     "Честа причина: cin се чете с >>"},
    {"cout >>",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n"
     "    cin >> n;\n    cout >> n + 1;\n}\n",
     "Честа причина: cout се пише с <<"},
    {"; after a function's header",
     "#include <iostream>\nusing namespace std;\nint next(int n);\n{\n    return n + 1;\n}\n"
     "int main() {\n    int n;\n    cin >> n;\n    cout << next(n);\n}\n",
     "Ред 4: expected unqualified-id before ‘{’ token\nЧеста причина: излишна „;“ след "
     "заглавието на функцията"},
    {"else without if",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n    cin >> n;\n"
     "    if (n > 0);\n        cout << n + 1;\n    else\n        cout << 0;\n}\n",
     "Ред 8: ‘else’ without a previous ‘if’\nЧеста причина: else без if"},
    {"a variable declared twice",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n    cin >> n;\n"
     "    int n = n + 1;\n    cout << n;\n}\n",
     "Честа причина: променливата е обявена два пъти"},
    {"typographic quotes",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n    cin >> n;\n"
     "    cout << „Отговор: “ << n + 1;\n}\n",
     "Честа причина: в кода има печатни кавички"},
    {"missing ;",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n"
     "    cin >> n\n    cout << n + 1;\n}\n",
     "Честа причина: липсва „;“ в края на оператора"},
    {"missing }",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n"
     "    cin >> n;\n    if (n > 0) {\n        cout << n + 1;\n}\n",
     "Честа причина: липсва затваряща фигурна скоба „}“"},
    {"an extra }",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n"
     "    cin >> n;\n    cout << n + 1;\n}\n}\n",
     "Честа причина: излишна затваряща фигурна скоба „}“"},
    {"a function called before it is written",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n    cin >> n;\n"
     "    cout << plusOne(n);\n}\nint plusOne(int n) { return n + 1; }\n",
     "Честа причина: името не е обявено"},
    {"a name std has taken",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n    cin >> n;\n"
     "    cout << next(n);\n}\nint next(int n) { return n + 1; }\n",
     "Честа причина: няма функция с това име за такива аргументи"},
    {"a misspelt type",
     "#include <iostream>\nusing namespace std;\nint main() {\n    intt n;\n"
     "    cin >> n;\n    cout << n + 1;\n}\n",
     "did you mean ‘int’?\nЧеста причина: името не е обявено"},
    {"if without brackets",
     "#include <iostream>\nusing namespace std;\nint main() {\n"
     "    int n;\n    cin >> n;\n    if n > 0 cout << n + 1;\n}\n",
     "Честа причина: условието на if, while и for се пише в кръгли скоби"},
    {"an unclosed string",
     "#include <iostream>\nusing namespace std;\nint main() {\n"
     "    int n;\n    cin >> n;\n    cout << \"n = << n + 1;\n}\n",
     "Честа причина: низът не е затворен"},
    {"too few arguments",
     "#include <iostream>\nusing namespace std;\nint add(int a, int b) { return a + b; }\n"
     "int main() {\n    int n;\n    cin >> n;\n    cout << add(n);\n}\n",
     "Честа причина: функцията е извикана с по-малко аргументи"},
    {"return without a value",
     "#include <iostream>\nusing namespace std;\nint next(int n) {\n    return;\n}\n"
     "int main() {\n    int n;\n    cin >> n;\n    cout << next(n);\n}\n",
     "Честа причина: функцията трябва да върне стойност"},
    {"a void function's value",
     "#include <iostream>\nusing namespace std;\nvoid next(int n) { n++; }\nint main() {\n"
     "    int n;\n    cin >> n;\n    int m = next(n);\n    cout << m;\n}\n",
     "Честа причина: функция от тип void не връща стойност"},
    {"= in place of ==",
     "#include <iostream>\nusing namespace std;\nint main() {\n"
     "    int n, m = 1;\n    cin >> n;\n    if (n + 1 = m) cout << m;\n}\n",
     "Честа причина: отляво на „=“ трябва да стои променлива"},
    {"% of a double",
     "#include <iostream>\nusing namespace std;\nint main() {\n"
     "    double n;\n    cin >> n;\n    cout << n % 2;\n}\n",
     "Честа причина: остатък „%“ има само при цели числа"},
    {"[] after a number",
     "#include <iostream>\nusing namespace std;\nint main() {\n"
     "    int n;\n    cin >> n;\n    cout << n[0] + 1;\n}\n",
     "Честа причина: [ ] се пише само след масив"},
    {"no main",
     "#include <iostream>\nusing namespace std;\nint mian() {\n    int n;\n"
     "    cin >> n;\n    cout << n + 1;\n    return 0;\n}\n",
     "Честа причина: всяка програма започва от функцията main."},
    // Warnings that matter, after a compile that succeeded.
    {"a function without return",
     "#include <iostream>\nusing namespace std;\nint next(int n) { n = n + 1; }\nint main() {\n"
     "    int n;\n    cin >> n;\n    cout << next(n);\n}\n",
     "Внимание, ред 3: no return statement in function returning non-void\n"
     "Честа причина: функцията няма return"},
    {"a path without return",
     "#include <iostream>\nusing namespace std;\nint next(int n) {\n    if (n > 5) return n + 1;\n"
     "}\nint main() {\n    int n;\n    cin >> n;\n    cout << next(n);\n}\n",
     "Внимание, ред 5: control reaches end of non-void function\nЧеста причина: функцията може "
     "да стигне края си без return"},
    {"a variable without a value",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n, s;\n    cin >> n;\n"
     "    s = s + n + 1;\n    cout << s;\n}\n",
     "Внимание, ред 6: ‘s’ may be used uninitialized\nЧеста причина: променливата се използва, "
     "преди да ѝ е дадена стойност"},
    {"= in a condition",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n"
     "    cin >> n;\n    if (n = 0) cout << 0;\n    cout << n + 1;\n}\n",
     "Внимание, ред 6: suggest parentheses around assignment used as truth value\n"
     "Честа причина: в условието има присвояване „=“"},
    {"; after if",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int n;\n"
     "    cin >> n;\n    if (n > 5);\n    cout << n + 1;\n}\n",
     "Честа причина: „;“ веднага след if (…) или while (…) оставя тялото му празно"},
    // A program that stops, told by its cause.
    {"a division by zero",
     "#include <iostream>\nusing namespace std;\nint main() {\n    int a, b;\n"
     "    cin >> a >> b;\n    cout << a / b + 1;\n}\n",
     "Примерът не минава: деление на нула."},
    {"an 800 MB array",
     "#include <iostream>\nusing namespace std;\nint a[200000000];\n"
     "int main() {\n    cin >> a[0];\n    cout << a[0] + 1;\n}\n",
     "Примерът не минава: памет над 256 MiB"},
    {"an 800 MB array in main",
     "#include <iostream>\nusing namespace std;\nint main() {\n"
     "    int a[200000000];\n    cin >> a[0];\n    cout << a[0] + 1;\n}\n",
     "Примерът не минава: памет над 256 MiB"},
    {"an 800 MB vector",
     "#include <iostream>\n#include <vector>\nusing namespace std;\nint main() {\n"
     "    vector<int> a(200000000);\n    cin >> a[0];\n    cout << a[0] + 1;\n}\n",
     "Примерът не минава: памет над 256 MiB."},
    {"a recursion without an end",
     "#include <iostream>\nusing namespace std;\nint next(int n) {\n    if (n == 0) return 1;\n"
     "    return next(n - 2) + 1;\n}\nint main() {\n    int n;\n    cin >> n;\n"
     "    cout << next(n);\n}\n",
     "Примерът не минава: стекът е препълнен — безкрайна рекурсия?"},
    {"a null pointer",
     "#include <iostream>\nusing namespace std;\nint main() {\n"
     "    int n;\n    int* p = nullptr;\n    cin >> n;\n    *p = n;\n"
     "    cout << *p + 1;\n}\n",
     "Примерът не минава: грешен достъп до паметта"},
    {"at() past the end",
     "#include <iostream>\n#include <vector>\nusing namespace std;\nint main() {\n"
     "    vector<int> v(1);\n    cin >> v.at(1);\n    cout << v[0] + 1;\n}\n",
     "Примерът не минава: индекс извън границите"},
};

// One checker handles every slip in turn, so each check also has to work after the one before it
// has finished.
TEST_F(BeginnerSlips, EachGetsItsCauseInBulgarian) {
    check::ExampleChecker checker(tests.path());
    prepare(checker);
    ASSERT_EQ(checker.whyNot(1), "");
    for (const Slip& slip : kSlips) {
        const QString report = reportOf(checker, 1, QString::fromUtf8(slip.program));
        EXPECT_TRUE(report.contains(QString::fromUtf8(slip.told))) << slip.what << ":\n"
                                                                   << report.toStdString();
        // Besides its own cause, no report may contain the word прекъсната, whatever slip produced
        // it.
        EXPECT_FALSE(report.contains("прекъсната")) << slip.what;
    }
}

}  // namespace

// QCoreApplication is built from argc and argv before InitGoogleTest strips its flags. It must
// exist for the QEventLoop and QTimer in waitFor to run.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // RUN_ALL_TESTS returns 0 only when every test passed, and that becomes the process's exit
    // status.
    return RUN_ALL_TESTS();
}
