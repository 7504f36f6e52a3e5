// SPDX-License-Identifier: GPL-3.0-or-later
#include "decrypt.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace tasks {

namespace {

// Windows-1251 both ways. The one code the page leaves undefined (0x98)
// stands for the character of the same number, so it survives a round trip.
class CodePage {
  public:
    CodePage() {
        QStringDecoder decode("windows-1251");
        for (int code = 0; code < 256; ++code) {
            const QString c = decode(QByteArray(1, static_cast<char>(code)));
            const bool defined = c.size() == 1 && c.at(0) != QChar::ReplacementCharacter;
            m_chars[static_cast<size_t>(code)] = defined ? c.at(0) : QChar(code);
            m_codes.insert(m_chars[static_cast<size_t>(code)].unicode(), code);
        }
    }

    QChar charOf(int code) const { return m_chars[static_cast<size_t>(code)]; }
    // -1 for a character the page cannot carry.
    int codeOf(QChar c) const { return m_codes.value(c.unicode(), -1); }

  private:
    std::array<QChar, 256> m_chars{};
    QHash<char16_t, int> m_codes;
};

const CodePage& codePage() {
    static const CodePage page;
    return page;
}

// XOR of every character with the line's key stream.
QString applyKeys(const std::vector<int>& codes) {
    QString result;
    result.reserve(static_cast<qsizetype>(codes.size()));
    int k = 0;
    for (const int code : codes) {
        k = (k + 1) % kKeyPeriod;
        result.append(codePage().charOf(code ^ (kKeyBase + k)));
    }
    return result;
}

}  // namespace

QString Fn_Decrypt(const QString& text, int scrambledSwitch) {
    if (scrambledSwitch < 1 || text.isEmpty()) {
        return text;
    }
    std::vector<int> codes;
    codes.reserve(static_cast<size_t>(text.size()));
    for (qsizetype i = text.size() - 1; i >= 1; --i) {
        const int code = codePage().codeOf(text.at(i));
        codes.push_back(code < 0 ? '?' : code);
    }
    return applyKeys(codes);
}

std::optional<QString> scrambleLine(const QString& plain) {
    std::vector<int> codes;
    codes.reserve(static_cast<size_t>(plain.size()));
    for (const QChar c : plain) {
        const int code = codePage().codeOf(c);
        if (code < 0) {
            return std::nullopt;
        }
        codes.push_back(code);
    }
    QString keyed = applyKeys(codes);
    std::reverse(keyed.begin(), keyed.end());
    return kScrambleFiller + keyed;
}

}  // namespace tasks
