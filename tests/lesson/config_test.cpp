// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_fixture.h"

#include "message_catalogue.h"
#include "shipped_setup.h"

#include <QDir>

#include <gmock/gmock.h>

namespace {

using ConfigStartup = ConfigFixture;

// The scratch directory is empty, so start-up finds no configuration file and shows exactly one
// message, catalogue message 1. The switch list loaded from the shipped content comes through
// unchanged, and so do the shipped caption date and the tasks menu wording.
TEST_F(ConfigStartup, MessageOneWhenThereIsNoFileAndTheShippedTablesStay) {
    // Copied before start-up so the later comparison shows that a missing file leaves the loaded
    // switches alone.
    const QStringList switchesBefore = tables.Otgowori(2).entries();
    lesson::Dulem& d = startLesson();
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_EQ(fake.messages[0].text, model::lessonMessage(1).text);
    // Under the fixed text: the folder looked in and the command that fills it.
    EXPECT_THAT(
        fake.messages[0].details.toStdString(),
        testing::HasSubstr(QStringLiteral("dulem-config write НАСТРОЙКИ.toml \"%1/KRAG4.DLM\"")
                               .arg(QDir::currentPath())
                               .toStdString()));
    EXPECT_EQ(tables.Otgowori(2).entries(), switchesBefore);
    EXPECT_TRUE(d.caption().endsWith(QStringLiteral(" от 2009/10/28")));
    EXPECT_EQ(d.tasksScreen().mnu_All_zadachi.caption(), QStringLiteral("Допълнително"));
}

// A file one byte short or one byte long of the accepted size both give a message whose first line
// is "3". A file of the right size whose identity names another lesson gives "1". Start-up then
// leaves the plan list disabled.
TEST_F(ConfigStartup, RejectedFilesShowTheirMessage) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString firstLine;
    } cases[] = {
        {"599 bytes", configWithSwitchesOff({}).left(599), QStringLiteral("3")},
        {"601 bytes", configWithSwitchesOff({}) + 'x', QStringLiteral("3")},
        {"another lesson", configWithSwitchesOff({}, QStringLiteral("KRAG5")), QStringLiteral("1")},
    };
    // Each case writes over the same file name and starts a new lesson object, so cases do not
    // depend on each other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake keeps messages across start-ups, so each case clears them first and counts only
        // its own message.
        fake.messages.clear();
        writeConfig(c.bytes);
        lesson::Dulem& d = startLesson();
        ASSERT_EQ(fake.messages.size(), 1u);
        // Only the text before the first CR LF is compared, so the rest of the message may vary.
        EXPECT_EQ(fake.messages[0].text.section(QStringLiteral("\r\n"), 0, 0), c.firstLine);
        EXPECT_FALSE(d.List_Ur_0.isEnabled());
    }
}

// Switches 2 and 31 are off and every other switch is on. An accepted file gives no message and
// sets the caption from version 96 and date 20091028.
TEST_F(ConfigStartup, AcceptedFileOpensTheLessonAndSetsCaptionAndExtraTasks) {
    writeConfig(configWithSwitchesOff({2, 31}));
    lesson::Dulem& d = startLesson();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_EQ(d.caption(), QStringLiteral("Дулем - урочно съдържание. Рекурсия  Версия  .96 от  "
                                          "20091028"));
    tasks::Dulem_n& n = d.tasksScreen();
    // The file's listed-task count of 15 decides how many entries the task list gets.
    EXPECT_EQ(n.List_Un_1.count(), 15);
    // 20 tasks minus 15 listed leaves 5, which is the number the menu offers.
    EXPECT_EQ(n.mnu_All_zadachi.caption(), QStringLiteral("+ 5 задачи"));
    EXPECT_TRUE(n.mnu_All_zadachi.isEnabled());
    EXPECT_TRUE(d.mnu_Wyprosi.isEnabled());
    // The point times come from the reading rate: 2 s plus 5 hundredths a character.
    const double length = tables.ofDulem_Dis.Podtochki(1).value().size();
    // For a point text of 100 characters at rate 5, this gives 100 * 5 / 100 + 2 = 7 seconds,
    // passed through toInt16 as the program does.
    EXPECT_EQ(d.PointTimes[1], model::toInt16(length * 5 / 100 + 2));
}

// A newcomer's first run: the shipped classroom setup written by the tool.
TEST_F(ConfigStartup, ClassroomSetupOpensPlanDictionaryAndTaskList) {
    // The setup file is in the scratch directory before start-up, so the lesson reads it as its
    // configuration.
    writeShippedSetup("classroom.toml");
    lesson::Dulem& d = startLesson();
    tasks::Dulem_n& n = d.tasksScreen();
    EXPECT_TRUE(fake.messages.empty());
    EXPECT_TRUE(d.List_Ur_0.isEnabled());
    EXPECT_EQ(d.List_Ur_0.count(), 3);  // the shipped plan
    EXPECT_TRUE(n.List_Un_0.isEnabled());
    EXPECT_EQ(n.List_Un_0.selectedIndex(), 0);
    EXPECT_TRUE(n.List_Un_1.isEnabled());
    EXPECT_EQ(n.List_Un_1.count(), 3);
    EXPECT_EQ(n.mnu_All_zadachi.caption(), QStringLiteral("+ 12 задачи"));
    EXPECT_TRUE(d.mnu_Wyprosi.isEnabled());
}

}  // namespace
