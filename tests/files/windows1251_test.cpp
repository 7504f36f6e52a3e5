// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows1251.h"

#include "saved_files.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

TEST(Windows1251, DecodesEveryByteToOneCharacter) {
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b) {
        all[b] = static_cast<char>(b);
    }
    EXPECT_EQ(files::fromWindows1251(all).size(), 256);
    EXPECT_EQ(files::fromWindows1251("\xc0\xe1\xa8"), QStringLiteral("АбЁ"));
}

// 0x98, which the code page leaves undefined, stands for U+0098 both ways, so
// a scrambled line or a file that holds it reads back byte for byte.
TEST(Windows1251, TheUndefinedByteSurvivesARoundTrip) {
    EXPECT_EQ(files::fromWindows1251("\x98"), QString(QChar(0x98)));
    EXPECT_EQ(files::toWindows1251(QString(QChar(0x98))), std::optional<QByteArray>("\x98"));
    EXPECT_EQ(files::windows1251Code(QChar(0x98)), std::optional<quint8>(0x98));
    EXPECT_EQ(files::windows1251Code(QChar(0xFFFD)), std::nullopt);
}

TEST(Windows1251Writer, AccentedIBecomesThePlainLetterAndOtherMissingCharactersAQuestionMark) {
    const std::pair<QString, QByteArray> cases[] = {
        {QStringLiteral("ѝ и Ѝ"), cp1251(QStringLiteral("и и И"))},
        {QStringLiteral("и\u0300 И\u0300"), cp1251(QStringLiteral("и И"))},
        {QStringLiteral("a\u0300"), QByteArray("a?")},
        {QStringLiteral("€ ✓ 😀"), QByteArray("\x88 ? ?")},
        {QStringLiteral("\u001a"), QByteArray("\x1a")},
        // A formatting mark without a code is one "?" like any other: nothing shifts.
        {QStringLiteral("a\u202c\u001a✓€"), QByteArray("a?\x1a?\x88")},
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(files::toWindows1251Replacing(text), bytes) << text.toStdString();
    }
}

}  // namespace
