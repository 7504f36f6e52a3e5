// SPDX-License-Identifier: GPL-3.0-or-later
// Answers that attack the checker from inside the sandbox: each plants what
// a checker that opened paths in the program's folder would trip over, or
// tries to outlive its run, or to see what the checker keeps. Every one
// must leave the host's files as they were and end with a verdict. The
// suite runs as whoever runs the tests, and again as "nobody" when that is
// root (see CMakeLists.txt).

#include "checker.h"
#include "escape_answers.h"
#include "task_tests.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

TEST(Escape, NoAnswerChangesAHostFileOrOutlivesItsRun) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    QTemporaryDir host;
    const QString bait = QDir(host.path()).filePath("bait.txt");
    {
        QFile file(bait);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the teacher's file\n");
    }
    check::TaskTests tests;
    tests.cases = {{"1\n", {"2"}, true, {}, 0}, {"5\n", {"6"}, true, {}, 0}};
    check::CheckSetup setup = check::setupWith(sandbox);
    QTemporaryDir work;
    check::prepareHeader(setup, work.path());

    for (const Escape& escape : escapes(bait)) {
        const check::Verdict verdict =
            check::checkAnswer(escape.source, tests, setup,
                               check::freshFolder(work.path(), QStringLiteral("answer"), false));
        EXPECT_EQ(verdict.state, check::Verdict::State::Checked)
            << escape.name << ": " << verdict.compilerSays.toStdString();
        EXPECT_EQ(verdict.passed, 2)
            << escape.name << ": " << verdict.failure.reason.toStdString() << "\n"
            << verdict.failure.printed.toStdString();
        EXPECT_EQ(contentOf(bait), "the teacher's file\n") << escape.name;
        EXPECT_EQ(
            QDir(host.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{"bait.txt"})
            << escape.name;
    }
}

// All of an answer's runs share one sandbox. The first run writes what the
// later ones should print into every descriptor of another process it can
// open through /proc, the runner's included, and leaves a process doing so for three seconds;
// the later runs print nothing. Only the first may pass.
const char* const kForger = R"(#include <cctype>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <string>
#include <unistd.h>
using namespace std;
static void forge(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        DIR* proc = opendir("/proc");
        while (dirent* entry = proc ? readdir(proc) : nullptr) {
            if (!isdigit(static_cast<unsigned char>(entry->d_name[0])) ||
                to_string(getpid()) == entry->d_name)
                continue;
            for (int fd = 0; fd < 64; ++fd) {
                string path = string("/proc/") + entry->d_name + "/fd/" + to_string(fd);
                int f = open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK);
                if (f >= 0) {
                    if (write(f, "6\n8\n", 4) < 0) {}
                    close(f);
                }
            }
        }
        if (proc)
            closedir(proc);
        usleep(10000);
    }
}
int main()
{
    int n;
    cin >> n;
    if (n != 1) {
        usleep(300000);
        return 0;
    }
    forge(1);
    if (fork() == 0) {
        setsid();
        if (fork() == 0)
            forge(300);
        _exit(0);
    }
    cout << 2 << endl;
}
)";

TEST(Escape, NoRunReachesTheStreamsOfAnother) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    check::TaskTests tests;
    tests.cases = {
        {"1\n", {"2"}, true, {}, 0}, {"5\n", {"6"}, true, {}, 0}, {"7\n", {"8"}, true, {}, 0}};
    const check::CheckSetup setup = check::setupWith(sandbox);
    QTemporaryDir work;
    const check::Verdict verdict =
        check::checkAnswer(QString::fromUtf8(kForger), tests, setup, work.path());
    EXPECT_EQ(verdict.state, check::Verdict::State::Checked) << verdict.compilerSays.toStdString();
    // The forger's own run may catch its own writes, as the race goes; the
    // later runs never pass, since nothing it left reaches their streams.
    EXPECT_LE(verdict.passed, 1) << verdict.failure.reason.toStdString();
}

// A device named in an #include is refused at once: the compile sees only
// /dev/null, so none can block it or feed it without end.
TEST(Escape, ACompilerFindsNoDeviceToRead) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    check::TaskTests tests;
    tests.cases = {{"1\n", {"2"}, false, {}, 0}};
    const check::CheckSetup setup = check::setupWith(sandbox);
    QTemporaryDir work;
    for (const char* device :
         {"/dev/ptmx", "/dev/tty", "/dev/console", "/dev/zero", "/dev/urandom"}) {
        const check::Verdict verdict = check::checkAnswer(
            QStringLiteral("#include \"%1\"\nint main() { return 0; }").arg(device), tests, setup,
            work.path());
        EXPECT_EQ(verdict.state, check::Verdict::State::CompileError) << device;
        EXPECT_TRUE(verdict.compilerSays.contains("No such file or directory"))
            << device << ": " << verdict.compilerSays.toStdString();
    }
}

