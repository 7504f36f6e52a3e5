// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_fixture.h"

#include "content_loader.h"
#include "line_scrambler.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// Tests the scramble command, which writes a task list in the scrambled form the lesson reads with
// switch 31 on. Each shipped task list is scrambled by the tool, parsed back with the lesson's
// list parser, and descrambled line by line against the plain list. A parameterised suite feeds
// inputs the tool must refuse and checks that an earlier output file keeps its bytes, and a
// missing input must leave no output at all.
const QString kListsDir = QStringLiteral(LESSON_LISTS_DIR);

class ScrambleCommand : public ToolFixture {
  protected:
    // Parses a file in the temporary folder with the lesson's own list parser. An unreadable file
    // gives an empty list, which then fails the size check.
    QStringList readList(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? model::ContentLoader::parseList(file.readAll())
                                              : QStringList();
    }
};

// Every task list of the shipped lesson, scrambled by the tool and read back
// as the lesson reads it with switch 31 on, gives the same lines.
TEST_F(ScrambleCommand, ShippedTaskListsComeBackLineForLine) {
    const QStringList lists =
        QDir(kListsDir).entryList({QStringLiteral("Uslowie_L_*.json")}, QDir::Files);
    // At least 15 list files must be found, so a wrong folder cannot pass with nothing checked.
    ASSERT_GE(lists.size(), 15);
    for (const QString& name : lists) {
        if (name == QStringLiteral("Uslowie_L_0.json")) {
            continue;  // the task index, not task lines
        }
        ASSERT_EQ(run({QStringLiteral("scramble"), QDir(kListsDir).filePath(name), path(name)}),
                  config_tool::kDone)
            << output.err.toStdString();
        QFile plainFile(QDir(kListsDir).filePath(name));
        ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
        const QStringList plain = model::ContentLoader::parseList(plainFile.readAll());
        const QStringList scrambled = readList(name);
        ASSERT_EQ(scrambled.size(), plain.size()) << name.toStdString();
        for (qsizetype i = 0; i < plain.size(); ++i) {
            // Lines are compared in order, so reordered output fails as well.
            EXPECT_EQ(files::descrambleLine(scrambled[i]), plain[i]) << name.toStdString();
        }
    }
}

struct RefusedCase {
    const char* name;
    QByteArray content;
    const char* fault;
};

// Gives each case its name in test output instead of its raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrambleRefusal : public ScrambleCommand,
                        public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ScrambleRefusal, WritesNothingAndSaysWhy) {
    write(QStringLiteral("in.json"), GetParam().content);
    // The earlier output shows whether a refusal left an existing file untouched.
    write(QStringLiteral("out.json"), "previous");
    EXPECT_EQ(run({QStringLiteral("scramble"), path(QStringLiteral("in.json")),
                   path(QStringLiteral("out.json"))}),
              config_tool::kRefused);
    EXPECT_TRUE(output.err.contains(QString::fromUtf8(GetParam().fault)))
        << output.err.toStdString();
    QFile out(path(QStringLiteral("out.json")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), QByteArray("previous"));
}

// Line numbers in the messages count from 0: in ["a", 5] the number is entry 1, and the only entry
// of the last case is entry 0.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ScrambleRefusal,
    ::testing::Values(RefusedCase{"NotJson", "ред без кавички", "не е списък от урока"},
                      RefusedCase{"NotAnArray", R"({"a": "b"})", "не е списък от урока"},
                      RefusedCase{"NumberEntry", R"(["a", 5])", "ред 1 не е текст"},
                      RefusedCase{"OutsideCodePage", R"(["n ≤ 20"])",
                                  "ред 0 съдържа знак извън кодовата таблица"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrambleCommand, MissingInputIsReported) {
    EXPECT_EQ(run({QStringLiteral("scramble"), path(QStringLiteral("няма.json")),
                   path(QStringLiteral("out.json"))}),
              config_tool::kRefused);
    EXPECT_TRUE(output.err.contains(QStringLiteral("не може да се отвори")));
    // A missing input must not even create the output file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out.json"))));
}

}  // namespace
