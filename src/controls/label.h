// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

namespace controls {

// A caption drawn in button-face and button-text colours instead of the window colours Control
// starts with.
class Label : public Control {
  public:
    explicit Label(QString name, QString caption = {})
        : Control(std::move(name)), m_caption(std::move(caption)) {
        // No observer can be set yet, so these calls notify nothing; a later observer learns the
        // colours through retell.
        setBackColor(system_colors::kButtonFace);
        setForeColor(system_colors::kButtonText);
    }

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) {
        m_caption = caption;
        // Notifies even when the caption is unchanged.
        notify(Property::Text);
    }

  private:
    QString m_caption;
};

}  // namespace controls
