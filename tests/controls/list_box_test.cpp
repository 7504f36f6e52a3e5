// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qt_print.h"

namespace {

using controls::ListBox;
using controls::Property;

// A list box over "a", "b", "c" that counts its selection events and the
// selection changes it reports to its binding.
struct WatchedBox {
    explicit WatchedBox(int selected) {
        box.setSelectedIndex(selected);
        box.onClick = [this] { clicks.push_back(box.selectedIndex()); };
        box.setObserver([this](Property p) {
            if (p == Property::Selection) {
                ++selectionChanges;
            }
        });
    }

    model::List list{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}};
    ListBox box{QStringLiteral("List_Test"), list};
    std::vector<int> clicks;  // the selection each event saw
    int selectionChanges = 0;
};

// What every window relies on: a different entry chosen from code raises the
// event once, with the new selection in place; the same entry again or a
// cleared selection raises nothing; a list that shrinks past its selection
// loses it without an event.
TEST(ListBoxSelection, RaisesTheEventOnlyForADifferentEntry) {
    struct Case {
        const char* what;
        int selectedBefore;
        std::function<void(ListBox&)> act;
        int selectedAfter;
        std::vector<int> clicks;
        int selectionChanges;
    };
    const auto select = [](int i) { return [i](ListBox& b) { b.setSelectedIndex(i); }; };
    const Case cases[] = {
        {"first choice", -1, select(1), 1, {1}, 1},
        {"another entry", 0, select(2), 2, {2}, 1},
        {"the selected entry again", 1, select(1), 1, {}, 0},
        {"clearing", 1, [](ListBox& b) { b.clearSelection(); }, -1, {}, 1},
        {"clearing with nothing selected", -1, [](ListBox& b) { b.clearSelection(); }, -1, {}, 0},
        {"past the end", 1, select(3), -1, {}, 1},
        {"below -1", 1, select(-5), -1, {}, 1},
        {"shrinking past the selection", 2, [](ListBox& b) { b.list().remove(2); }, -1, {}, 0},
        {"shrinking behind the selection", 0, [](ListBox& b) { b.list().remove(2); }, 0, {}, 0},
        {"emptied", 1, [](ListBox& b) { b.list().clear(); }, -1, {}, 0},
        {"growing", 1, [](ListBox& b) { b.list().append(QStringLiteral("d")); }, 1, {}, 0},
    };
    for (const Case& c : cases) {
        WatchedBox w(c.selectedBefore);
        c.act(w.box);
        EXPECT_EQ(w.box.selectedIndex(), c.selectedAfter) << c.what;
        EXPECT_EQ(w.clicks, c.clicks) << c.what;
        EXPECT_EQ(w.selectionChanges, c.selectionChanges) << c.what;
    }
}

// The task choice selects again from inside its own event ("No" to a
// question shows the task before): the inner event runs at once, inside.
TEST(ListBoxSelection, SelectingFromInsideTheEventRaisesItAgainAtOnce) {
    WatchedBox w(0);
    std::vector<QString> seen;
    w.box.onClick = [&] {
        seen.push_back(w.box.text());
        if (w.box.selectedIndex() == 2) {
            w.box.setSelectedIndex(0);
            seen.push_back(QStringLiteral("back"));
        }
    };
    w.box.setSelectedIndex(2);
    EXPECT_EQ(seen, std::vector<QString>(
                        {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("back")}));
    EXPECT_EQ(w.box.selectedIndex(), 0);
}

TEST(ListBoxSelection, TextIsTheSelectedEntryOrEmpty) {
    WatchedBox w(1);
    EXPECT_EQ(w.box.text(), QStringLiteral("b"));
    w.box.clearSelection();
    EXPECT_EQ(w.box.text(), QString());
}

// A list outlives the windows that show it (the level window comes and goes).
TEST(ListBoxSelection, ListChangesAfterTheBoxIsGoneReachNoBox) {
    model::List list{{QStringLiteral("a")}};
    {
        ListBox box(QStringLiteral("List_Test"), list);
        box.setSelectedIndex(0);
    }
    list.clear();
    list.append(QStringLiteral("b"));
    EXPECT_EQ(list.entries(), QStringList{QStringLiteral("b")});
}

}  // namespace
