// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "control.h"

namespace ui {

// Creates the widget of a control inside parent, mirrors every property
// change of the control into it (with the widget's signals blocked, so
// nothing echoes) and turns the user's actions into the control's events.
// User input that is not a widget signal (focus, mouse) is reported through
// filter, which the owner installs as event filter on the returned widget.
QWidget* createBoundWidget(controls::Control& control, QWidget* parent);

// Applies the properties every control kind shares.
void applyCommonProperty(controls::Control& control, QWidget* widget, controls::Property p);

}  // namespace ui
