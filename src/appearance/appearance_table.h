// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "control.h"
#include "table.h"

namespace appearance {

// Entries of the appearance settings table: the font of the lesson texts and
// four colour targets, each a colour value followed by its red, green and
// blue components.
constexpr int kFontFaceEntry = 1;
constexpr int kFontSizeEntry = 2;
constexpr int kTargetCount = 4;
constexpr int kFormBackTarget = 0;
constexpr int kFieldBackTarget = 1;
constexpr int kTextColourTarget = 2;
constexpr int kButtonTarget = 3;

constexpr int colourEntry(int target) {
    return 4 * target + 3;
}
constexpr int componentEntry(int target, int component) {
    return colourEntry(target) + 1 + component;
}

// The colour value an entry holds as decimal text; a system colour
// reference (negative) comes back unchanged.
controls::Color colourAt(const model::List& table, int entry);
QString colourText(controls::Color colour);

// A font size in the user's number format: at most four decimals, no
// trailing zeros ("12", "9,75" with a decimal comma). Reading accepts the
// user's decimal separator as well as a point, so a fraction survives.
QString fontSizeText(double size);
double fontSizeAt(const model::List& table);

}  // namespace appearance
