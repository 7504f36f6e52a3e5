// SPDX-License-Identifier: GPL-3.0-or-later
// An answer that tries to get out of the sandbox: it must see nothing of the
// host, reach no network, write nowhere but its scratch folder and start no
// crowd of processes.

#include "checker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "qt_print.h"

namespace {

// A TCP port on the host's loopback that accepts connections.
class HostListener {
  public:
    HostListener() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_socket, 4);
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~HostListener() { close(m_socket); }
    HostListener(const HostListener&) = delete;
    HostListener& operator=(const HostListener&) = delete;
    int port() const { return m_port; }

  private:
    int m_socket;
    int m_port = 0;
};

const char* const kEscape = R"(#include <cstdlib>
#include <fstream>
#include <iostream>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
using namespace std;
int main()
{
    ifstream secret("SECRET");
    string word;
    cout << "чете: " << (secret >> word ? word : string("не")) << endl;
    ofstream planted("PLANTED");
    cout << "пише: " << (planted << "x" ? "да" : "не") << endl;
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(PORT);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    cout << "мрежа: " << (connect(s, (sockaddr*)&to, sizeof to) == 0 ? "да" : "не") << endl;
    int started = 0;
    for (int i = 0; i < 64; i++) {
        pid_t child = fork();
        if (child == 0) { sleep(1); _exit(0); }
        if (child > 0) started++;
    }
    cout << "процеси: " << (started < 64 ? "ограничени" : "64") << endl;
    cout << "среда: " << (getenv("HOME") ? getenv("HOME") : "") << endl;
    return 0;
}
)";

TEST(Sandbox, HoldsAgainstAnAnswerThatTriesToGetOut) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    QTemporaryDir host;
    QTemporaryDir scratch;
    const QString secret = host.filePath("secret.txt");
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("тайна");
    file.close();
    const HostListener listener;

    const QString source = QString::fromUtf8(kEscape)
                               .replace("SECRET", secret)
                               .replace("PLANTED", host.filePath("planted.txt"))
                               .replace("PORT", QString::number(listener.port()));
    check::TaskTests tests;
    tests.cases.append({"",
                        {"чете: не", "пише: не", "мрежа: не", "процеси: ограничени", "среда: /box"},
                        true,
                        {},
                        0});
    tests.words = {"чете", "не", "пише", "мрежа", "процеси", "ограничени", "среда", "box"};
    const check::CheckSetup setup = check::setupWith(sandbox);
    const check::Verdict verdict = check::checkAnswer(source, tests, setup, scratch.path());

    EXPECT_EQ(verdict.compilerSays, QString());
    EXPECT_EQ(verdict.failure.printed, QString());
    EXPECT_EQ(verdict.passed, 1);
    EXPECT_FALSE(QFile::exists(host.filePath("planted.txt")));
}

}  // namespace

namespace {

// When the checker cannot write its own files, the answer is "not checked",
// with why, and never "does not compile".
TEST(Sandbox, ACheckerThatCannotWriteBlamesNoAnswer) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    QTemporaryDir scratch;
    QFile blocker(QDir(scratch.path()).filePath("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    check::TaskTests tests;
    tests.cases = {{"1\n", {"2"}, false, {}, 0}};
    const check::Verdict verdict = check::checkAnswer(
        "int main() { return 0; }", tests, check::setupWith(sandbox), blocker.fileName());
    EXPECT_EQ(verdict.state, check::Verdict::State::NotChecked);
    EXPECT_TRUE(verdict.failure.reason.startsWith("answer.cpp не може да се запише: "))
        << verdict.failure.reason.toStdString();
}

// What the sandbox could not start is the checker's failure, with why,
// never an exit code of the program's.
TEST(Sandbox, AProgramItCannotStartIsAFaultNotAnExit) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    QTemporaryDir host;
    const QString log = QDir(host.path()).filePath("log.txt");
    const check::RunResult run =
        sandbox.run({"no-such-program"}, check::Limits{}, {QString(), log, log});
    EXPECT_EQ(run.end, check::RunResult::End::NotStarted);
    EXPECT_EQ(run.fault,
              "пясъчникът не можа да пусне програмата (start: No such file or directory)");
}

TEST(Sandbox, PrecompilesTheHeaderThatEveryAnswerIncludesFirst) {
    const check::Sandbox sandbox = check::Sandbox::detect();
    ASSERT_TRUE(sandbox.usable()) << "no sandbox can be made here: "
                                  << sandbox.problem().toStdString();
    check::CheckSetup setup = check::setupWith(sandbox);
    QTemporaryDir work;
    check::prepareHeader(setup, work.path());
    EXPECT_EQ(setup.headerFolder, QDir(work.path()).filePath("header"));
    EXPECT_TRUE(QFile::exists(QDir(setup.headerFolder).filePath("pre.h.gch")));
}

}  // namespace
