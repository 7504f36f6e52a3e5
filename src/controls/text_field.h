// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

namespace controls {

// A multi-line text field. Read-only fields still scroll and take the focus.
class TextField : public Control {
  public:
    explicit TextField(QString name) : Control(std::move(name)) {}

    const QString& text() const { return m_text; }
    void setText(const QString& text);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Asks the binding to give this field the keyboard focus.
    void setFocus() const { notify(Property::Focus); }
    // A field that Tab passes by: it takes the focus only from a click. Set
    // before the window is shown.
    bool isTabStop() const { return m_tabStop; }
    void setTabStop(bool tabStop) { m_tabStop = tabStop; }

    // From the binding: the user typed (no echo back to the widget).
    void userEdited(const QString& text);
    void userFocused();

    std::function<void()> onChange;
    std::function<void()> onGotFocus;

  private:
    QString m_text;
    bool m_readOnly = false;
    bool m_tabStop = true;
};

}  // namespace controls
