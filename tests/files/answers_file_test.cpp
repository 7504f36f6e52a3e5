// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"

#include "failing_device.h"
#include "saved_files.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using platform::DriveType;

const QString kCrLf = QStringLiteral("\r\n");
// Every answers text starts with this heading and its CRLF, even when no answer is long enough to
// be recorded.
const QString kHeading = QStringLiteral("Има въведен текст по следните задачи:\r\n");
constexpr int kTasks = 15;

// A lesson of 15 tasks with the recording switch on; switch k is entry k.
class AnswersTest : public ::testing::Test {
  protected:
    // Uslowie_L(0) gets "15" and then the labels "1" to "15". List_Un(3) gets 98 empty answer
    // slots, Otgowori(2) gets 41 switches all "0", and switch 12 is then turned on.
    AnswersTest() {
        QStringList labels{QStringLiteral("15")};
        for (int n = 1; n <= kTasks; ++n) {
            labels.append(QString::number(n));
        }
        tables.ofDulem_Zad.Uslowie_L(0).assign(labels);
        tables.ofDulem_n.List_Un(3).assign(QStringList(98, QString()));
        tables.Otgowori(2).assign(QStringList(41, QStringLiteral("0")));
        setSwitch(12, "1");
    }
    void setSwitch(int k, const QString& value) { tables.Otgowori(2).setEntry(k, value); }
    // The answer to task n is entry n of List_Un(3); entry 0 stays unused.
    void answer(int n, const QString& text) { tables.ofDulem_n.List_Un(3).setEntry(n, text); }

    model::Tables tables;
};

TEST_F(AnswersTest, RecordsAnswersLongerThanFiveCharactersInTaskOrder) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, QString>> answers;
        QString expected;
    };
    // Only answers of six or more characters are kept, counting blanks, so "12345" is dropped and
    // six blanks are kept. Each is headed "Задача", two blanks and its number, and ends with CRLF.
    // Task 2 comes before 12 whatever order they were typed in.
    const Case cases[] = {
        {"no long answer", {{1, "12345"}, {2, ""}}, kHeading},
        {"five and six characters",
         {{3, "123456"}, {4, "12345"}},
         kHeading + "Задача  3" + kCrLf + "123456" + kCrLf},
        {"six blanks", {{5, "      "}}, kHeading + "Задача  5" + kCrLf + "      " + kCrLf},
        {"several lines keep their breaks",
         {{12, "int f()" + kCrLf + "{" + kCrLf + "}"}, {2, "отговор"}},
         kHeading + "Задача  2" + kCrLf + "отговор" + kCrLf + "Задача  12" + kCrLf + "int f()" +
             kCrLf + "{" + kCrLf + "}" + kCrLf},
        {"answers beyond the last task are left out", {{16, "отговор"}}, kHeading},
    };
    for (const Case& c : cases) {
        // The slots are reset for every case because the fixture's tables are shared across the
        // loop.
        tables.ofDulem_n.List_Un(3).assign(QStringList(98, QString()));
        for (const auto& [n, text] : c.answers) {
            answer(n, text);
        }
        EXPECT_EQ(files::answersText(tables), c.expected) << c.what;
    }
}

TEST_F(AnswersTest, SwitchThirtyOnePicksTheFileName) {
    // Switch 31 is "0" in the fixture, which gives the "klas" name; setting it to "1" gives
    // "urok".
    EXPECT_EQ(files::answersFileName(tables), QStringLiteral("otgowori@klas"));
    setSwitch(31, "1");
    EXPECT_EQ(files::answersFileName(tables), QStringLiteral("otgowori@urok"));
}

TEST_F(AnswersTest, RecordedOnlyWithSwitchTwelveOnARemovableOrFixedDrive) {
    // Only the exact value "1" turns switch 12 on, so "0" and empty both leave it off. Among drive
    // types, only Removable and Fixed allow recording.
    const std::tuple<QString, DriveType, bool> cases[] = {
        {"1", DriveType::Removable, true}, {"1", DriveType::Fixed, true},
        {"1", DriveType::Unknown, false},  {"1", DriveType::Network, false},
        {"1", DriveType::CdRom, false},    {"1", DriveType::RamDisk, false},
        {"0", DriveType::Fixed, false},    {"", DriveType::Fixed, false},
    };
    for (const auto& [switch12, drive, expected] : cases) {
        setSwitch(12, switch12);
        EXPECT_EQ(files::shouldRecordAnswers(tables, drive), expected)
            << switch12.toStdString() << " " << static_cast<int>(drive);
    }
}

TEST_F(AnswersTest, DeviceThatFillsUpReportsFailure) {
    answer(1, QStringLiteral("дълъг отговор"));
    FailingDevice device(20);

    // The returned Result converts to false and carries the cause that is shown to the user.
    const files::Result written = files::writeAnswers(device, tables);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.cause,
              QStringLiteral("Записът прекъсна, преди всички данни да бъдат записани."));
}

// The file goes to the current directory, which each test sets to a scratch one.
class RecordAnswersTest : public AnswersTest {
  protected:
    // The ASSERT aborts a test whose scratch directory could not be made. TearDown restores the
    // previous directory so later tests do not run inside a removed one.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_previous); }
    QString dir() const { return m_dir.path(); }

