// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1251.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace files {

namespace {

constexpr const char* kCodePage = "windows-1251";
constexpr char kReplacement = '?';
constexpr char32_t kSubstituteChar = 0x1A;

}  // namespace

QString fromWindows1251(QByteArrayView bytes) {
    QStringDecoder decoder(kCodePage, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// The converter substitutes what it cannot encode, so a text is encodable
// exactly when it survives the round trip.
std::optional<QByteArray> toWindows1251(const QString& text) {
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || fromWindows1251(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

namespace {

// Bulgarian writes an accented и (ѝ, Ѝ) that the code page lacks; the plain
// letter keeps the word readable. The accent may also come as a combining
// grave after the letter.
QString withNearestLetters(const QString& text) {
    QString out;
    out.reserve(text.size());
    QChar previous;
    for (const QChar c : text) {
        if (!(c == u'\u0300' && (previous == u'и' || previous == u'И'))) {
            out.append(c == u'ѝ' ? u'и' : c == u'Ѝ' ? u'И' : c);
        }
        previous = c;
    }
    return out;
}

}  // namespace

// The encoder marks a character without a code by the substitute byte 0x1A,
// and it drops some invisible formatting characters without a mark. A text
// that comes out one byte per character with no error is taken whole;
// otherwise each character is encoded on its own, so a real U+001A is told
// from a missing code and nothing shifts.
QByteArray toWindows1251Replacing(const QString& original) {
    const QString text = withNearestLetters(original);
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError() && bytes.size() == text.size()) {
        return bytes;
    }
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        const QByteArray one = encoder.encode(QString::fromUcs4(&codePoint, 1));
        encoder.resetState();
        const bool coded = one.size() == 1 && (one[0] != static_cast<char>(kSubstituteChar) ||
                                               codePoint == kSubstituteChar);
        out.append(coded ? one[0] : kReplacement);
    }
    return out;
}

}  // namespace files
