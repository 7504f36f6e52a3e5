// SPDX-License-Identifier: GPL-3.0-or-later
#include "table.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace model {

namespace {

const QCollator& bulgarianCollator() {
    // The collator is built once, on the first call, through the thread-safe initialisation of a
    // local static. The Bulgarian locale with letter case ignored makes "Ток" and "ток" compare
    // equal.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // A collator loads its rules at its first comparison: done here, it
        // is ready, and never changed, when a list is first sorted.
        c.compare(QStringLiteral("а"), QStringLiteral("б"));
        return c;
    }();
    return collator;
}

void sortInBulgarianOrder(QStringList& entries) {
    if (entries.size() < 2) {
        return;  // in order already, and no collator to be made for it
    }
    const QCollator& collator = bulgarianCollator();
    // The sort is stable, so entries the collator calls equal, such as names that differ only in
    // case, keep the order they came in.
    std::stable_sort(entries.begin(), entries.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
}

}  // namespace

void prepareBulgarianOrder() {
    // Only the call matters: it forces the static collator to be built, on whatever thread runs
    // it.
    bulgarianCollator();
}

List::List(QStringList entries, bool sorted) : m_sorted(sorted) {
    assign(entries);
}

QString List::entry(int i) const {
    if (i < 0 || i >= count()) {
        return {};
    }
    return m_entries.at(i);
}

const QStringList& List::entries() const {
    if (m_read) {
        // std::exchange empties m_read before the reader runs, so the reader is called at most
        // once. A reader that asks this list again gets the still empty entries instead of
        // recursing. A lazy read notifies no observer.
        m_entries = std::exchange(m_read, nullptr)();
        if (m_sorted) {
            sortInBulgarianOrder(m_entries);
        }
    }
    return m_entries;
}

// The entries to change, read first if they were left to be read.
QStringList& List::stored() {
    entries();
    return m_entries;
}

void List::readWhenAsked(std::function<QStringList()> read) {
    m_entries.clear();
    m_read = std::move(read);
}

void List::setEntry(int i, const QString& value) {
    if (i < 0) {
        return;
    }
    QStringList& all = stored();
    if (i < all.size()) {
        all[i] = value;
        changed();
        return;
    }
    // Past the end, the gap is filled first: on 2 entries, setEntry(4, x) adds empty entries 2 and
    // 3 and then x, for a count of 5.
    while (all.size() < i) {
        all.append(QString());
    }
    all.append(value);
    changed();
}

void List::append(const QString& value) {
    QStringList& all = stored();
    if (!m_sorted) {
        all.append(value);
    } else {
        const QCollator& collator = bulgarianCollator();
        // upper_bound keeps equal names in the order they came.
        auto at = std::upper_bound(
            all.begin(), all.end(), value,
            [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        // The binary search needs the entries to be in collator order already.
        all.insert(at, value);
    }
    changed();
}

void List::remove(int i) {
    if (i < 0 || i >= count()) {
        return;
    }
    stored().removeAt(i);
    changed();
}

void List::clear() {
    // A pending reader is dropped without being called.
    m_read = nullptr;
    m_entries.clear();
    changed();
}

void List::assign(const QStringList& entries) {
    m_read = nullptr;
    m_entries = entries;
    if (m_sorted) {
        sortInBulgarianOrder(m_entries);
    }
    changed();
}

void List::setSorted(bool sorted) {
    m_sorted = sorted;
    if (sorted) {
        // Turning sorting on reads and re-sorts the current entries through assign, which notifies
        // the observer; turning it off keeps the current order and notifies no one.
        assign(QStringList(entries()));
    }
}

void List::changed() const {
    if (m_observer) {
        m_observer();
    }
}

const QString& Text::value() const {
    if (m_read) {
        // This is the same read-once pattern as List::entries; afterwards isEmpty looks at the
        // value itself, not at m_empty.
        m_value = std::exchange(m_read, nullptr)();
    }
    return m_value;
}

void Text::setValue(QString value) {
    m_read = nullptr;
    m_value = std::move(value);
}

void Text::readWhenAsked(std::function<QString()> read, bool empty) {
    m_value.clear();
    m_read = std::move(read);
    m_empty = empty;
}

}  // namespace model
