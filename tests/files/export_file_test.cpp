// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_file.h"

#include "failing_device.h"
#include "saved_files.h"
#include "text_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Only the last two digits of the task number are kept, zero-padded: 7 gives 07 and 123 gives 23.
TEST(ExportFileName, TwoDigitsOfTheTaskNumber) {
    const std::pair<int, QString> cases[] = {
        {1, "KRAG4_01.TXT"},  {3, "KRAG4_03.TXT"},  {7, "KRAG4_07.TXT"},
        {10, "KRAG4_10.TXT"}, {35, "KRAG4_35.TXT"}, {123, "KRAG4_23.TXT"},
    };
    for (const auto& [task, name] : cases) {
        EXPECT_EQ(files::exportFileName(QStringLiteral("KRAG4"), task), name) << task;
    }
}

// The condition field starts with CR LF and has no line end after its last
// line; only the headings get line ends of their own.
TEST(ExportText, ModesGiveTheirFieldsByteForByte) {
    // ExportTexts holds the condition, the answer and the author's solution, in that order, as the
    // modes' outputs show.
    const files::ExportTexts lastLineEmpty{kCrLf + "ред 1" + kCrLf + "ред 2" + kCrLf + kCrLf,
                                           "int main()" + kCrLf + "{}", kCrLf + "решение"};
    const files::ExportTexts lastLineText{kCrLf + "ред 1" + kCrLf + "ред 2", "отговор", ""};
    struct Case {
        const char* what;
        files::ExportMode mode;
        files::ExportTexts texts;
        QString expected;
    };
    // AnswerOnly and AuthorSolution give their one field verbatim with no heading; only
    // ConditionAndAnswer adds the two headings.
    const Case cases[] = {
        {"condition ending in an empty line", files::ExportMode::ConditionAndAnswer, lastLineEmpty,
         "Условие на задачата:" + kCrLf + kCrLf + "ред 1" + kCrLf + "ред 2" + kCrLf + kCrLf +
             "Представено решение:" + kCrLf + "int main()" + kCrLf + "{}"},
        {"condition ending in text", files::ExportMode::ConditionAndAnswer, lastLineText,
         "Условие на задачата:" + kCrLf + kCrLf + "ред 1" + kCrLf + "ред 2" +
             "Представено решение:" + kCrLf + "отговор"},
        {"answer only", files::ExportMode::AnswerOnly, lastLineEmpty, "int main()" + kCrLf + "{}"},
        {"empty answer", files::ExportMode::AnswerOnly, {kCrLf + "ред", "", kCrLf + "решение"}, ""},
        {"author's solution", files::ExportMode::AuthorSolution, lastLineEmpty, kCrLf + "решение"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::exportText(c.mode, c.texts), c.expected) << c.what;
    }
}

class ExportFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString dir() const { return m_dir.path(); }

  private:
    QTemporaryDir m_dir;
};

TEST_F(ExportFileTest, WritesWindows1251WithQuestionMarksForCharactersWithoutCode) {
    const QString name = path(QStringLiteral("KRAG4_01.TXT"));
    // The answer mixes characters with and without a Windows-1251 code. ā and the emoji have none
    // and become one question mark each, the emoji despite being two UTF-16 units, while 0x1a
    // passes through unchanged.
    const files::ExportTexts texts{kCrLf + "a", QString::fromUtf8("Я€ ā😀\u001a"), ""};

    ASSERT_TRUE(files::saveExportFile(name, files::ExportMode::ConditionAndAnswer, texts));

    EXPECT_EQ(readBytes(name), QByteArray("\xd3\xf1\xeb\xee\xe2\xe8\xe5\x20\xed\xe0\x20\xe7\xe0\xe4"
                                          "\xe0\xf7\xe0\xf2\xe0\x3a\r\n\r\na") +
                                   cp1251(QStringLiteral("Представено решение:")) +
                                   QByteArray("\r\n\xdf\x88 ??\x1a"));
}

