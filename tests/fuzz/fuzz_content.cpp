// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes given to the content parsers read as a list, a text or a picture
// (possibly empty) with the loader's guarantees; nothing crashes or reads
// out of range. The first byte picks the parser.
#include "content_loader.h"
#include "fuzz_require.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1),
                           static_cast<qsizetype>(size - 1));
    switch (data[0] % 3) {
        case 0: {
            const QStringList entries = model::ContentLoader::parseList(bytes);
            require(entries.size() <= bytes.size());
            break;
        }
        case 1: {
            // Every line break is CR LF and none is lost.
            const QString text = model::ContentLoader::parseText(bytes);
            require(text.count(u'\n') == text.count(QStringLiteral("\r\n")));
            require(text.count(u'\n') == QString::fromUtf8(bytes).count(u'\n'));
            break;
        }
        default: {
            const model::Picture picture = model::ContentLoader::pictureFromPng("p", bytes);
            require(picture.isEmpty() || (picture.widthTwips > 0 && picture.heightTwips > 0));
            require(picture.isEmpty() || bytes.size() >= 24);
            break;
        }
    }
    return 0;
}
