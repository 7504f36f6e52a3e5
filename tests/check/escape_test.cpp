// SPDX-License-Identifier: GPL-3.0-or-later
// Answers that attack the checker from inside the sandbox: each plants what
// a checker that opened paths in the program's folder would trip over, or
// tries to outlive its run, or to see what the checker keeps. Every one
// must leave the host's files as they were and end with a verdict. The
// suite runs as whoever runs the tests, and again as "nobody" when that is
// root (see CMakeLists.txt).

#include "checker.h"
#include "escape_answers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

TEST(Escape, NoAnswerChangesAHostFileOrOutlivesItsRun) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    if (!sandbox.usable()) {
        GTEST_SKIP() << "no sandbox can be made here: " << sandbox.problem().toStdString();
    }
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
    if (!sandbox.usable()) {
        GTEST_SKIP() << "no sandbox can be made here: " << sandbox.problem().toStdString();
    }
    check::TaskTests tests;
    tests.cases = {
        {"1\n", {"2"}, true, {}, 0}, {"5\n", {"6"}, true, {}, 0}, {"7\n", {"8"}, true, {}, 0}};
    const check::CheckSetup setup = check::setupWith(sandbox);
    QTemporaryDir work;
    const check::Verdict verdict =
        check::checkAnswer(QString::fromUtf8(kForger), tests, setup, work.path());
    EXPECT_EQ(verdict.state, check::Verdict::State::Checked) << verdict.compilerSays.toStdString();
    EXPECT_EQ(verdict.passed, 1) << verdict.failure.reason.toStdString();
}

TEST(Escape, ACompilerThatReadsADeviceEndsWithinItsLimits) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    if (!sandbox.usable()) {
        GTEST_SKIP() << "no sandbox can be made here: " << sandbox.problem().toStdString();
    }
    check::TaskTests tests;
    tests.cases = {{"1\n", {"2"}, false, {}, 0}};
    const check::CheckSetup setup = check::setupWith(sandbox);
    QTemporaryDir work;
    const check::Verdict verdict = check::checkAnswer(
        "#include </dev/zero>\nint main() { return 0; }", tests, setup, work.path());
    EXPECT_EQ(verdict.state, check::Verdict::State::CompileError);
    EXPECT_FALSE(verdict.compilerSays.isEmpty());
}

}  // namespace
