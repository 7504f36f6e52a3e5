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
    for (const QChar c : text) {
        if (c == u'\u0300' && (out.endsWith(u'и') || out.endsWith(u'И'))) {
            continue;
        }
        out.append(c == u'ѝ' ? u'и' : c == u'Ѝ' ? u'И' : c);
    }
    return out;
}

}  // namespace

// The encoder marks a character without a code by the substitute byte 0x1A.
// The code page gives every code point exactly one byte, so the text and the
// bytes can be walked side by side to tell a real U+001A from a missing code.
QByteArray toWindows1251Replacing(const QString& original) {
    const QString text = withNearestLetters(original);
    QStringEncoder encoder(kCodePage, QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError()) {
        return bytes;
    }
    qsizetype at = 0;
    for (const char32_t codePoint : text.toUcs4()) {
        if (at >= bytes.size()) {
            break;
        }
        if (bytes[at] == static_cast<char>(kSubstituteChar) && codePoint != kSubstituteChar) {
            bytes[at] = kReplacement;
        }
        ++at;
    }
    return bytes;
}

}  // namespace files
