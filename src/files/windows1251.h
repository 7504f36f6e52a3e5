// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace files {

// Text at the system's boundary is 8-bit Windows-1251. Every byte decodes to
// one character (a byte the code page leaves undefined gives U+FFFD).
QString fromWindows1251(QByteArrayView bytes);

// Nothing when a character has no Windows-1251 code.
std::optional<QByteArray> toWindows1251(const QString& text);

// ѝ and Ѝ are written as и and И, every other character that has no code
// as "?".
QByteArray toWindows1251Replacing(const QString& text);

}  // namespace files
