// SPDX-License-Identifier: GPL-3.0-or-later
// The switch table is the one source of what each switch means: the guide's
// section and the shipped settings' comments must say what it says.
#include "config_tool.h"
#include "settings_text.h"
#include "switch_guide.h"
#include "switches.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(SwitchTable, TheGuidesSectionIsTheTable) {
    const QString guide = readText(QStringLiteral(LESSON_GUIDE));
    ASSERT_FALSE(guide.isEmpty());
    const std::optional<QString> generated = config_tool::withSwitchGuide(guide);
    ASSERT_TRUE(generated.has_value()) << "the guide lost its switch section markers";
    EXPECT_EQ(guide, *generated)
        << "regenerate it: dulem-config switch-guide docs/ръководство-за-учителя.md";
}

TEST(SwitchTable, ShippedSettingsCarryTheCommentOfTheValueSet) {
    const QRegularExpression switchLine(QStringLiteral("^(\\d+) = ([01]) +# (.*)$"),
                                        QRegularExpression::MultilineOption);
    const QDir dir(QStringLiteral(LESSON_CONFIG_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.toml")})) {
        SCOPED_TRACE(name.toStdString());
        int seen = 0;
        auto it = switchLine.globalMatch(readText(dir.filePath(name)));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            const int k = m.captured(1).toInt();
            ASSERT_GE(k, 1);
            ASSERT_LE(k, model::kSwitchCount);
            // What the switch does at its value, as the tool writes it.
            EXPECT_EQ(m.captured(3), config_tool::switchComment(k, m.captured(2) == u'1'))
                << "switch " << k;
            ++seen;
        }
        EXPECT_EQ(seen, model::kSwitchCount);
    }
}

// Every switch the program reads has a meaning on both sides, and only those.
TEST(SwitchTable, UsedSwitchesSayWhatBothValuesDo) {
    for (const model::SwitchMeaning& s : model::switchTable()) {
        const bool used = s.screen != model::SwitchScreen::None;
        EXPECT_EQ(!s.whenOff.empty(), used) << s.number;
        EXPECT_EQ(!s.label.empty(), used) << s.number;
        EXPECT_EQ(s.name == "unused", !used) << s.number;
    }
}

}  // namespace
