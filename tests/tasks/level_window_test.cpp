// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_glos.h"
#include "tasks_fixture.h"

#include <algorithm>

namespace {

using platform::MessageButton;
using tasks::Dulem_Glos;

// Copies out the entries behind a list box, so that whole lists can be compared at once.
QStringList entries(const controls::ListBox& list) {
    return list.list().entries();
}

// The window on its own, over tables that give each task a level and a type.
class LevelWindowTest : public ::testing::Test {
  protected:
    LevelWindowTest() {
        tables.ofDulem_Glos.Wremena(3).assign({QStringLiteral(" Сложност на задачите")});
        tables.ofDulem_Glos.Wremena(5).assign({QStringLiteral(" Вид на решението")});
    }
    // Entry 0 of each list is a heading, so task i's level or type sits at entry i; the window
    // leaves entry 0 out of its lists.
    void setTasks(const QStringList& levels, const QStringList& types) {
        tables.ofDulem_Glos.Wremena(4).assign(QStringList{QStringLiteral("heading")} + levels);
        tables.ofDulem_Glos.Wremena(6).assign(QStringList{QStringLiteral("heading")} + types);
    }
    Dulem_Glos& open(int taskCount, bool levelEnabled = true, bool typeEnabled = true) {
        // Each call builds a new window with no parent, and the two flags set whether the level
        // and type lists are enabled.
        window = std::make_unique<Dulem_Glos>(tables, nullptr, levelEnabled, typeEnabled);
        // Records every position the window hands over; the pick test shows a position is the task
        // number minus one.
        window->onTaskPicked = [this](int position) { picked.push_back(position); };
        window->open(taskCount);
        return *window;
    }

