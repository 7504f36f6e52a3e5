// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <cmath>
#include <limits>

namespace model {

// Blanks and tabs are skipped and kept out of the parsed text; the scan stops at a second point or
// at any other character. "  -12.5kg" gives -12.5, "1.2.3" gives 1.2, and "-." has no digit and
// gives 0.
double leadingNumber(const QString& text) {
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) {
        ++i;
    }
    const int start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return 0;
    }
    bool ok = false;
    const double value = text.mid(start, i - start).toDouble(&ok);
    return ok ? value : 0;
}

double roundHalfEven(double value) {
    // NaN becomes 0, and the infinities pass through so that the integer conversions saturate
    // them. For example, 2.5 rounds to 2 and 3.5 rounds to 4.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? 0 : value;
    }
    return std::nearbyint(value);  // the default rounding mode is to nearest, ties to even
}

qint16 toInt16(double value) {
    const double r = roundHalfEven(value);
    // The bounds are checked after rounding: 40000 or +infinity gives 32767, and -40000 gives
    // -32768.
    if (r >= std::numeric_limits<qint16>::max()) {
        return std::numeric_limits<qint16>::max();
    }
    if (r <= std::numeric_limits<qint16>::min()) {
        return std::numeric_limits<qint16>::min();
    }
    return static_cast<qint16>(r);
}

qint16 wholeNumber16(const QString& text) {
    return toInt16(leadingNumber(text));
}

qint32 wholeNumber32(const QString& text) {
    return toInt32(leadingNumber(text));
}

qint32 toInt32(double value) {
    const double r = roundHalfEven(value);
    if (r >= std::numeric_limits<qint32>::max()) {
        return std::numeric_limits<qint32>::max();
    }
    if (r <= std::numeric_limits<qint32>::min()) {
        return std::numeric_limits<qint32>::min();
    }
    return static_cast<qint32>(r);
}

QString plainForm(double value) {
    // Minus zero compares equal to 0, so it prints as "0" with no sign; any other value gets up to
    // 15 significant digits.
    if (value == 0) {
        return QStringLiteral("0");
    }
    return QString::number(value, 'g', 15);
}

QString signBlankForm(double value) {
    // The sign is taken off first, so only a leading "0." of the magnitude loses its zero: -0.5
    // gives "-.5", and 0 gives " 0".
    QString digits = plainForm(std::fabs(value));
    if (digits.startsWith(QLatin1String("0."))) {
        digits.remove(0, 1);
    }
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

int switchValue(const QString& entry) {
    if (entry.isEmpty()) {
        return 0;
    }
    const QChar c = entry.at(0);
    // Only ASCII 0 to 9 count, so "12" gives 1 and " 1" gives 0.
    return (c >= u'0' && c <= u'9') ? c.digitValue() : 0;
}

double levelMultiplier(double level) {
    // For example, 2 gives 10 and 2.1 gives 1000.
    if (level <= 1) {
        return 1;
    }
    return level <= 2 ? 10 : 1000;
}

}  // namespace model
