// SPDX-License-Identifier: GPL-3.0-or-later
#include "slider.h"

#include <algorithm>

namespace controls {

void Slider::setValue(int value) {
    // setValue(300) stores 255 and setValue(-4) stores 0.
    value = std::clamp(value, kMinimum, kMaximum);
    if (value == m_value) {
        return;
    }
    m_value = value;
    notify(Property::Value);
}

void Slider::userMoved(int value) {
    // Stored without notify, since the widget already shows the thumb there; onChange runs even
    // for an unchanged value.
    m_value = std::clamp(value, kMinimum, kMaximum);
    if (onChange) {
        onChange();
    }
}

}  // namespace controls
