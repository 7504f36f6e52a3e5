// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_field.h"

namespace controls {

void TextField::setText(const QString& text) {
    if (m_text == text) {
        return;
    }
    m_text = text;
    notify(Property::Text);
    // A change from code also raises onChange, after the observer has heard it, unlike
    // Slider::setValue.
    if (onChange) {
        onChange();
    }
}

void TextField::setReadOnly(bool readOnly) {
    if (m_readOnly == readOnly) {
        return;
    }
    m_readOnly = readOnly;
    notify(Property::ReadOnly);
}

void TextField::userEdited(const QString& text) {
    // No notify: the widget already holds the typed text; onChange runs even when the text is
    // unchanged.
    m_text = text;
    if (onChange) {
        onChange();
    }
}

void TextField::userFocused() {
    if (onGotFocus) {
        onGotFocus();
    }
}

}  // namespace controls
