// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <vector>

namespace controls {

// A menu-bar menu or one of its entries. Entries are owned by the window;
// a menu only points at its children.
class MenuEntry : public Control {
  public:
    explicit MenuEntry(QString name, QString caption = {})
        : Control(std::move(name)), m_caption(std::move(caption)) {}

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) {
        m_caption = caption;
        notify(Property::Text);
    }

    // A key that chooses the entry from anywhere in its window ("F5"), and the
    // letter of the caption that Alt with it opens; set before the window is shown.
    const QString& shortcut() const { return m_shortcut; }
    QChar mnemonic() const { return m_mnemonic; }
    void setKeys(const QString& shortcut, QChar mnemonic) {
        m_shortcut = shortcut;
        m_mnemonic = mnemonic;
    }

    const std::vector<MenuEntry*>& children() const { return m_children; }
    void addChild(MenuEntry& child) { m_children.push_back(&child); }

    // Shows this menu as a pop-up at the mouse and returns when it closes.
    void popup() const { notify(Property::Popup); }

    void userChose() {
        if (isEnabled() && onClick) {
            onClick();
        }
    }

    std::function<void()> onClick;

  private:
    QString m_caption;
    QString m_shortcut;
    QChar m_mnemonic;
    std::vector<MenuEntry*> m_children;
};

}  // namespace controls
