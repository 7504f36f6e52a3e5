// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <optional>

namespace files {

// Text at the system's boundary is 8-bit Windows-1251, the code page as Qt's
// converter reads it. Every byte decodes to one character; the one byte the
// page leaves undefined, 0x98, gives U+0098 rather than U+FFFD, so that
// every byte survives a round trip: the scrambler's XOR can produce 0x98,
// and a line or file that holds it must come back byte for byte.
QString fromWindows1251(QByteArrayView bytes);

// Nothing when a character has no Windows-1251 code.
std::optional<QByteArray> toWindows1251(const QString& text);

// ѝ and Ѝ are written as и and И, every other character that has no code
// as "?".
QByteArray toWindows1251Replacing(const QString& text);

// The code of one UTF-16 unit; nothing when the page has none for it.
std::optional<quint8> windows1251Code(QChar c);

}  // namespace files
