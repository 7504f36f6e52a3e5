// SPDX-License-Identifier: GPL-3.0-or-later
#include "task_times.h"

#include "numbers.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace setup {

namespace {

// 32767, the largest seconds value the file's 16-bit field holds.
constexpr int kMostStored = std::numeric_limits<qint16>::max();

}  // namespace

int levelMultiplier(int level) {
    return static_cast<int>(model::levelMultiplier(level));
}

int longestSeconds(int level) {
    // For a level whose multiplier is 10 this gives 327670 seconds.
    return kMostStored * levelMultiplier(level);
}

StoredTime storedTime(int typedSeconds, int level) {
    const int multiplier = levelMultiplier(level);
    // Example with multiplier 10: 455 typed seconds gives 45.5, which rounds to 46 steps; the real
    // time is then 460 and rounded is true.
    const long long steps = std::llround(static_cast<double>(typedSeconds) / multiplier);
    // Negative input, or more steps than 32767, gives fits = false with everything zero.
    if (typedSeconds < 0 || steps > kMostStored) {
        return {0, 0, false, false};
    }
    const int real = static_cast<int>(steps) * multiplier;
    return {static_cast<qint16>(steps), real, real != typedSeconds, true};
}

std::optional<int> parseDuration(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,7})(?::([0-5]\\d))?\\s*(?:мин\\.?)?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // An absent seconds group gives 0: "7" gives 420, "7:30" gives 450 and "0:45" gives 45. "7:5"
    // and "7:60" do not match.
    return match.captured(1).toInt() * 60 + match.captured(2).toInt();
}

}  // namespace setup