  private:
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(RecordAnswersTest, ReplacesAnEarlierFileInTheCurrentDirectory) {
    // The earlier, longer file must not leave its tail behind. The expected bytes are the cp1251
    // encoding of the text, and the earlier file survives as the record's keptCopy.
    writeBytes(files::kSecondAnswersFileName, "an earlier run, longer than this one");
    answer(7, QStringLiteral("рекурсия"));

    const files::AnswersRecord record = files::AnswersRecorder().record(tables, DriveType::Fixed);

    EXPECT_EQ(record.outcome, files::AnswersRecord::Outcome::Written);
    EXPECT_EQ(record.fileName, files::kSecondAnswersFileName);
    EXPECT_EQ(readBytes(files::kSecondAnswersFileName),
              cp1251(kHeading + "Задача  7" + kCrLf + "рекурсия" + kCrLf));
    // The earlier run's file is kept beside it.
    EXPECT_EQ(entriesOf(dir()), QStringList({files::kSecondAnswersFileName, record.keptCopy}));
    EXPECT_EQ(readBytes(record.keptCopy), QByteArray("an earlier run, longer than this one"));
}

// What the lesson writes, its reader gives back whole; written again from
// what was read, the file comes out byte for byte the same.
TEST_F(RecordAnswersTest, TheReaderGivesBackWhatTheLessonWrote) {
    // Labels run up to kLastAnswersTask so that task 98 is in range. The typed answers test six
    // blanks, a line that looks like a task heading, a leading CRLF and the last task.
    QStringList labels{QStringLiteral("98")};
    for (int n = 1; n <= files::kLastAnswersTask; ++n) {
        labels.append(QString::number(n));
    }
    tables.ofDulem_Zad.Uslowie_L(0).assign(labels);
    const std::map<int, QString> typed = {
        {1, "отговор"},
        {9, "      "},
        {10, "int f(int n)" + kCrLf + "{" + kCrLf + "    // Задача 4, не ред на урока" + kCrLf +
                 "    return n <= 1 ? 1 : n * f(n - 1);" + kCrLf + "}"},
        {11, kCrLf + "след празен ред"},
        {98, "последната задача"},
    };
    for (const auto& [n, text] : typed) {
        answer(n, text);
    }
    answer(2, QStringLiteral("кратк"));  // too short to be recorded

    ASSERT_EQ(files::AnswersRecorder().record(tables, DriveType::Fixed).outcome,
              files::AnswersRecord::Outcome::Written);
    const QByteArray written = readBytes(files::kSecondAnswersFileName);
    // The sheet gives answers back with LF breaks, so the expected map converts CRLF to LF. Task
    // 2's five characters were never written and so are absent.
    const files::AnswersSheet sheet = files::readAnswersSheet(written, written.size());

    EXPECT_TRUE(sheet.readable);
    EXPECT_EQ(sheet.problems, QStringList());
    EXPECT_EQ(sheet.unassigned, QString());
    QMap<int, QString> expected;
    for (const auto& [n, text] : typed) {
        expected.insert(n, QString(text).replace(kCrLf, QStringLiteral("\n")));
    }
    EXPECT_EQ(sheet.answers, expected);

    // Rewriting the read answers with CRLF restored must reproduce the file byte for byte; the
    // QBuffer keeps this second write in memory.
    tables.ofDulem_n.List_Un(3).assign(QStringList(98, QString()));
    for (auto it = sheet.answers.cbegin(); it != sheet.answers.cend(); ++it) {
        answer(it.key(), QString(it.value()).replace(QStringLiteral("\n"), kCrLf));
    }
    QBuffer again;
    again.open(QIODevice::WriteOnly);
    ASSERT_TRUE(files::writeAnswers(again, tables));
    EXPECT_EQ(again.data(), written);
}

TEST_F(RecordAnswersTest, NothingWrittenWhenNotRequired) {
    answer(7, QStringLiteral("рекурсия"));

    EXPECT_EQ(files::AnswersRecorder().record(tables, DriveType::CdRom).outcome,
              files::AnswersRecord::Outcome::NotRequired);
    setSwitch(12, "0");
    EXPECT_EQ(files::AnswersRecorder().record(tables, DriveType::Fixed).outcome,
              files::AnswersRecord::Outcome::NotRequired);
    // Neither refusal creates any file, not even an empty one.
    EXPECT_EQ(entriesOf(dir()), QStringList());
}

TEST_F(RecordAnswersTest, ReadOnlyDirectoryFailsAndKeepsTheEarlierFile) {
    writeBytes(files::kSecondAnswersFileName, "earlier run");
    const ReadOnlyDirectory readOnly(dir());
    // When the user can still write into the directory, the failure cannot happen and the test is
    // skipped.
    if (!readOnly.enforced()) {
        GTEST_SKIP() << "this user may write into a read-only directory";
    }

    const files::AnswersRecord record =
        files::AnswersRecorder().record(tables, DriveType::Removable);

    EXPECT_EQ(record.outcome, files::AnswersRecord::Outcome::Failed);
    // After the failure the earlier file is unchanged, and no kept copy or other file is left
    // beside it.
    EXPECT_EQ(readBytes(files::kSecondAnswersFileName), QByteArray("earlier run"));
    EXPECT_EQ(entriesOf(dir()), QStringList{files::kSecondAnswersFileName});
}

TEST_F(RecordAnswersTest, NameTakenByADirectoryFails) {
    // A directory with the file's name blocks the write, so recording reports Failed.
    ASSERT_TRUE(QDir(dir()).mkdir(files::kSecondAnswersFileName));

    EXPECT_EQ(files::AnswersRecorder().record(tables, DriveType::Fixed).outcome,
              files::AnswersRecord::Outcome::Failed);
}

}  // namespace
