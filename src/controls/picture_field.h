// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include "table.h"

namespace controls {

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// Shows one picture at its own size from the top-left corner.
class PictureField : public Control {
  public:
    explicit PictureField(QString name) : Control(std::move(name)) {}

    const model::Picture& picture() const { return m_picture; }
    void setPicture(const model::Picture& picture) {
        m_picture = picture;
        notify(Property::Picture);
    }

    std::function<void(MouseButton)> onClick;
    void userClicked(MouseButton b) {
        if (onClick) {
            onClick(b);
        }
    }

  private:
    model::Picture m_picture;
};

}  // namespace controls
