// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_scrambler.h"

#include "windows1251.h"

#include <QByteArray>

#include <algorithm>

namespace files {

namespace {

// XOR of every code with the line's key stream.
QByteArray applyKeys(QByteArray codes) {
    // k is incremented before use, so the first code is XORed with kKeyBase + 1 (8), the twelfth
    // with 19 and the thirteenth with kKeyBase (7), after which the cycle starts again.
    int k = 0;
    for (char& code : codes) {
        k = (k + 1) % kKeyPeriod;
        code = static_cast<char>(static_cast<quint8>(code) ^ (kKeyBase + k));
    }
    return codes;
}

}  // namespace

QString descrambleLine(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    QByteArray codes;
    codes.reserve(text.size() - 1);
    // Index 0, the filler, is skipped, and the rest is read from the end, which undoes the
    // reversal in scrambleLine: stored "*cba" gives the codes "abc".
    for (qsizetype i = text.size() - 1; i >= 1; --i) {
        codes.append(static_cast<char>(windows1251Code(text.at(i)).value_or('?')));
    }
    return fromWindows1251(applyKeys(codes));
}

std::optional<QString> scrambleLine(const QString& plain) {
    const std::optional<QByteArray> codes = toWindows1251(plain);
    if (!codes) {
        return std::nullopt;
    }
    QByteArray keyed = applyKeys(*codes);
    // The reversal comes after keying, so the keys follow the plain text's order and not the
    // stored order.
    std::reverse(keyed.begin(), keyed.end());
    return kScrambleFiller + fromWindows1251(keyed);
}

}  // namespace files
