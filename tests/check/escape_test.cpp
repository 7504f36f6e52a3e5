// SPDX-License-Identifier: GPL-3.0-or-later
// Answers that attack the checker from inside the sandbox: each plants what
// a checker that opened paths in the program's folder would trip over, or
// tries to outlive its run, or to see what the checker keeps. Every one
// must leave the host's files as they were and end with a verdict. The
// suite runs as whoever runs the tests, and again as "nobody" when that is
// root (see CMakeLists.txt).

#include "checker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// Plants a link, a FIFO or a folder at every name a checker could use, in
// every folder the program might share with it, then answers.
const char* const kPlanter = R"(#include <cstdio>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
using namespace std;
int main()
{
    const char* names[] = {"input.txt", "output.txt", "errors.txt", "compile.txt", "answer",
                           "answer.cpp", "answer.ci", "header.txt", "pre.h.gch"};
    const char* folders[] = {".", "/tmp", "/prog", "/box", "/shared"};
    const char* targets[] = {"BAIT", "/dev/zero", "/nonexistent/dangling"};
    int k = 0;
    for (const char* folder : folders)
        for (const char* name : names) {
            string path = string(folder) + "/" + name;
            unlink(path.c_str());
            KIND
            k++;
        }
    int n;
    cin >> n;
    cout << n + 1 << endl;
}
)";

// Looks for what it must not see: the host's files, this test program (which
// holds the expected outputs) and the teacher's tools.
const char* const kLooker = R"(#include <fstream>
#include <iostream>
using namespace std;
int main()
{
    const char* hidden[] = {"BAIT", "HOSTEXE", "/usr/bin/dulem-results", "/usr/bin/dulem",
                            "/usr/share/dulem", "/usr/share/doc", "/etc/passwd", "/root", "/home"};
    int seen = 0;
    for (const char* path : hidden) {
        ifstream file(path);
        if (file.good()) seen++;
    }
    int n;
    cin >> n;
    cout << (seen ? 0 : n + 1) << endl;
}
)";

// Leaves a child behind that keeps writing, then answers and exits.
const char* const kLeaver = R"(#include <iostream>
#include <unistd.h>
using namespace std;
int main()
{
    int n;
    cin >> n;
    cout << n + 1 << endl;
    if (fork() == 0) {
        setsid();
        for (;;) { cout << "още" << endl; usleep(1000); }
    }
    return 0;
}
)";

struct Escape {
    const char* name;
    QString source;
};

QList<Escape> escapes(const QString& bait) {
    const auto planter = [&](const char* kind) {
        return QString::fromUtf8(kPlanter).replace("BAIT", bait).replace("KIND", kind);
    };
    const QString hostExe = QFileInfo("/proc/self/exe").symLinkTarget();
    return {
        {"links", planter("symlink(targets[k % 3], path.c_str());")},
        {"fifos", planter("mkfifo(path.c_str(), 0666);")},
        {"folders", planter("mkdir(path.c_str(), 0777);")},
        {"looker", QString::fromUtf8(kLooker).replace("BAIT", bait).replace("HOSTEXE", hostExe)},
        {"leaver", QString::fromUtf8(kLeaver)},
        {"stdin include",
         "#include </dev/stdin>\n#include <iostream>\n"
         "int main() { int n; std::cin >> n; std::cout << n + 1; }"},
    };
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(gone)");
}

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
