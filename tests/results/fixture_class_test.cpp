// SPDX-License-Identifier: GPL-3.0-or-later
// The fixture class, checked as a teacher checks a class: its table exactly,
// why each failing answer failed, and the command's files and refusals.

#include "class_check.h"
#include "class_reader.h"
#include "report.h"
#include "results_command.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "qt_print.h"

namespace {

const QString kFixture = QStringLiteral(LESSON_FIXTURE_CLASS);

// clang-format off
const char* const kExpectedTable =
    "\"Ученик\";\"Задача 1\";\"Задача 2\";\"Задача 3\";\"Задача 4\";\"Задача 5\";\"Задача 6\";\"Задача 7\";\"Задача 8\";\"Задача 9\";\"Задача 10\";\"Задача 11\";\"Задача 12\";\"Задача 13\";\"Задача 14\";\"Задача 15\";\"Решени\";\"Без рекурсия\"\r\n"
    "\"01-верен\";\"4 от 4\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"текст за преглед\";\"няма\";\"3 от 3\";2;\"\"\r\n"
    "\"02-компилация\";\"не се компилира\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";0;\"\"\r\n"
    "\"03-грешен\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"1 от 3, без рекурсия\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";0;\"6\"\r\n"
    "\"04-цикъл\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"0 от 3, без рекурсия\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";0;\"9\"\r\n"
    "\"05-памет\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"0 от 3, без рекурсия\";\"няма\";\"няма\";\"няма\";0;\"12\"\r\n"
    "\"06-бягство\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"3 от 3\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";1;\"\"\r\n"
    "\"07-мегабайти\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"0 от 5, без рекурсия\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";0;\"8\"\r\n"
    "\"08-utf8\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"5 от 5\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";1;\"\"\r\n"
    "\"09-повреден\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";0;\"\"\r\n"
    "\"10-свои-думи\";\"4 от 4\";\"няма\";\"няма\";\"няма\";\"3 от 3\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";\"текст за преглед\";\"3 от 3\";\"няма\";\"4 от 4\";\"няма\";4;\"\"\r\n"
    "\"11-цикли\";\"4 от 4, без рекурсия\";\"няма\";\"3 от 3, без рекурсия\";\"няма\";\"няма\";\"няма\";\"4 от 5\";\"0 от 5, без рекурсия\";\"няма\";\"4 от 5\";\"няма\";\"няма\";\"няма\";\"няма\";\"няма\";0;\"1, 3, 8\"\r\n";
// clang-format on

QString failureOf(const results::ClassReport& report, const QString& student, int task) {
    for (const auto& row : report.rows) {
        if (row.file.name == student) {
            const results::Verdict& v = row.verdicts.value(task);
            return v.state == results::Verdict::State::CompileError ? v.compilerSays
                                                                    : v.failure.reason;
        }
    }
    return QStringLiteral("no row %1").arg(student);
}

TEST(FixtureClass, ItsTableAndTheReasonsOfEachFailure) {
    const results::Sandbox sandbox = results::Sandbox::detect();
    if (!sandbox.usable()) {
        GTEST_SKIP() << "no sandbox can be made here: " << sandbox.problem().toStdString();
    }
    const results::CheckSetup setup = results::setupWith(sandbox);
    const results::ClassReport report =
        results::checkClass(results::readClass({kFixture}),
                            results::loadTaskTests(":/task_tests").tasks, &setup, 2, {});

    EXPECT_EQ(QString::fromUtf8(results::reportCsv(report).mid(3)),
              QString::fromUtf8(kExpectedTable));
    EXPECT_EQ(failureOf(report, "02-компилация", 1),
              "answer.cpp:5:25: error: expected ‘;’ before ‘return’");
    EXPECT_EQ(failureOf(report, "03-грешен", 6), "очаква се „25“, а изведе „7“");
    EXPECT_EQ(failureOf(report, "11-цикли", 8), "излишен ред „не“");
    EXPECT_TRUE(failureOf(report, "11-цикли", 7).endsWith("не излиза навреме"))
        << failureOf(report, "11-цикли", 7).toStdString();
    EXPECT_EQ(failureOf(report, "11-цикли", 10),
              "1002 вложени извиквания, а са достатъчни 20 — двоичното търсене разполовява "
              "интервала и при n = 1000 стига най-много около 10 нива навътре");
    // The CPU limit or the wall clock, whichever a busy machine reaches first.
    EXPECT_TRUE(failureOf(report, "04-цикъл", 9).contains("времето"))
        << failureOf(report, "04-цикъл", 9).toStdString();
    EXPECT_EQ(failureOf(report, "05-памет", 12), "изчерпа разрешената памет");
    EXPECT_EQ(failureOf(report, "07-мегабайти", 8), "изведе твърде много (над 1 MiB)");
    EXPECT_EQ(report.rows[7].file.sheet.problems,
              QStringList{"записан е в UTF-8, а не в Windows-1251; прочетен е като UTF-8"});
    EXPECT_EQ(report.rows[8].file.sheet.problems,
              QStringList{"двоичен файл, не текст; не е прочетен"});

    const QString html = results::reportHtml(report);
    EXPECT_TRUE(html.contains("<td class=\"cerr\"><details><summary>не се компилира</summary>"));
    EXPECT_TRUE(html.contains("Първият неуспешен тест: изчерпа разрешената памет"));
    EXPECT_FALSE(html.contains("<script"));
}

// Students copy, and short answers coincide: a text is compiled and run once
// per task, and every copy gets its verdict.
TEST(FixtureClass, ACopiedAnswerIsCheckedOnce) {
    const results::Sandbox sandbox = results::Sandbox::detect();
    if (!sandbox.usable()) {
        GTEST_SKIP() << "no sandbox can be made here: " << sandbox.problem().toStdString();
    }
    const QString digits = QStringLiteral(
        "#include <iostream>\nint s(int n) { return n < 10 ? n : n % 10 + s(n / 10); }\n"
        "int main() { int n; std::cin >> n; std::cout << s(n); }");
    results::ClassAnswers answers;
    for (const char* name : {"pc01", "pc02", "pc03"}) {
        answers.students.append({name, name, {true, {{6, digits}}, {}, {}}});
    }
    answers.students[2].sheet.answers[6] += QStringLiteral("\n// моя");
    answers.students[2].sheet.answers[1] = digits;
    const results::CheckSetup setup = results::setupWith(sandbox);
    int total = 0;
    const results::ClassReport report =
        results::checkClass(answers, results::loadTaskTests(":/task_tests").tasks, &setup, 2,
                            [&](int, int all) { total = all; });
    EXPECT_EQ(total, 3);
    for (const auto& row : report.rows) {
        EXPECT_EQ(results::cellText(row, 6, report), "3 от 3") << row.file.name.toStdString();
    }
}

struct CommandRun {
    int code;
    QString out, err;
};

CommandRun command(const QStringList& arguments) {
    CommandRun run{0, {}, {}};
    results::CommandOutput output{[&](const QString& t) { run.out += t; },
                                  [&](const QString& t) { run.err += t; }, [](const QString&) {}};
    run.code = results::runResultsCommand(arguments, output);
    return run;
}

TEST(ResultsCommand, WritesBothFilesWithoutRunningAnythingUnderNoRun) {
    QTemporaryDir out;
    const CommandRun run = command({"--no-run", "--out", out.path(), "--name", "9б", kFixture});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    QFile csv(QDir(out.path()).filePath("9б.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(table.contains("\"01-верен\";\"не е проверен\";")) << table.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(out.path()).filePath("9б.html")));
    EXPECT_TRUE(run.out.contains("Файлове с отговори: 11; бележки: 2."));
}

