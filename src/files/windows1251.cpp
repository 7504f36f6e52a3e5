#include "windows1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace files {

namespace {

constexpr const char* kCodePage = "windows-1251";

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

}  // namespace files
