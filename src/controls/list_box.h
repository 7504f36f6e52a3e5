// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include "table.h"

namespace controls {

// A shown list: a table with a selection, an enabled flag and a selection
// event. Selecting a different entry from code raises the same event as the
// user's click, synchronously; re-selecting the same entry or clearing the
// selection raises nothing.
class ListBox : public Control {
  public:
    ListBox(QString name, model::List& list);
    ~ListBox() override;

    model::List& list() { return m_list; }
    const model::List& list() const { return m_list; }
    int count() const { return m_list.count(); }
    QString text() const { return m_list.entry(m_selected); }

    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    void clearSelection() { setSelectedIndex(-1); }

    std::function<void()> onClick;

  private:
    void listChanged();

    model::List& m_list;
    int m_selected = -1;
};

}  // namespace controls
