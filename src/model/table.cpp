// SPDX-License-Identifier: GPL-3.0-or-later
#include "table.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace model {

namespace {

const QCollator& bulgarianCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

}  // namespace

List::List(QStringList entries, bool sorted) : m_sorted(sorted) {
    assign(entries);
}

QString List::entry(int i) const {
    if (i < 0 || i >= count()) {
        return {};
    }
    return m_entries.at(i);
}

void List::setEntry(int i, const QString& value) {
    if (i < 0) {
        return;
    }
    if (i < count()) {
        m_entries[i] = value;
        changed();
        return;
    }
    while (count() < i) {
        m_entries.append(QString());
    }
    m_entries.append(value);
    changed();
}

void List::append(const QString& value) {
    if (!m_sorted) {
        m_entries.append(value);
    } else {
        const QCollator& collator = bulgarianCollator();
        // upper_bound keeps equal names in the order they came.
        auto at = std::upper_bound(
            m_entries.begin(), m_entries.end(), value,
            [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        m_entries.insert(at, value);
    }
    changed();
}

void List::remove(int i) {
    if (i < 0 || i >= count()) {
        return;
    }
    m_entries.removeAt(i);
    changed();
}

void List::clear() {
    m_entries.clear();
    changed();
}

void List::assign(const QStringList& entries) {
    m_entries = entries;
    if (m_sorted) {
        const QCollator& collator = bulgarianCollator();
        std::stable_sort(
            m_entries.begin(), m_entries.end(),
            [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    }
    changed();
}

void List::setSorted(bool sorted) {
    m_sorted = sorted;
    if (sorted) {
        assign(QStringList(m_entries));
    }
}

void List::changed() const {
    if (m_observer) {
        m_observer();
    }
}

const QString& Text::value() const {
    if (m_read) {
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
