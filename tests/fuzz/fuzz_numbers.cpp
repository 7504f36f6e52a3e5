// SPDX-License-Identifier: GPL-3.0-or-later
// Any text given to the number conversions reads as a number with the
// documented properties: no crash, no undefined cast, saturation instead of
// wrap-around, and the printed forms read back as the value they print.
#include "fuzz_require.h"
#include "numbers.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

bool closeTo(double a, double b) {
    return std::fabs(a - b) <= 1e-13 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
}

void checkForms(double value) {
    const QString plain = model::plainForm(value);
    const QString blank = model::signBlankForm(value);
    require(!plain.isEmpty() && !blank.isEmpty());
    require(blank.startsWith(value < 0 ? u'-' : u' '));
    if (std::isfinite(value) && !plain.contains(u'e')) {
        require(closeTo(model::leadingNumber(plain), value));
        require(closeTo(model::leadingNumber(blank), value));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const double value = model::leadingNumber(text);
    require(!std::isnan(value));
    require(model::leadingNumber(QStringLiteral(" \t") + text) == value);

    const qint16 whole = model::wholeNumber16(text);
    require(whole == model::toInt16(value));
    require(std::fabs(whole - value) <= 0.5 || whole == std::numeric_limits<qint16>::max() ||
            whole == std::numeric_limits<qint16>::min());
    const qint32 wide = model::toInt32(value);
    require(std::fabs(wide - value) <= 0.5 || wide == std::numeric_limits<qint32>::max() ||
            wide == std::numeric_limits<qint32>::min());

    const int flag = model::switchValue(text);
    require(flag >= 0 && flag <= 9);

    checkForms(value);
    // The raw bytes as a double too: infinities, NaN and subnormals.
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        const double rounded = model::roundHalfEven(raw);
        require(!std::isnan(rounded));
        require(std::isinf(raw) || std::isnan(raw) || std::fabs(rounded - raw) <= 0.5);
        model::toInt16(raw);
        model::toInt32(raw);
        if (!std::isnan(raw)) {
            checkForms(raw);
        }
    }
    return 0;
}
