// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1251.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>

#include <array>

namespace files {

namespace {

constexpr char kReplacement = '?';

// The page read once from Qt's converter, both ways. A byte the converter
// leaves undefined stands for the character of the same number (Qt 6.4 with
// ICU already decodes 0x98 so; the rule keeps it so under any converter).
class CodePage {
  public:
    // The whole page is decoded in one call: each byte is one character.
    CodePage() {
        QByteArray everyCode(256, Qt::Uninitialized);
        for (int code = 0; code < 256; ++code) {
            everyCode[code] = static_cast<char>(code);
        }
        const QString page =
            QStringDecoder("windows-1251", QStringConverter::Flag::Stateless)(everyCode);
        const bool oneCharEach = page.size() == 256;
        for (int code = 0; code < 256; ++code) {
            const bool defined = oneCharEach && page.at(code) != QChar::ReplacementCharacter;
            m_chars[static_cast<size_t>(code)] = defined ? page.at(code) : QChar(code);
            m_codes.insert(m_chars[static_cast<size_t>(code)].unicode(), static_cast<quint8>(code));
        }
    }

    QChar charOf(quint8 code) const { return m_chars[code]; }
    // Most text is ASCII, which the page keeps as it is.
    std::optional<quint8> codeOf(char16_t c) const {
        if (c < 0x80 && m_chars[c] == QChar(c)) {
            return static_cast<quint8>(c);
        }
        const auto found = m_codes.constFind(c);
        return found == m_codes.cend() ? std::nullopt : std::optional<quint8>(*found);
    }

  private:
    std::array<QChar, 256> m_chars{};
    QHash<char16_t, quint8> m_codes;
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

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

QString fromWindows1251(QByteArrayView bytes) {
    const CodePage& page = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        *out++ = page.charOf(static_cast<quint8>(b));
    }
    return text;
}

std::optional<quint8> windows1251Code(QChar c) {
    return codePage().codeOf(c.unicode());
}

std::optional<QByteArray> toWindows1251(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const std::optional<quint8> code = windows1251Code(c);
        if (!code) {
            return std::nullopt;
        }
        bytes.append(static_cast<char>(*code));
    }
    return bytes;
}

// One byte a code point, so a character outside the first plane is one "?"
// and nothing shifts.
QByteArray toWindows1251Replacing(const QString& original) {
    const QString text = withNearestLetters(original);
    QByteArray out;
    out.reserve(text.size());
    // A lone surrogate comes as U+FFFD, which has no code either.
    for (const char32_t codePoint : text.toUcs4()) {
        const std::optional<quint8> code = codePoint <= 0xFFFF
                                               ? codePage().codeOf(static_cast<char16_t>(codePoint))
                                               : std::nullopt;
        out.append(code ? static_cast<char>(*code) : kReplacement);
    }
    return out;
}

}  // namespace files
