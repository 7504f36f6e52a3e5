// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "control.h"

namespace ui {

// Creates the widget of a control inside parent, mirrors every property
// change of the control into it (with the widget's signals blocked, so
// nothing echoes) and turns the user's actions into the control's events.
// User input that is not a widget signal (a text field's focus, a mouse
// press) is reported by the widget classes of bound_widgets.h.
QWidget* createBoundWidget(controls::Control& control, QWidget* parent);

// Applies the properties every control kind shares.
void applyCommonProperty(controls::Control& control, QWidget* widget, controls::Property p);

}  // namespace ui