TEST(ResultsCommand, AnEarlierReportIsKeptBesideTheNewOne) {
    QTemporaryDir out;
    const QDir dir(out.path());
    const QString one = QDir(kFixture).filePath("01-верен");
    for (int run = 0; run < 3; ++run) {
        EXPECT_EQ(command({"--no-run", "--out", out.path(), "--name", "9а", one}).code, 0);
    }
    EXPECT_EQ(dir.entryList(QDir::Files, QDir::Name),
              QStringList({"9а.1.csv", "9а.1.html", "9а.2.csv", "9а.2.html", "9а.csv", "9а.html"}));
    const CommandRun again = command({"--no-run", "--out", out.path(), "--name", "9а", one});
    EXPECT_TRUE(again.out.startsWith("По-ранният отчет е запазен като " + dir.filePath("9а.3") +
                                     ".html и " + dir.filePath("9а.3") + ".csv\n"))
        << again.out.toStdString();
}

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

TEST(ResultsCommand, BadArgumentsAreToldInBulgarian) {
    EXPECT_EQ(command({}).err,
              "dulem-results: не е даден файл или папка с отговори\n"
              "(dulem-results --help казва как)\n");
    EXPECT_EQ(command({"--jobs", "0", "x"}).code, 2);
    const CommandRun help = command({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.startsWith("Употреба: dulem-results"));
}

}  // namespace
