// SPDX-License-Identifier: GPL-3.0-or-later
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {

double twipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // With no screen or a non-positive reading, the code falls back to 96 dpi; at 120 dpi a pixel
    // is 12 twips.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

int toPixels(double twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

double toTwips(int pixels) {
    return pixels * twipsPerPixel();
}

QRect toPixelRect(const controls::Geometry& g) {
    const int left = toPixels(g.left);
    const int top = toPixels(g.top);
    // Both edges are rounded and then subtracted, so neighbouring rectangles meet without gaps. At
    // 15 twips a pixel, left 7 with width 7 gives left 0 and width 1.
    return {left, top, toPixels(g.left + g.width) - left, toPixels(g.top + g.height) - top};
}

}  // namespace ui
