#include "text_file.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace files {

namespace {

constexpr char kReplacement = '?';
constexpr char32_t kSubstituteChar = 0x1A;

}  // namespace

// The encoder marks a character without a code by the substitute byte 0x1A.
// The code page gives every code point exactly one byte, so the text and the
// bytes can be walked side by side to tell a real U+001A from a missing code.
QByteArray toWindows1251Replacing(const QString& text) {
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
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

bool writeAll(QIODevice& device, const QByteArray& bytes) {
    return device.write(bytes) == bytes.size();
}

bool saveFile(const QString& fileName, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Without a commit the file beside is discarded and the old file stays.
    return write(file) && file.commit();
}

}  // namespace files