    model::Tables tables;
    std::unique_ptr<Dulem_Glos> window;
    std::vector<int> picked;
};

// Entries sort as text, so with levels 2, 1, 3 for tasks 1 to 3, task 2's level 1 entry comes
// first; types sort the same way, which puts task 3's type first.
TEST_F(LevelWindowTest, ListsAreRebuiltInAlphabeticalOrderWithoutTheirHeadings) {
    setTasks({"2", "1", "3"}, {"работа с числа", "наредба", "бройни системи"});
    Dulem_Glos& w = open(3);

    EXPECT_EQ(w.caption(), QStringLiteral("Тип и сложност на задачи"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(entries(w.Wremena_3), QStringList({"Сложност 1 за задача 2", "Сложност 2 за задача 1",
                                                 "Сложност 3 за задача 3"}));
    EXPECT_EQ(entries(w.Wremena_5),
              QStringList({"бройни системи за задача 3", "наредба за задача 2",
                           "работа с числа за задача 1"}));
    // Neither list starts with a selection, so opening the window picks no task.
    EXPECT_EQ(w.Wremena_3.selectedIndex(), -1);
    EXPECT_EQ(w.Wremena_5.selectedIndex(), -1);
}

TEST_F(LevelWindowTest, TaskNumbersOfOneLevelFollowTextOrder) {
    // Twelve tasks of one level differ only by number, and text order puts 10, 11 and 12 between 1
    // and 2.
    setTasks(QStringList(12, QStringLiteral("1")), QStringList(12, QStringLiteral("x")));
    Dulem_Glos& w = open(12);

    QStringList expected;
    for (const char* n : {"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}) {
        expected.append(QStringLiteral("Сложност 1 за задача ") + QLatin1String(n));
    }
    EXPECT_EQ(entries(w.Wremena_3), expected);
}

// A one-digit number is read from " 7", a two-digit one from its last two characters.
TEST_F(LevelWindowTest, PickClearsTheOtherListAndHandsOverTheTaskPosition) {
    QStringList levels(12, QStringLiteral("1"));
    levels[6] = QStringLiteral("2");
    setTasks(levels, QStringList(12, QStringLiteral("вид")));
    Dulem_Glos& w = open(12);
    // Because of that text order, index 1 is task 10, so position 9 is handed over first.
    w.Wremena_3.setSelectedIndex(1);  // Сложност 1 за задача 10

    // Looked up by text, since the type list is sorted too; picking in it clears the level list's
    // selection.
    w.Wremena_5.setSelectedIndex(w.Wremena_5.list().entries().indexOf("вид за задача 7"));

    EXPECT_EQ(w.Wremena_3.selectedIndex(), -1);
    EXPECT_EQ(picked, (std::vector<int>{9, 6}));
    // The selection record in the tables holds the last position handed over, 6 for task 7.
    EXPECT_EQ(model::SelectionRecord(tables).currentTask(), 6);
}

TEST_F(LevelWindowTest, ListsTakeTheEnabledStateOfTheAccessRules) {
    setTasks({"1"}, {"вид"});
    // Only the level list is disabled here, so each flag must reach its own list.
    Dulem_Glos& w = open(1, false, true);

    EXPECT_FALSE(w.Wremena_3.isEnabled());
    EXPECT_TRUE(w.Wremena_5.isEnabled());
}

// Through the tasks screen's menu, with the shipped lesson.
class LevelMenuTest : public TasksScreenTest {};

TEST_F(LevelMenuTest, PickingATypeClosesTheWindowAndShowsTheTaskAfterTheQuestion) {
    openScreen();
    screen->mnu_Tip_Wid.userChose();
    Dulem_Glos* w = screen->levelWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Wremena_3.count(), screen->List_Un_1.count());
    EXPECT_EQ(w->Wremena_5.count(), screen->List_Un_1.count());
    // Searched by text because the type order depends on the shipped lesson; the ending's leading
    // space keeps task 7 from matching task 17.
    const QStringList types = w->Wremena_5.list().entries();
    const auto seven = std::find_if(types.begin(), types.end(),
                                    [](const QString& entry) {
                                        return entry.endsWith(QStringLiteral(" за задача 7"));
                                    }) -
                       types.begin();
    // find_if returns end when no entry matches, and then the difference equals the size.
    ASSERT_LT(seven, types.size());

    // Queued before selecting, since the pick asks at once whether to switch tasks; the message
    // check below shows that question is the only one asked.
    fake.answers = {MessageButton::Yes};
    w->Wremena_5.setSelectedIndex(static_cast<int>(seven));

    EXPECT_EQ(screen->levelWindow(), nullptr);
    EXPECT_EQ(fake.messageTexts(), QStringList{QStringLiteral("Да премина ли към друга задача?")});
    EXPECT_EQ(screen->selectedTaskNumber(), 7);
    EXPECT_EQ(screen->CurrentTask, 7);
    EXPECT_EQ(record().currentTask(), 7);
}

TEST_F(LevelMenuTest, ClosingTheWindowDestroysItAndLeavesTheTask) {
    openScreen();
    screen->mnu_Tip_Wid.userChose();
    ASSERT_NE(screen->levelWindow(), nullptr);

    // The window allows the frame close, and after userClosed the screen holds no window and keeps
    // task 1 without asking anything.
    ASSERT_TRUE(screen->levelWindow()->userRequestedClose());
    screen->levelWindow()->userClosed();

    EXPECT_EQ(screen->levelWindow(), nullptr);
    EXPECT_EQ(screen->selectedTaskNumber(), 1);
    EXPECT_TRUE(fake.messages.empty());
}

TEST_F(LevelMenuTest, AccessRulesKeepALockedListLockedAtEveryOpening) {
    // Set before the first opening; the window is opened twice to show that each new window takes
    // the rule again, not only the first.
    screen->levelListEnabled = false;
    for (int opening = 0; opening < 2; ++opening) {
        screen->mnu_Tip_Wid.userChose();
        ASSERT_NE(screen->levelWindow(), nullptr);
        EXPECT_FALSE(screen->levelWindow()->Wremena_3.isEnabled());
        EXPECT_TRUE(screen->levelWindow()->Wremena_5.isEnabled());
        screen->levelWindow()->userClosed();
    }
}

}  // namespace
