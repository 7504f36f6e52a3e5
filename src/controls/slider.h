// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

namespace controls {

// A horizontal slider from 0 to 255, small step 1 and large step 10.
class Slider : public Control {
  public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 255;
    static constexpr int kSmallStep = 1;
    static constexpr int kLargeStep = 10;

    explicit Slider(QString name) : Control(std::move(name)) {}

    int value() const { return m_value; }
    // From code: moves the thumb without raising onChange.
    void setValue(int value);
    // From the binding: the user moved the thumb.
    void userMoved(int value);

    std::function<void()> onChange;

  private:
    int m_value = 0;
};

}  // namespace controls
