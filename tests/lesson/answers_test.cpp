#include "answers_file.h"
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
        tables.Dulem_n.List_Un(3).setEntry(4, QStringLiteral("f(n-1)"));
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
    EXPECT_EQ(fake.messages[1].text, model::saveFailedMessage(files::kSecondAnswersFileName).text);
    EXPECT_EQ(fake.messages[1].style, model::MessageStyle::Critical);
    EXPECT_EQ(fake.quitCalls, 1);
}

}  // namespace
