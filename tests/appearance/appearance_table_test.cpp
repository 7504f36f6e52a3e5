// SPDX-License-Identifier: GPL-3.0-or-later
#include "appearance_table.h"
#include "qt_print.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Each text is read as entry 1 of a two-entry list. A system-colour reference comes back as the
// same negative number, and text beyond the 32-bit range reads as 2147483647. The last check goes
// the other way, writing a reference as text.
TEST(AppearanceTable, ColourTextReadsBackAsTheSameSignedValue) {
    const struct {
        QString text;
        controls::Color value;
    } cases[] = {
        {QStringLiteral("-2147483640"), controls::systemColor(8)},
        {QStringLiteral("32768"), 32768},
        {QStringLiteral("16777215"), 16777215},
        {QStringLiteral(""), 0},
        {QStringLiteral("99999999999"), 2147483647},
    };
    for (const auto& c : cases) {
        const model::List table({QStringLiteral("x"), c.text});
        EXPECT_EQ(appearance::colourAt(table, 1), c.value) << c.text.toStdString();
    }
    EXPECT_EQ(appearance::colourText(controls::systemColor(8)), QStringLiteral("-2147483640"));
}

// fontSizeText rounds to four decimals and drops trailing zeros, using the default locale's
// separator. fontSizeAt then reads entry 2 back as that locale parses it.
TEST(AppearanceTable, FontSizeKeepsUpToFourDecimalsInTheUsersFormatAndReadsBack) {
    const struct {
        QLocale locale;
        double size;
        QString text;
    } cases[] = {
        {QLocale::c(), 12, QStringLiteral("12")},
        {QLocale::c(), 9.75, QStringLiteral("9.75")},
        {QLocale::c(), 10.123456, QStringLiteral("10.1235")},
        {QLocale(QLocale::Bulgarian), 9.75, QStringLiteral("9,75")},
        {QLocale(QLocale::Bulgarian), 100, QStringLiteral("100")},
    };
    for (const auto& c : cases) {
        // This changes the process-wide default locale, so the test puts it back to C at the end.
        QLocale::setDefault(c.locale);
        const QString text = appearance::fontSizeText(c.size);
        EXPECT_EQ(text, c.text);
        const model::List table({QStringLiteral("x"), QStringLiteral("face"), text});
        EXPECT_DOUBLE_EQ(appearance::fontSizeAt(table), QLocale().toDouble(text));
    }
    // A point written by hand still reads as a fraction under a decimal comma.
    const model::List pointed(
        {QStringLiteral("x"), QStringLiteral("face"), QStringLiteral("9.75")});
    // The Bulgarian locale from the last case is still the default here.
    EXPECT_DOUBLE_EQ(appearance::fontSizeAt(pointed), 9.75);
    QLocale::setDefault(QLocale::c());
}

}  // namespace
