// SPDX-License-Identifier: GPL-3.0-or-later
#include "config_fixture.h"
#include "selection_record.h"

#include <set>

namespace {

using AccessRules = ConfigFixture;

// Exact texts shown instead of the material or dictionary content when access to them is closed;
// the tests compare them character for character.
const QString kMaterialClosed = QStringLiteral("Достъпът до учебния материал е забранен!");
const QString kDictionaryClosed = QStringLiteral("Достъпът до речника е забранен!");

// Collects the disabled entries among Sydyrv_pla 1 to 9 (index 0 is not examined), so each test
// can compare the whole closed set at once.
std::set<int> closedInformationEntries(const lesson::Dulem& d) {
    std::set<int> closed;
    for (int i = 1; i <= 9; ++i) {
        if (!d.Sydyrv_pla[i].isEnabled()) {
            closed.insert(i);
        }
    }
    return closed;
}

// The lesson starts without writeConfig being called, and every item checked is closed. The lesson
// list stays visible while it is disabled.
TEST_F(AccessRules, WithoutAFileEveryRuleClosesItsItem) {
    lesson::Dulem& d = startLesson();
    tasks::Dulem_n& n = d.tasksScreen();

    EXPECT_FALSE(d.List_Ur_0.isEnabled());
    EXPECT_TRUE(d.List_Ur_0.isVisible());
    EXPECT_EQ(d.Text_U[1].text(), kMaterialClosed);
    EXPECT_FALSE(n.List_Un_0.isEnabled());
    EXPECT_EQ(n.Text_Un[1].text(), kDictionaryClosed);
    // Filled even though it cannot be used.
    EXPECT_EQ(n.List_Un_0.count(), tables.ofDulem_Glos.glos_All(0).count() - 1);
    EXPECT_EQ(n.List_Un_0.selectedIndex(), -1);
    EXPECT_FALSE(n.List_Un_1.isEnabled());
    EXPECT_FALSE(d.mnu_Wyprosi.isEnabled());
    EXPECT_FALSE(d.mnu_Cwqt.isEnabled());
    EXPECT_FALSE(d.mnu_Fokus.isEnabled());
    EXPECT_FALSE(n.mnu_Pylen_Ekran.isEnabled());
    EXPECT_FALSE(n.Chasownik_Label_0.isVisible());
    EXPECT_FALSE(n.levelListEnabled);
    EXPECT_FALSE(n.typeListEnabled);
    EXPECT_FALSE(d.Shape_Lenta[0].isVisible());
    EXPECT_FALSE(d.Shape_Lenta[1].isVisible());
    EXPECT_FALSE(n.mnu_ZapReshen[1].isVisible());
    EXPECT_FALSE(n.mnu_ZapReshen[2].isEnabled());
    EXPECT_FALSE(n.mnu_All_zadachi.isEnabled());
    // Entry 2 has no switch of its own; the shipped page has a text.
    EXPECT_EQ(closedInformationEntries(d), (std::set<int>{1, 3, 4, 5, 6, 7, 8, 9}));
}

// Term position 2 is remembered before the start. With no switch off, the dictionary list selects
// index 2 and the screen shows that term's text.
TEST_F(AccessRules, EverySwitchOnOpensEverythingAndSelectsTheLastTerm) {
    model::SelectionRecord(tables).setTermPosition(2);
    writeConfig(configWithSwitchesOff({}));
    lesson::Dulem& d = startLesson();
    tasks::Dulem_n& n = d.tasksScreen();

    EXPECT_TRUE(d.List_Ur_0.isEnabled());
    EXPECT_EQ(d.Text_U[1].text(),
              QStringLiteral("Съдържание на избраната точка/подточка от урока"));
    EXPECT_TRUE(n.List_Un_0.isEnabled());
    EXPECT_EQ(n.List_Un_0.selectedIndex(), 2);
    // The shown entry is looked up in glos_All(0), because CurrentTerm indexes the full term
    // table, not the list rows.
    const int term = static_cast<int>(
        tables.ofDulem_Glos.glos_All(0).entries().indexOf(n.List_Un_0.list().entry(2)));
    EXPECT_EQ(n.CurrentTerm, term);
    EXPECT_EQ(n.Text_Un[1].text(), tables.ofDulem_Glos.Glos(term).value());
    EXPECT_FALSE(n.Text_Un[1].text().isEmpty());
    EXPECT_TRUE(n.List_Un_1.isEnabled());
    EXPECT_TRUE(d.mnu_Cwqt.isEnabled());
    EXPECT_TRUE(d.mnu_Fokus.isEnabled());
    EXPECT_TRUE(n.mnu_Pylen_Ekran.isEnabled());
    EXPECT_TRUE(n.Chasownik_Label_0.isVisible());
    EXPECT_TRUE(n.levelListEnabled);
    EXPECT_TRUE(n.typeListEnabled);
    EXPECT_TRUE(d.Shape_Lenta[0].isVisible());
    EXPECT_TRUE(n.mnu_ZapReshen[1].isVisible());
    EXPECT_TRUE(n.mnu_ZapReshen[1].isEnabled());
    EXPECT_TRUE(n.mnu_ZapReshen[2].isEnabled());
    EXPECT_TRUE(closedInformationEntries(d).empty());
}

// Emptying information pages 2 and 6 closes exactly those entries, even though every switch is on.
TEST_F(AccessRules, EmptyInformationPageIsClosedWithEverySwitchOn) {
    tables.ofDulem_Dis.Dopyln_M(2).setValue({});
    tables.ofDulem_Dis.Dopyln_M(6).setValue({});
    writeConfig(configWithSwitchesOff({}));
    EXPECT_EQ(closedInformationEntries(startLesson()), (std::set<int>{2, 6}));
}

// Each case pairs the switches turned off with the entries expected closed. For example, switch 19
// closes 3 and 5, and turning off 19 and 21 closes the union 3, 5 and 7.
TEST_F(AccessRules, InformationEntriesClosedByEitherOfTheirSwitches) {
    const struct {
        std::vector<int> off;
        std::set<int> closed;
    } cases[] = {
        {{9}, {1}},     {{19}, {3, 5}}, {{20}, {4, 6}},        {{21}, {5, 7}},
        {{22}, {6, 8}}, {{23}, {7, 9}}, {{19, 21}, {3, 5, 7}}, {{20, 22}, {4, 6, 8}},
    };
    // Each pass writes its configuration before starting the lesson, and the first switch of the
    // case is streamed to name the failing case.
    for (const auto& c : cases) {
        writeConfig(configWithSwitchesOff(c.off));
        EXPECT_EQ(closedInformationEntries(startLesson()), c.closed) << c.off.front();
    }
}

// With switches 4, 8, 13 and 15 off, the dictionary, level list, second band and first save item
// close. The type list, third band, lesson list and task list stay open.
TEST_F(AccessRules, SingleSwitchesCloseOnlyTheirItems) {
    writeConfig(configWithSwitchesOff({4, 8, 13, 15}));
    lesson::Dulem& d = startLesson();
    tasks::Dulem_n& n = d.tasksScreen();
    EXPECT_FALSE(n.List_Un_0.isEnabled());
    EXPECT_EQ(n.Text_Un[1].text(), kDictionaryClosed);
    EXPECT_FALSE(n.levelListEnabled);
    EXPECT_TRUE(n.typeListEnabled);
    EXPECT_FALSE(d.Shape_Lenta[1].isVisible());
    EXPECT_TRUE(d.Shape_Lenta[2].isVisible());
    EXPECT_FALSE(n.mnu_ZapReshen[1].isVisible());
    EXPECT_TRUE(d.List_Ur_0.isEnabled());
    EXPECT_TRUE(n.List_Un_1.isEnabled());
}

// A remembered term position of 500 lies past the end of the list, so nothing is selected and the
// list stays enabled.
TEST_F(AccessRules, RememberedTermBeyondTheListSelectsNothing) {
    model::SelectionRecord(tables).setTermPosition(500);
    writeConfig(configWithSwitchesOff({}));
    tasks::Dulem_n& n = startLesson().tasksScreen();
    EXPECT_EQ(n.List_Un_0.selectedIndex(), -1);
    EXPECT_TRUE(n.List_Un_0.isEnabled());
}

}  // namespace
