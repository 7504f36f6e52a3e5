// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace model {

// Leading blanks are skipped and the longest numeric prefix (sign, digits,
// one decimal point) is read; text without a number reads as 0.
double leadingNumber(const QString& text);

// Nearest 16-bit integer, halves to the even neighbour; values beyond the
// range saturate and NaN reads as 0.
qint16 toInt16(double value);
// The same for 32-bit uses (colour values).
qint32 toInt32(double value);
// The leading number of a text rounded so: a count or a time in 16 bits, a
// colour in 32.
qint16 wholeNumber16(const QString& text);
qint32 wholeNumber32(const QString& text);

// Rounds halves to even without a range limit (for 32-bit uses).
double roundHalfEven(double value);

// -3, 96, 0.96, 122.25
QString plainForm(double value);
// " 96", " .96", "-3", "-.5"
QString signBlankForm(double value);

// The first character read as a number: a digit gives its value, anything
// else (an empty entry included) gives 0.
int switchValue(const QString& entry);

// The factor a task's level puts on its times: 1 up to level 1, 10 up to
// level 2, 1000 above.
double levelMultiplier(double level);

}  // namespace model
