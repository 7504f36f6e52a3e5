// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include "control.h"

namespace ui {

// The logic measures in twips (1/1440 inch); widgets in device-independent
// pixels at the screen's logical DPI (15 twips a pixel at 96 dpi).
double twipsPerPixel();
int toPixels(double twips);
double toTwips(int pixels);
QRect toPixelRect(const controls::Geometry& g);

}  // namespace ui
