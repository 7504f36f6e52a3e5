// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

struct LeadingCase {
    const char* text;
    double value;
};

// Leading spaces or tabs are skipped, then an optional sign, digits and one point are read.
// "1.2.3" stops at the second point and "2009/10/28" at the slash. A lone sign or point, or no
// digits, gives 0.
TEST(LeadingNumber, ReadsTheLongestNumericPrefix) {
    const LeadingCase cases[] = {
        {"96", 96},   {"  12abc", 12}, {"-13", -13},    {"0.96", 0.96},
        {".5x", 0.5}, {"1.2.3", 1.2},  {"", 0},         {"abc", 0},
        {"-", 0},     {" .", 0},       {"1 - няма", 1}, {"0  - ", 0},
        {"+7", 7},    {"3000", 3000},  {"\t42", 42},    {"2009/10/28", 2009},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(model::leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

// Halves go to the even neighbour: 0.5 → 0, 1.5 → 2, 2.5 → 2 and -2.5 → -2. Results are clamped to
// -32768..32767, so 32767.5, which would round to 32768, becomes 32767.
TEST(WholeNumber, RoundsHalvesToEvenAndSaturates) {
    const std::pair<double, int> cases[] = {
        {0.5, 0},       {1.5, 2},         {2.5, 2},       {-2.5, -2},
        {2.4999, 2},    {2.6, 3},         {32767, 32767}, {32767.5, 32767},
        {40000, 32767}, {-40000, -32768}, {1e300, 32767}, {-32768, -32768},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(model::toInt16(value), expected) << value;
    }
    // NaN converts to 0 rather than to either bound.
    EXPECT_EQ(model::toInt16(std::nan("")), 0);
    // "122.5" reads as 122.5 and rounds to 122, the even neighbour.
    EXPECT_EQ(model::wholeNumber16(QStringLiteral("122.5")), 122);
}

// signBlankForm puts a space before non-negative values and drops a lone leading zero before the
// point: 0.96 → " .96" and -0.5 → "-.5". Zero itself stays " 0".
TEST(NumberForms, PlainAndSignBlank) {
    const struct {
        double value;
        const char* plain;
        const char* signBlank;
    } cases[] = {
        {96, "96", " 96"},       {0.96, "0.96", " .96"},
        {-3, "-3", "-3"},        {122.25, "122.25", " 122.25"},
        {0, "0", " 0"},          {-0.5, "-0.5", "-.5"},
        {2009, "2009", " 2009"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(model::plainForm(c.value), QString::fromUtf8(c.plain)) << c.value;
        EXPECT_EQ(model::signBlankForm(c.value), QString::fromUtf8(c.signBlank)) << c.value;
    }
}

// Only a leading digit counts, so " 1" and "-1" give 0, "7x" gives 7, and an empty string gives 0.
TEST(SwitchValue, OnlyTheFirstCharacterCounts) {
    const std::pair<const char*, int> cases[] = {
        {"1 - няма", 1}, {"0  - ", 0}, {"", 0}, {"1", 1}, {" 1", 0}, {"-1", 0}, {"7x", 7},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(model::switchValue(QString::fromUtf8(text)), expected) << text;
    }
}

}  // namespace
