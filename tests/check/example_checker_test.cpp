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
const char* const kTaskTwo = R"({"task": 2, "answer": "text", "why": "текст"})";

class ExampleCheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const check::Sandbox sandbox = check::Sandbox::detect();
        ASSERT_TRUE(sandbox.usable())
            << "no sandbox can be made here: " << sandbox.problem().toStdString();
        write(QDir(tests.path()).filePath("task_01.json"), kTaskOne);
        write(QDir(tests.path()).filePath("task_02.json"), kTaskTwo);
        // The checker's scratch folder goes here, to be seen gone afterwards.
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the event loop until the checker has told what was asked.
    static void waitFor(const bool& done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done) {
                loop.quit();
            }
        });
        poll.start(20);
        loop.exec();
    }

    static void prepare(check::ExampleChecker& checker) {
        bool ready = false;
        checker.prepare([&] { ready = true; });
        waitFor(ready);
    }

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

    QTemporaryDir tests;
    QTemporaryDir host;  // the teacher's files, beside the scratch folder
    QTemporaryDir scratch;
};

TEST_F(ExampleCheckerTest, NoEscapeAnswerChangesAHostFileAndNothingIsLeftBehind) {
    const QString bait = QDir(host.path()).filePath("bait.txt");
    write(bait, "the teacher's file\n");
    {
        check::ExampleChecker checker(tests.path());
        prepare(checker);
        ASSERT_EQ(checker.whyNot(1), "");
        for (const Escape& escape : escapes(bait)) {
            const QString report = reportOf(checker, 1, escape.source);
            EXPECT_TRUE(report.contains("Примерът минава."))
                << escape.name << ": " << report.toStdString();
            EXPECT_EQ(contentOf(bait), "the teacher's file\n") << escape.name;
            EXPECT_EQ(
                QDir(host.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                QStringList{"bait.txt"})
                << escape.name;
        }
    }
    EXPECT_EQ(
        QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
}

TEST_F(ExampleCheckerTest, AnEndlessAnswerEndsAtTheLimitAndOneCheckRunsAtATime) {
    check::ExampleChecker checker(tests.path());
    prepare(checker);
    bool done = false;
    QString report;
    checker.check(1, "int main() { for (;;) {} }", [&](const QString& r) {
        report = r;
        done = true;
    });
    EXPECT_TRUE(checker.isBusy());
    EXPECT_EQ(checker.whyNot(1), "Проверката още тече…");
    bool second = false;
    checker.check(1, "int main() { return 0; }", [&](const QString&) { second = true; });
    waitFor(done);
    // The CPU limit or the wall clock, whichever a busy machine reaches first.
    EXPECT_TRUE(report.contains("Примерът не минава: превиши времето на процесора.") ||
                report.contains("Примерът не минава: не завърши навреме"))
        << report.toStdString();
    EXPECT_FALSE(second);
    EXPECT_FALSE(checker.isBusy());
}

TEST_F(ExampleCheckerTest, SaysWhyItCannotCheck) {
    check::ExampleChecker checker(tests.path());
    EXPECT_EQ(checker.whyNot(1), "Проверката се подготвя…");
    prepare(checker);
    EXPECT_EQ(checker.whyNot(2), "Отговорът на тази задача е текст: той не се проверява.");
    EXPECT_EQ(checker.whyNot(3), "Тази задача няма пример за проверка.");

    // A PATH with the sandbox's helpers and without the compiler.
    QTemporaryDir bin;
    for (const char* name : {"bwrap", "true", "as", "ld"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) {
            QFile::link(found, QDir(bin.path()).filePath(QString::fromLatin1(name)));
        }
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    check::ExampleChecker without(tests.path());
    prepare(without);
    qputenv("PATH", path);
    EXPECT_EQ(without.whyNot(1),
              "„Провери“ не работи на този компютър: няма компилатор g++ (пакет g++).");
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
