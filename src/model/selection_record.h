// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables.h"

#include <QString>

namespace model {

// The selection record `List_Ur(1)` that both screens share, entry by entry.
// Every value is kept as decimal text, as the shipped table holds it.
class SelectionRecord {
  public:
    explicit SelectionRecord(Tables& tables) : m_record(tables.ofDulem.List_Ur(1)) {}

    // Entry 1: the position of the last chosen term in the sorted term list.
    int termPosition() const;
    void setTermPosition(int position);

    // Entry 2: the task whose countdown was started last. Showing a task
    // writes its number; only a task other than this one restarts its
    // countdown when shown.
    double currentTask() const;
    void setCurrentTask(int n);
    // Writes the task's zero-based list position instead, one less than its
    // number, so that its next display restarts its countdown.
    void restartTaskAt(int position);

    // Entries 4 and 5: the focus window's font size in points and its
    // position in the size list.
    double focusFontSize() const;
    int focusFontPosition() const;
    void setFocusFont(const QString& size, int position);

  private:
    List& m_record;
};

}  // namespace model
