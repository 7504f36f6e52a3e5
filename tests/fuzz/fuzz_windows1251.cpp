// SPDX-License-Identifier: GPL-3.0-or-later
// Any text a student can type goes through the Windows-1251 writer: no
// crash, one byte per character, the encodable characters kept exactly and
// every other one written as "?" (ѝ and Ѝ as и and И).
#include "fuzz_require.h"
#include "windows1251.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray bytes = files::toWindows1251Replacing(text);
    const QList<uint> codePoints = text.toUcs4();
    qsizetype dropped = 0;  // combining accents taken off и and И
    for (qsizetype i = 1; i < codePoints.size(); ++i) {
        const bool accentOnI =
            codePoints[i] == 0x0300 && (codePoints[i - 1] == 0x0438 || codePoints[i - 1] == 0x0418);
        dropped += accentOnI ? 1 : 0;
    }
    require(bytes.size() == codePoints.size() - dropped);
    // Every byte decodes to a character the code page has.
    const QString back = files::fromWindows1251(bytes);
    require(back.size() == bytes.size());
    if (const std::optional<QByteArray> exact = files::toWindows1251(text)) {
        require(*exact == bytes);
        require(back == text);
    }
    return 0;
}
