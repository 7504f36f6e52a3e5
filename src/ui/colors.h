// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include "control.h"

namespace ui {

// A colour value of the logic as the screen shows it: a plain value by its
// red, green and blue bytes, a system colour reference by the matching
// colour of the desktop's palette.
QColor resolveColor(controls::Color value);

}  // namespace ui
