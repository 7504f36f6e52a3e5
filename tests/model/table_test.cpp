// SPDX-License-Identifier: GPL-3.0-or-later
#include "table.h"

#include "selection_record.h"
#include "tables.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "qt_print.h"

namespace {

// setEntry at exactly the count appends. A smaller index replaces, and a negative one is ignored.
TEST(List, SettingAtTheCountAppends) {
    model::List list({QStringLiteral("a")});
    list.setEntry(1, QStringLiteral("b"));
    EXPECT_EQ(list.entries(), QStringList({"a", "b"}));
    list.setEntry(0, QStringLiteral("c"));
    EXPECT_EQ(list.entries(), QStringList({"c", "b"}));
    list.setEntry(-1, QStringLiteral("x"));
    EXPECT_EQ(list.count(), 2);
    // Past the count the gap is filled with empty entries.
    list.setEntry(4, QStringLiteral("e"));
    EXPECT_EQ(list.entries(), QStringList({"c", "b", "", "", "e"}));
}

TEST(List, OutOfRangeReadsEmptyAndRemoveMovesUp) {
    model::List list({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    // Reads outside 0..count-1 give an empty QString instead of failing.
    EXPECT_EQ(list.entry(3), QString());
    EXPECT_EQ(list.entry(-1), QString());
    list.remove(0);
    EXPECT_EQ(list.entries(), QStringList({"b", "c"}));
    // Removing past the end changes nothing.
    list.remove(7);
    EXPECT_EQ(list.count(), 2);
    list.clear();
    EXPECT_EQ(list.count(), 0);
}

// Bulgarian order puts Cyrillic before Latin.
TEST(List, SortedListInsertsAlphabeticallyIgnoringCase) {
    // The second argument makes the list sorted, so each append goes in order, ignoring case.
    // "Алгоритъм" lands before "аритметични", and "Array" before "break".
    model::List list({}, true);
    for (const char* name : {"цикъл for", "break", "Алгоритъм на Евклид", "рекурсия - стринг",
                             "аритметични операции", "Array", "ябълка", "бином"}) {
        list.append(QString::fromUtf8(name));
    }
    EXPECT_EQ(list.entries(),
              QStringList({"Алгоритъм на Евклид", "аритметични операции", "бином",
                           "рекурсия - стринг", "цикъл for", "ябълка", "Array", "break"}));
}

TEST(List, ObserverHearsEveryChange) {
    model::List list;
    int changes = 0;
    // Each of the four changing calls notifies the observer once, clear included.
    list.setObserver([&] { ++changes; });
    list.append(QStringLiteral("a"));
    list.setEntry(0, QStringLiteral("b"));
    list.remove(0);
    list.clear();
    EXPECT_EQ(changes, 4);
}

// A list left to be read is read once, by whichever use comes first; a
// change is made to the read entries, and a list replaced is never read.
TEST(List, ListLeftToBeReadIsReadOnceByItsFirstUse) {
    const QStringList stored({QStringLiteral("в"), QStringLiteral("а")});
    // Each use is a different first touch of a list not yet read. Each must read the stored
    // entries exactly once and then act on them.
    const std::vector<std::pair<const char*, std::function<QStringList(model::List&)>>> uses = {
        {"count", [](model::List& l) { return QStringList(QString::number(l.count())); }},
        {"entry", [](model::List& l) { return QStringList(l.entry(1)); }},
        {"setEntry",
         [](model::List& l) {
             l.setEntry(3, QStringLiteral("г"));
             return l.entries();
         }},
        {"append sorted",
         [](model::List& l) {
             l.setSorted(true);
             l.append(QStringLiteral("б"));
             return l.entries();
         }},
        {"remove",
         [](model::List& l) {
             l.remove(0);
             return l.entries();
         }},
    };
    // setEntry(3) fills index 2 with an empty entry after the two read entries. A sorted append
    // also sorts the entries read in. remove(0) drops the stored first entry.
    const std::vector<QStringList> expected = {
        {"2"}, {"а"}, {"в", "а", "", "г"}, {"а", "б", "в"}, {"а"}};
    for (size_t u = 0; u < uses.size(); ++u) {
        int reads = 0;
        model::List list;
        list.readWhenAsked([&] {
            ++reads;
            return stored;
        });
        EXPECT_EQ(uses[u].second(list), expected[u]) << uses[u].first;
        // A later entries() call must not read the list a second time.
        list.entries();
        EXPECT_EQ(reads, 1) << uses[u].first;
    }
    int reads = 0;
    model::List replaced;
    replaced.readWhenAsked([&] {
        ++reads;
        return stored;
    });
    // assign before any read discards the pending reader, so the stored entries are never read.
    replaced.assign({QStringLiteral("д")});
    replaced.clear();
    EXPECT_EQ(replaced.count(), 0);
    EXPECT_EQ(reads, 0);
}

// The rule itself is switchValue's; each screen reads its own copy.
TEST(Switches, EachScreenReadsItsOwnCopy) {
    model::Tables tables;
    tables.Otgowori(2).assign(
        {QStringLiteral(" "), QStringLiteral("1 - няма"), QStringLiteral("0")});
    tables.ofDulem_n.List_Un(4).assign(
        {QStringLiteral(" "), QStringLiteral("0"), QStringLiteral("1")});
    // Switch k is entry k in both Otgowori(2) and List_Un(4). The same switch can therefore differ
    // between the two screens: entry 1 reads 1 in one and 0 in the other.
    EXPECT_EQ(model::switchFromOtgowori(tables, 1), 1);
    EXPECT_EQ(model::switchFromListUn(tables, 1), 0);
    EXPECT_EQ(model::switchFromOtgowori(tables, 2), 0);
    EXPECT_EQ(model::switchFromListUn(tables, 2), 1);
}

// The screens share the record's entries as decimal text, as shipped.
TEST(SelectionRecord, EntriesAreDecimalTextAtTheirPlaces) {
    model::Tables tables;
    // The record keeps the term position at entry 1, the current task at 2, and the focus font
    // size and position at 4 and 5. Entries 0 and 3 are left as they were.
    tables.ofDulem.List_Ur(1).assign({QStringLiteral("caption"), QStringLiteral("0"),
                                      QStringLiteral("0"), QStringLiteral("0"),
                                      QStringLiteral("12"), QStringLiteral("0")});
    model::SelectionRecord record(tables);
    record.setTermPosition(3);
    record.setCurrentTask(12);
    // The focus font size is written as given, so "12" at entry 4 becomes "24".
    record.setFocusFont(QStringLiteral("24"), 7);
    EXPECT_EQ(tables.ofDulem.List_Ur(1).entries(),
              QStringList({"caption", "3", "12", "0", "24", "7"}));
    EXPECT_EQ(record.termPosition(), 3);
    EXPECT_EQ(record.currentTask(), 12);
    EXPECT_EQ(record.focusFontSize(), 24);
    EXPECT_EQ(record.focusFontPosition(), 7);
    // restartTaskAt writes the new task number, as text, at the current-task entry 2.
    record.restartTaskAt(11);
    EXPECT_EQ(tables.ofDulem.List_Ur(1).entry(2), QStringLiteral("11"));
}

TEST(Family, MembersAreAddressedByIndex) {
    model::Tables tables;
    tables.ofDulem_Glos.Wremena(2).append(QStringLiteral("x"));
    EXPECT_EQ(tables.ofDulem_Glos.Wremena(2).entry(0), QStringLiteral("x"));
    // The Wremena family has seven members, and List_Un(0) is sorted from the start.
    EXPECT_EQ(tables.ofDulem_Glos.Wremena.size(), 7);
    EXPECT_TRUE(tables.ofDulem_n.List_Un(0).isSorted());
}

}  // namespace
