// SPDX-License-Identifier: GPL-3.0-or-later
#include "line_scrambler.h"

#include "content_loader.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

using files::descrambleLine;
using files::scrambleLine;

TEST(LineScrambler, DescramblingDropsTheFillerOfShortLines) {
    EXPECT_EQ(descrambleLine(QString()), QString());
    EXPECT_EQ(descrambleLine(QStringLiteral("Щ")), QString());
    EXPECT_EQ(scrambleLine(QString()), QString(files::kScrambleFiller));
}

// Keys 8 and 9 for the first two characters: 'A' ^ 8 = 'I', 'B' ^ 9 = 'K'.
TEST(LineScrambler, DescramblesReversedWithTheKeyStream) {
    EXPECT_EQ(descrambleLine(QStringLiteral("*KI")), QStringLiteral("AB"));
    EXPECT_EQ(scrambleLine(QStringLiteral("AB")), QStringLiteral("*KI"));
}

// Letters А to я stay in their block: the keys only touch the low five bits.
TEST(LineScrambler, ScrambledCyrillicStaysCyrillic) {
    const QString scrambled = *scrambleLine(QStringLiteral("РекурсивнаФункцияЪъЯя"));
    for (qsizetype i = 1; i < scrambled.size(); ++i) {
        const QChar c = scrambled.at(i);
        EXPECT_TRUE(c.unicode() >= 0x400 && c.unicode() < 0x460) << "position " << i;
    }
}

TEST(LineScrambler, LineWithACharacterOutsideTheCodePageIsNotScrambled) {
    EXPECT_EQ(scrambleLine(QStringLiteral("n ≤ 20")), std::nullopt);
}

// Every task line of the shipped lesson (all that the descrambler ever reads)
// survives scrambling and stays one line.
TEST(LineScrambler, ShippedTaskLinesSurviveScrambleAndDescramble) {
    model::Tables tables;
    model::ContentLoader().load(tables);
    QStringList lines;
    for (int n = 1; n < tables.ofDulem_Zad.Uslowie_L.size(); ++n) {
        lines += tables.ofDulem_Zad.Uslowie_L(n).entries();
    }
    ASSERT_GT(lines.size(), 200);
    for (const QString& line : lines) {
        const std::optional<QString> scrambled = scrambleLine(line);
        ASSERT_TRUE(scrambled.has_value()) << line.toStdString();
        EXPECT_FALSE(scrambled->contains(u'\n') || scrambled->contains(u'\r'))
            << line.toStdString();
        EXPECT_EQ(descrambleLine(*scrambled), line);
    }
}

}  // namespace