TEST_F(ExportFileTest, EmptyAnswerGivesAnEmptyFile) {
    const QString name = path(QStringLiteral("KRAG4_02.TXT"));

    // An empty answer still counts as a successful save and leaves a zero-byte file.
    ASSERT_TRUE(
        files::saveExportFile(name, files::ExportMode::AnswerOnly, {"условие", "", "решение"}));

    EXPECT_EQ(readBytes(name), QByteArray());
}

TEST_F(ExportFileTest, SavingTwiceKeepsOnlyTheSecond) {
    const QString name = path(QStringLiteral("KRAG4_03.TXT"));

    // The first text is longer, so any of its bytes left behind would show after the shorter
    // second save. The directory listing shows that no extra file remains from either save.
    ASSERT_TRUE(
        files::saveExportFile(name, files::ExportMode::AnswerOnly, {"", "първи, по-дълъг", ""}));
    ASSERT_TRUE(files::saveExportFile(name, files::ExportMode::AnswerOnly, {"", "втори", ""}));

    EXPECT_EQ(readBytes(name), cp1251(QStringLiteral("втори")));
    EXPECT_EQ(entriesOf(dir()), QStringList{QStringLiteral("KRAG4_03.TXT")});
}

TEST_F(ExportFileTest, DeviceThatFillsUpReportsFailure) {
    // Capacity 0 fails at once and 10 fails partway through the encoded answer. The device keeps
    // exactly the bytes it accepted, and the cause names an interrupted write.
    for (const qint64 capacity : {0, 10}) {
        FailingDevice device(capacity);
        const files::Result written = files::writeExportText(device, files::ExportMode::AnswerOnly,
                                                             {"", "отговор на задачата", ""});
        EXPECT_FALSE(written) << capacity;
        EXPECT_EQ(written.cause,
                  QStringLiteral("Записът прекъсна, преди всички данни да бъдат записани."));
        EXPECT_EQ(device.written.size(), capacity);
    }
}

// The writer's own cause reaches the user, not a guess such as memory.
TEST_F(ExportFileTest, FailedWriteLeavesTheEarlierFileAndTellsTheWritersCause) {
    const QString name = path(QStringLiteral("KRAG4_04.TXT"));
    writeBytes(name, "earlier save");
    const QString cause = QStringLiteral("Текстът не може да се запише в кодировка Windows-1251.");

    // saveFile hands the callback a device. A writer that writes part and then fails must leave
    // the earlier content and no extra entry, and its own cause must pass through unchanged.
    const files::Result saved = files::saveFile(name, [&](QIODevice& device) {
        device.write("half of the new");
        return files::Result::failed(cause);
    });

    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.cause, cause);
    EXPECT_EQ(readBytes(name), QByteArray("earlier save"));
    EXPECT_EQ(entriesOf(dir()), QStringList{QStringLiteral("KRAG4_04.TXT")});
}

TEST_F(ExportFileTest, NameTakenByADirectoryFails) {
    // A directory that already holds the target name makes the save fail.
    ASSERT_TRUE(QDir(dir()).mkdir(QStringLiteral("KRAG4_05.TXT")));

    EXPECT_FALSE(files::saveExportFile(path(QStringLiteral("KRAG4_05.TXT")),
                                       files::ExportMode::AnswerOnly, {"", "отговор", ""}));
}

TEST_F(ExportFileTest, ReadOnlyDirectoryFailsAndKeepsTheEarlierFile) {
    const QString name = path(QStringLiteral("KRAG4_06.TXT"));
    writeBytes(name, "earlier save");
    const ReadOnlyDirectory readOnly(dir());
    // Where the directory cannot stop this user from writing, the test skips rather than pass
    // without checking anything.
    if (!readOnly.enforced()) {
        GTEST_SKIP() << "this user may write into a read-only directory";
    }

    const bool saved = static_cast<bool>(
        files::saveExportFile(name, files::ExportMode::AnswerOnly, {"", "нов", ""}));

    // The refused save must leave the earlier content and add no file.
    EXPECT_FALSE(saved);
    EXPECT_EQ(readBytes(name), QByteArray("earlier save"));
    EXPECT_EQ(entriesOf(dir()), QStringList{QStringLiteral("KRAG4_06.TXT")});
}

}  // namespace
