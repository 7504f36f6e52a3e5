// SPDX-License-Identifier: GPL-3.0-or-later
#include "lesson_fixture.h"

#include "selection_record.h"

namespace {

using StartupTest = LessonFixture;

// The caption is matched as one exact string. That includes the doubled space before "Версия", the
// blank after it and the version written as ".96" with no leading zero. That is the sign-blank
// form that signBlankForm gives 0.96 in the numbers tests, so any change to spacing or number
// format breaks this check.
TEST_F(StartupTest, CaptionCarriesThemeVersionAndDateWithoutAConfigurationFile) {
    lesson::Dulem& d = startLesson();
    EXPECT_EQ(d.caption(),
              QStringLiteral("Дулем - урочно съдържание. Рекурсия  Версия  .96 от 2009/10/28"));
    EXPECT_TRUE(d.isVisible());
    // Timer1 must be running once the lesson has started. The exit tests below rely on it being
    // enabled again after a declined question.
    EXPECT_TRUE(d.Timer1.isEnabled());
}

TEST_F(StartupTest, PreparesPointsAndTheSelectionRecord) {
    // The record is built over the same tables before the lesson starts. Setting task 7 here and
    // reading 0 afterwards shows that starting the lesson resets the current-task entry in the
    // shared tables.
    model::SelectionRecord record(tables);
    record.setCurrentTask(7);
    lesson::Dulem& d = startLesson();
    // The shipped plan gives three points. Visited[0] holds the same count, and the next test
    // shows it is capped at kMaxPoints.
    EXPECT_EQ(d.PointCount, 3);
    EXPECT_EQ(d.Visited[0], 3);
    // The first point's time is always 0. The second comes from entry 1 of Wremena(2) through
    // wholeNumber16, which rounds halves to even and saturates to the 16-bit range.
    EXPECT_EQ(d.PointTimes[0], 0);
    EXPECT_EQ(d.PointTimes[1], model::wholeNumber16(tables.ofDulem_Glos.Wremena(2).entry(1)));
    EXPECT_EQ(record.currentTask(), 0);
}

TEST_F(StartupTest, PlanWithoutPointsAndPlanBeyondFiftyPointsStayInBounds) {
    // A plan holding only its title line has no points, and Visited[0] follows with 0. dulem is
    // read after startLesson and holds the lesson it just started.
    tables.ofDulem_Dis.Plan_Dulem(0).assign({QStringLiteral("Тема")});
    EXPECT_EQ(startLesson().PointCount, 0);
    EXPECT_EQ(dulem->Visited[0], 0);

    QStringList longPlan{QStringLiteral("Тема")};
    for (int i = 1; i <= 60; ++i) {
        // Each line gets a three-digit zero-padded prefix, so i = 7 gives "007 Точка 7", and the
        // title line is followed by 60 point lines.
        longPlan.append(QStringLiteral("%1 Точка %2").arg(i, 3, 10, QLatin1Char('0')).arg(i));
    }
    tables.ofDulem_Dis.Plan_Dulem(0).assign(longPlan);
    tables.ofDulem.List_Ur(0).clear();
    tables.ofDulem.List_Ur(2).assign({QStringLiteral(" copy")});
    // PointCount reports all 60 plan lines uncapped, while Visited[0] stops at kMaxPoints.
    EXPECT_EQ(startLesson().PointCount, 60);
    EXPECT_EQ(dulem->Visited[0], lesson::Dulem::kMaxPoints);
}

TEST_F(StartupTest, TasksScreenIsCreatedHiddenAndLoadedWithTheShippedSwitches) {
    lesson::Dulem& d = startLesson();
    // The tasks screen is built at start but hidden, so its menus can be checked without showing
    // it.
    EXPECT_FALSE(d.tasksScreen().isVisible());
    // Without a configuration every used switch is off, so the extra tasks
    // stay closed and "Задачи/Речник" is closed by switch 16.
    EXPECT_FALSE(d.tasksScreen().mnu_All_zadachi.isEnabled());
    EXPECT_FALSE(d.mnu_Wyprosi.isEnabled());
}

TEST_F(StartupTest, SavingIsClosedUnlessTheDriveIsRemovableOrFixed) {
    // Only Removable and Fixed drives open saving. Every other type, Unknown included, keeps both
    // save controls disabled.
    const std::pair<platform::DriveType, bool> cases[] = {
        {platform::DriveType::Removable, true}, {platform::DriveType::Fixed, true},
        {platform::DriveType::Network, false},  {platform::DriveType::CdRom, false},
        {platform::DriveType::RamDisk, false},  {platform::DriveType::Unknown, false},
    };
    // Each case starts a fresh lesson because the drive type is read at start. The enum's number
    // is streamed so a failure names the case.
    for (const auto& [type, open] : cases) {
        fake.driveType = type;
        tasks::Dulem_n& n = startLesson().tasksScreen();
        EXPECT_EQ(n.zap_resheshenie.isEnabled(), open) << static_cast<int>(type);
        // The menu entry at index 3 of mnu_ZapReshen follows the same rule as the zap_resheshenie
        // control.
        EXPECT_EQ(n.mnu_ZapReshen[3].isEnabled(), open);
    }
}

TEST_F(StartupTest, ExitAsksAndNoChangesNothing) {
    lesson::Dulem& d = startLesson();
    // Counting from the messages already shown means any message raised at start does not disturb
    // the check of exactly one new message.
    const size_t before = fake.messages.size();
    // An answer is written into List_Un(3) before declining, to show that answering No leaves the
    // tables untouched.
    tables.ofDulem_n.List_Un(3).setEntry(3, QStringLiteral("отговор"));
    // The fake answers each message box from this queue in order, so the exit question gets No.
    fake.answers = {platform::MessageButton::No};
    d.mnu_Izhod.userChose();
    ASSERT_EQ(fake.messages.size(), before + 1);
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Желаете ли изход от урока?"));
    EXPECT_EQ(fake.quitCalls, 0);
    // After No the timer runs again and the window stays shown.
    EXPECT_TRUE(d.Timer1.isEnabled());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(tables.ofDulem_n.List_Un(3).entry(3), QStringLiteral("отговор"));

    // Yes on the same menu ends the program exactly once.
    fake.answers = {platform::MessageButton::Yes};
    d.mnu_Izhod.userChose();
    EXPECT_EQ(fake.quitCalls, 1);
}

// This test builds the lesson by hand with a TimerWatchingPlatform. For each message box, that
// fake records whether Timer1 ran while the box was open.
TEST(ExitQuestionTest, PointCountdownWaitsWhileTheExitQuestionIsOpen) {
    ScratchDirectory scratch;
    model::Tables tables;
    model::ContentLoader().load(tables);
    TimerWatchingPlatform fake;
    NullWindowHost host;
    lesson::Dulem d(tables, fake, &host);
    d.Form_Load();
    d.start();
    // The timer is handed to the fake only after start, and its record is cleared. Only the exit
    // question's entry is left to check.
    fake.timer = &d.Timer1;
    fake.timerRanDuringQuestion.clear();
    fake.answers = {platform::MessageButton::No};
    d.mnu_Izhod.userChose();
    EXPECT_EQ(fake.timerRanDuringQuestion, std::vector<bool>{false});
    EXPECT_TRUE(d.Timer1.isEnabled());
}

// One message at start when answers are to be kept (switch 12, 11 or 15)
// but the folder's drive is not one the lesson saves on.
TEST_F(StartupTest, UnsavableFolderIsToldOnceWhenAnswersAreToBeKept) {
    using platform::DriveType;
    // Each case pairs a drive type with the one keep-answers switch turned on, and says whether
    // the unsavable-folder message is expected.
    struct Case {
        DriveType drive;
        int switchOn;  // 0: none of the three
        bool told;
    };
    // Network with no switch on shows the message is tied to the switches. Fixed and Removable
    // never show it, whichever switch is on.
    const Case cases[] = {
        {DriveType::Network, 12, true}, {DriveType::Network, 11, true},
        {DriveType::CdRom, 15, true},   {DriveType::RamDisk, 12, true},
        {DriveType::Unknown, 12, true}, {DriveType::Network, 0, false},
        {DriveType::Fixed, 12, false},  {DriveType::Removable, 15, false},
    };
    // The expected text comes from the catalogue itself, so only the number of times it appears is
    // checked.
    const QString told = model::unsavableFolderMessage().text;
    for (const Case& c : cases) {
        // Exactly the case's switch is set to 1 and the other two to 0. A switchOn of 0 turns all
        // three off.
        for (const int k : {11, 12, 15}) {
            setSwitch(k, k == c.switchOn ? 1 : 0);
        }
        fake.driveType = c.drive;
        // Messages are cleared per case so the count covers only this start.
        fake.messages.clear();
        startLesson();
        EXPECT_EQ(fake.messageTexts().count(told), c.told ? 1 : 0)
            << static_cast<int>(c.drive) << " switch " << c.switchOn;
    }
}

TEST_F(StartupTest, ClosingByTheFrameAsksTheExitQuestion) {
    lesson::Dulem& d = startLesson();
    fake.answers = {platform::MessageButton::No};
    // userRequestedClose returns false when the exit question is declined, so the frame stays open
    // and nothing quits.
    EXPECT_FALSE(d.userRequestedClose());
    EXPECT_EQ(fake.messages.back().text, QStringLiteral("Желаете ли изход от урока?"));
    EXPECT_EQ(fake.quitCalls, 0);

    fake.answers = {platform::MessageButton::Yes};
    // On Yes the return value is not checked; the single quit call is.
    d.userRequestedClose();
    EXPECT_EQ(fake.quitCalls, 1);
}

// With no queued answers, the critical message 1 comes back as "No". For the question, Yes gives
// "Yes" and a box closed without a button counts as "No".
TEST(Catalogue, CriticalMessageAnswersNoAndQuestionsAnswerAsPressed) {
    FakePlatform fake;
    EXPECT_EQ(platform::askCatalogue(fake, model::lessonMessage(1)), QStringLiteral("No"));
    fake.answers = {platform::MessageButton::Yes, platform::MessageButton::Closed};
    EXPECT_EQ(platform::askCatalogue(fake, model::lessonMessage(2)), QStringLiteral("Yes"));
    EXPECT_EQ(platform::askCatalogue(fake, model::lessonMessage(2)), QStringLiteral("No"));
}

}  // namespace
