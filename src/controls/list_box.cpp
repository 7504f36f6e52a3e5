// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_box.h"

namespace controls {

ListBox::ListBox(QString name, model::List& list) : Control(std::move(name)), m_list(list) {
    // The destructor removes this observer, so the list stops calling back into a destroyed box.
    m_list.setObserver([this] { listChanged(); });
}

ListBox::~ListBox() {
    m_list.setObserver(nullptr);
}

void ListBox::setSelectedIndex(int index) {
    // Any index past either end, such as 5 in a three-entry list, clears the selection.
    if (index < -1 || index >= count()) {
        index = -1;
    }
    if (index == m_selected) {
        return;
    }
    m_selected = index;
    notify(Property::Selection);
    if (index >= 0 && onClick) {
        onClick();
    }
}

void ListBox::listChanged() {
    // A selection pushed past the end by removals is cleared without Selection or onClick.
    if (m_selected >= count()) {
        m_selected = -1;
    }
    notify(Property::Items);
}

}  // namespace controls
