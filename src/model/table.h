// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace model {

// An ordered list of strings counted from 0. A list shown on screen may be
// sorted: every appended entry then goes to its place in Bulgarian
// alphabetical order, ignoring letter case. The loader may leave a list to be
// read when it is first asked for: the tasks' lines are needed only once a
// task is shown.
class List {
  public:
    List() = default;
    explicit List(QStringList entries, bool sorted = false);

    int count() const { return static_cast<int>(entries().size()); }
    // An index outside the list reads as an empty entry.
    QString entry(int i) const;
    // Setting at i == count appends; past the count the gap fills with
    // empty entries; a negative index is ignored.
    void setEntry(int i, const QString& value);
    void append(const QString& value);
    void remove(int i);
    void clear();
    const QStringList& entries() const;
    void assign(const QStringList& entries);
    // `read` gives the entries the first time any of them is asked for.
    void readWhenAsked(std::function<QStringList()> read);

    bool isSorted() const { return m_sorted; }
    void setSorted(bool sorted);

    // Called after every change; a shown list's control listens here.
    void setObserver(std::function<void()> observer) { m_observer = std::move(observer); }

  private:
    void changed() const;
    QStringList& stored();

    mutable QStringList m_entries;
    mutable std::function<QStringList()> m_read;
    bool m_sorted = false;
    std::function<void()> m_observer;
};

// Makes the collator that sorted lists use ahead of their first sort: its
// rules take a millisecond or more to load, which a thread with nothing else
// to do may pay instead of the one drawing the first window.
void prepareBulgarianOrder();

// One string, possibly several lines separated by CR LF. The loader may
// leave a text to be read when it is first asked for: most of the lesson's
// texts show only when a student opens their page or term.
class Text {
  public:
    const QString& value() const;
    void setValue(QString value);
    // `read` gives the text the first time it is asked for; `empty` tells
    // without reading it whether there is any.
    void readWhenAsked(std::function<QString()> read, bool empty);
    bool isEmpty() const { return m_read ? m_empty : m_value.isEmpty(); }

  private:
    mutable QString m_value;
    mutable std::function<QString()> m_read;
    bool m_empty = true;
};

// A picture is a reference to an image resource and its size in twips;
// an empty reference is "no picture".
struct Picture {
    QString ref;
    double widthTwips = 0;
    double heightTwips = 0;

    bool isEmpty() const { return ref.isEmpty(); }
    bool operator==(const Picture&) const = default;
};

// Members k = 0..n-1 of a family `Name(k)`. Deque keeps references stable.
template <typename T>
class Family {
  public:
    explicit Family(int size) : m_members(static_cast<size_t>(size)) {}
    T& operator()(int k) { return m_members.at(static_cast<size_t>(k)); }
    const T& operator()(int k) const { return m_members.at(static_cast<size_t>(k)); }
    int size() const { return static_cast<int>(m_members.size()); }
    bool has(int k) const { return k >= 0 && k < size(); }

  private:
    std::deque<T> m_members;
};

using ListFamily = Family<List>;
using TextFamily = Family<Text>;
using PictureFamily = Family<Picture>;

}  // namespace model
