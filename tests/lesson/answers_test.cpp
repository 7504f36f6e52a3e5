// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers_file.h"
#include "config_fixture.h"
#include "lesson_fixture.h"

#include <QFile>

#include "saved_files.h"

namespace {

using platform::MessageButton;

// The shipped lesson run in a scratch directory, where the answers file goes.
class ExitAnswersTest : public LessonFixture {
  protected:
    // Starts the lesson with switch 12 as given, types the answer for task 4
    // and confirms the exit.
    void exitWithAnAnswer(bool recording) {
        startLesson();
        tables.Otgowori(2).setEntry(12, recording ? QStringLiteral("1") : QStringLiteral("0"));
        tables.ofDulem_n.List_Un(3).setEntry(4, QStringLiteral("f(n-1)"));
        fake.messages.clear();
        fake.answers = {MessageButton::Yes};
        dulem->mnu_Izhod.userChose();
    }
};

TEST_F(ExitAnswersTest, ConfirmedExitRecordsTheAnswersBesideTheProgram) {
    exitWithAnAnswer(true);

    const QString expected =
        QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  4\r\nf(n-1)\r\n");
    EXPECT_EQ(readBytes(files::kSecondAnswersFileName), cp1251(expected));
    EXPECT_EQ(fake.messages.size(), 1u);  // the exit question only
    EXPECT_EQ(fake.quitCalls, 1);
}

TEST_F(ExitAnswersTest, NothingRecordedWithSwitch12Off) {
    exitWithAnAnswer(false);

    EXPECT_FALSE(QFile::exists(files::kSecondAnswersFileName));
    EXPECT_EQ(fake.quitCalls, 1);
}

// The answers cannot be saved: the student is told, and the program still ends.
TEST_F(ExitAnswersTest, FailedRecordIsToldAndTheProgramStillEnds) {
    ASSERT_TRUE(QDir().mkdir(files::kSecondAnswersFileName));
    exitWithAnAnswer(true);

    ASSERT_EQ(fake.messages.size(), 2u);
    EXPECT_EQ(fake.messages[1].text,
              model::saveFailedMessage(files::kSecondAnswersFileName,
                                       QStringLiteral("Името е заето от папка."))
                  .text);
    EXPECT_EQ(fake.messages[1].style, model::MessageStyle::Critical);
    EXPECT_EQ(fake.quitCalls, 1);
}

// The answers are kept while the lesson runs: the record of the exit is
// written a little after each change, while the answer is still being typed
// in the field of the task shown.
class KeptAnswersTest : public ConfigFixture {
  protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        writeConfig(configWithSwitchesOff({25, 31}));
        startLesson();
        dulem->mnu_Wyprosi_Click();  // opens on task 1
        ASSERT_EQ(dulem->tasksScreen().selectedTaskNumber(), 1);
        fake.messages.clear();
    }
    void type(const QString& text) {
        dulem->tasksScreen().Text_Un[tasks::Dulem_n::kAnswerField].userEdited(text);
    }
    void tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            dulem->Timer_Zapis.tick();
        }
    }
    static QByteArray recordOf(const QString& answer) {
        return cp1251(QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача  1\r\n") +
                      answer + QStringLiteral("\r\n"));
    }
    QByteArray recorded() const { return readBytes(files::kSecondAnswersFileName); }
};

TEST_F(KeptAnswersTest, TheAnswerTypedIsRecordedOnceTheTypingPauses) {
    type(QStringLiteral("return f(n - 1);"));
    tick(lesson::Dulem::kQuietTicksBeforeSave - 1);
    EXPECT_FALSE(QFile::exists(files::kSecondAnswersFileName));
    type(QStringLiteral("return n * f(n - 1);"));
    tick(lesson::Dulem::kQuietTicksBeforeSave - 1);
    EXPECT_FALSE(QFile::exists(files::kSecondAnswersFileName));
    tick(1);
    EXPECT_EQ(recorded(), recordOf(QStringLiteral("return n * f(n - 1);")));

    // The same bytes as the confirmed exit writes.
    dulem->tasksScreen().mnu_IzhodN.userChose();
    const QByteArray kept = recorded();
    fake.answers = {MessageButton::Yes};
    dulem->mnu_Izhod.userChose();
    EXPECT_EQ(recorded(), kept);
    EXPECT_EQ(fake.quitCalls, 1);
}

TEST_F(KeptAnswersTest, SteadyTypingIsRecordedAtTheLatestAfterTheLongestWait) {
    QString answer = QStringLiteral("return");
    for (int ticks = 0; ticks < lesson::Dulem::kLongestUnsavedTicks; ticks += 10) {
        EXPECT_FALSE(QFile::exists(files::kSecondAnswersFileName)) << ticks;
        answer += QStringLiteral(" x");
        type(answer);
        tick(10);
    }
    EXPECT_EQ(recorded(), recordOf(answer));
}

// A signal or a logout asks the process to end: what is unsaved is written at
// once; after the confirmed exit's record nothing is written again.
TEST_F(KeptAnswersTest, AnEndRequestWritesAtOnceWhatIsUnsaved) {
    type(QStringLiteral("if (n == 0)"));
    dulem->keepAnswers();
    EXPECT_EQ(recorded(), recordOf(QStringLiteral("if (n == 0)")));

    fake.answers = {MessageButton::Yes};
    dulem->tasksScreen().mnu_IzhodN.userChose();
    dulem->mnu_Izhod.userChose();
    QFile::remove(files::kSecondAnswersFileName);
    type(QStringLiteral("after the end"));
    dulem->keepAnswers();
    tick(lesson::Dulem::kLongestUnsavedTicks);
    EXPECT_FALSE(QFile::exists(files::kSecondAnswersFileName));
    // Only the exit's question: the refused write after the end says nothing.
    EXPECT_EQ(fake.messageTexts(), QStringList{QStringLiteral("Желаете ли изход от урока?")});
}

TEST_F(KeptAnswersTest, NothingIsWrittenWhereTheExitWouldWriteNothing) {
    for (const auto& [switch12, drive] :
         {std::pair{0, platform::DriveType::Fixed}, std::pair{1, platform::DriveType::Network}}) {
        setSwitch(12, switch12);
        fake.driveType = drive;
        type(QStringLiteral("return 1;") + QString::number(switch12));
        tick(lesson::Dulem::kLongestUnsavedTicks);
        dulem->keepAnswers();
        EXPECT_FALSE(QFile::exists(files::kSecondAnswersFileName)) << switch12;
    }
}

// A failing save is told once, not at every pause; a later success resets it.
TEST_F(KeptAnswersTest, AFailingSaveIsToldOnce) {
    ASSERT_TRUE(QDir().mkdir(files::kSecondAnswersFileName));
    for (int i = 0; i < 3; ++i) {
        type(QStringLiteral("attempt %1").arg(i));
        tick(lesson::Dulem::kQuietTicksBeforeSave);
    }
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].style, model::MessageStyle::Critical);
    EXPECT_TRUE(fake.messages[0].text.contains(files::kSecondAnswersFileName));

    ASSERT_TRUE(QDir().rmdir(files::kSecondAnswersFileName));
    type(QStringLiteral("it works again"));
    tick(lesson::Dulem::kQuietTicksBeforeSave);
    EXPECT_EQ(recorded(), recordOf(QStringLiteral("it works again")));
}

}  // namespace
