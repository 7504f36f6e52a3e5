// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

namespace controls {

// One of a group of mutually exclusive selectors. The window that owns the
// group decides which one is checked; a user's click raises onClick.
class OptionButton : public Control {
  public:
    explicit OptionButton(QString name) : Control(std::move(name)) {
        setBackColor(system_colors::kButtonFace);
        setForeColor(system_colors::kButtonText);
    }

    bool isChecked() const { return m_checked; }
    // From code: raises nothing.
    void setChecked(bool checked) {
        if (m_checked == checked) {
            return;
        }
        m_checked = checked;
        notify(Property::Value);
    }

    // From the binding: the user clicked the selector.
    void userChose() {
        if (onClick) {
            onClick();
        }
    }

    std::function<void()> onClick;

  private:
    bool m_checked = false;
};

}  // namespace controls