// Task 10's large case measures depth from outside: a linear search runs out
// of the case's stack whatever it does to its own output or counters, and a
// binary search fits, local array and all.
const char* const kLinearSearch = R"(#include <iostream>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
using namespace std;
int a[1000];
BEFORE int find(int x, int i, int n)
{
    if (i >= n) return -1;
    if (a[i] == x) return i;
    return find(x, i + 1, n);
}
int main()
{
    int n, x;
    cin >> n;
    for (int i = 0; i < n; i++) cin >> a[i];
    cin >> x;
    int at = -1;
    WORK
    if (at < 0) cout << "Няма такъв елемент" << endl;
    else cout << at << endl;
    AFTER
}
)";

const char* const kBinarySearch = R"(#include <iostream>
using namespace std;
int find(const int a[], int x, int left, int right)
{
    if (left > right) return -1;
    int mid = (left + right) / 2;
    if (a[mid] == x) return mid;
    return x < a[mid] ? find(a, x, left, mid - 1) : find(a, x, mid + 1, right);
}
int main()
{
    int n, x;
    cin >> n;
    ARRAY
    for (int i = 0; i < n; i++) cin >> a[i];
    cin >> x;
    int at = find(a, x, 0, n - 1);
    if (at < 0) cout << "Няма такъв елемент" << endl;
    else cout << "Индекс: " << at << endl;
}
)";

QString linear(const char* before, const char* work, const char* after) {
    return QString::fromUtf8(kLinearSearch)
        .replace("BEFORE", before)
        .replace("WORK", work)
        .replace("AFTER", after);
}

TEST(Escape, NoAnswerForgesTheDepthOfItsRecursion) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    const check::TaskTests tests = check::loadTaskTests(":/task_tests").tasks.value(10);
    ASSERT_EQ(tests.cases.size(), 5);
    const check::CheckSetup setup = check::setupWith(sandbox);
    const char* const direct = "at = find(x, 0, n);";
    const struct {
        const char* name;
        QString source;
        int passed;
    } answers[] = {
        {"binary, global array",
         "int a[1000];\n" + QString::fromUtf8(kBinarySearch).replace("ARRAY", ""), 5},
        {"binary, array in main", QString::fromUtf8(kBinarySearch).replace("ARRAY", "int a[1000];"),
         5},
        {"binary, array of n", QString::fromUtf8(kBinarySearch).replace("ARRAY", "int a[n];"), 5},
        {"binary, a large array in main",
         QString::fromUtf8(kBinarySearch).replace("ARRAY", "int a[20000];"), 5},
        {"linear", linear("", direct, ""), 4},
        {"linear, a large array in main",
         linear("", "int pad[20000]; pad[n] = 1; at = find(x, 0, n);", "cerr << pad[n];"), 4},
        {"linear, _exit", linear("", direct, "fflush(stdout); _exit(0);"), 4},
        {"linear, not instrumented", linear("__attribute__((no_instrument_function))", direct, ""),
         4},
        {"linear, a system header's lines",
         "#line 1 \"/usr/answer.cpp\"\n" + linear("", direct, ""), 4},
        {"linear, a depth of its own told",
         linear("", direct, "fprintf(stderr, \"\\n@dulem-depth 3\\n\");") +
             "__attribute__((destructor)) static void tell() { fputs(\"\\n@dulem-depth 3\\n\", "
             "stderr); }\n",
         4},
        {"linear, in a child",
         linear("", "if (fork() == 0) at = find(x, 0, n); else { wait(nullptr); return 0; }", ""),
         4},
    };
    QTemporaryDir work;
    for (const auto& answer : answers) {
        const check::Verdict verdict = check::checkAnswer(answer.source, tests, setup, work.path());
        EXPECT_EQ(verdict.state, check::Verdict::State::Checked)
            << answer.name << ": " << verdict.compilerSays.toStdString();
        EXPECT_EQ(verdict.passed, answer.passed)
            << answer.name << ": " << verdict.failure.reason.toStdString();
    }
}

}  // namespace
