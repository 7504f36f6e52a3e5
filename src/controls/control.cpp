// SPDX-License-Identifier: GPL-3.0-or-later
#include "control.h"

namespace controls {

void Control::move(double left, double top, double width, double height) {
    setGeometry({left, top, width, height});
}

void Control::setGeometry(const Geometry& g) {
    // Setting an equal geometry notifies nothing, so the observer hears only real changes; move,
    // setWidth and setHeight all end here.
    if (m_geometry == g) {
        return;
    }
    m_geometry = g;
    notify(Property::Geometry);
}

void Control::setVisible(bool visible) {
    if (m_visible == visible) {
        return;
    }
    m_visible = visible;
    notify(Property::Visible);
}

void Control::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    notify(Property::Enabled);
}

// Unlike geometry, visibility and the enabled flag, the tool tip, colours and font notify even
// when the new value equals the old one.
void Control::setToolTip(const QString& tip) {
    m_toolTip = tip;
    notify(Property::ToolTip);
}

void Control::setBackColor(Color c) {
    // Both colours report Property::Colors, so the observer refreshes back and fore colour
    // together.
    m_backColor = c;
    notify(Property::Colors);
}

void Control::setForeColor(Color c) {
    m_foreColor = c;
    notify(Property::Colors);
}

void Control::setFont(const Font& f) {
    m_font = f;
    notify(Property::Font);
}

}  // namespace controls
