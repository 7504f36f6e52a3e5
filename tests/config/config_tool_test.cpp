// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_fixture.h"

#include "config_reader.h"
#include "content_loader.h"
#include "lesson_settings.h"
#include "settings_text.h"

#include "file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

// Tests the config tool's write, show, check, scramble, help and usage paths against the shipped
// settings, the documented 600-byte layout and the lesson's own reader. Each test writes its
// inputs into ToolFixture's temporary folder and runs the tool through run, which clears the
// captured output first. It then inspects the exit code, the printed text and the bytes left on
// disk. The last test calls the conversion functions directly, without the command line, to check
// that settings survive a trip through bytes and through text.
const QString kConfigDir = QStringLiteral(LESSON_CONFIG_DIR);

// A missing or unreadable file reads as empty bytes, which then simply fails the comparison.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using ConfigTool = ToolFixture;

TEST_F(ConfigTool, WriteShowWriteGivesTheSameBytes) {
    // Both shipped settings files must survive write, show, write unchanged: the text that show
    // prints, written again, gives the first file byte for byte.
    for (const QString& name : {QStringLiteral("classroom.toml"), QStringLiteral("exam.toml")}) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(run({"write", kConfigDir + "/" + name, path("KRAG4.DLM")}), config_tool::kDone)
            << output.err.toStdString();
        // Warnings only, such as counted tasks without content.
        for (const QString& line : output.err.split(u'\n', Qt::SkipEmptyParts)) {
            EXPECT_TRUE(line.startsWith(QStringLiteral("Внимание: "))) << line.toStdString();
        }
        const QByteArray first = readAll(path("KRAG4.DLM"));
        ASSERT_EQ(first.size(), 600);

        ASSERT_EQ(run({"show", path("KRAG4.DLM")}), config_tool::kDone);
        // The shown text becomes the next input, so show must print everything write needs.
        write("shown.toml", output.out.toUtf8());
        ASSERT_EQ(run({"write", path("shown.toml"), path("again.DLM")}), config_tool::kDone);
        EXPECT_EQ(readAll(path("again.DLM")), first);
    }
}

// The tool is held to the documented layout, not only to the reader.
// A file-size limit (or a full disk) fails the write at its first byte or
// part-way: the tool says so with the cause, exits refused and leaves the
// earlier file as it was, for each file it writes.
TEST_F(ConfigTool, AFileSizeLimitIsReportedAndTheEarlierFileStays) {
    // A small, valid task list used as input for the scramble command.
    write("list.json", QByteArray("[\"int f(int n)\", \"{ return n ? n * f(n - 1) : 1; }\"]"));
    const QStringList commands[] = {
        {"write", kConfigDir + "/classroom.toml", path("KRAG4.DLM")},
        {"scramble", path("list.json"), path("scrambled.json")},
    };
    const QByteArray earlier = "the earlier file";
    for (const QStringList& command : commands) {
        // A limit of 0 stops the write at its first byte, while 40 lets part of the file through
        // before it fails.
        for (const rlim_t limit : {rlim_t{0}, rlim_t{40}}) {
            // The target is reset to the earlier contents before each run, so every limit starts
            // from the same file.
            write(QFileInfo(command[2]).fileName(), earlier);
            const std::optional<int> code = exitCodeInChild(
                [&] {
                    // The lambda folds the verdict into one number. It gives 1 only when the tool
                    // refused, printed exactly the two-line message naming the target, and printed
                    // no "Записан" line.
                    const int status = run(command);
                    const bool told =
                        output.err == command[2] + QStringLiteral(
                                                       ": не може да се запише.\n"
                                                       "Файлът надхвърля разрешения размер.\n") &&
                        !output.out.contains(QStringLiteral("Записан"));
                    return status == config_tool::kRefused && told ? 1 : 0;
                },
                limit);
            EXPECT_EQ(code, std::optional<int>(1)) << command.join(' ').toStdString() << limit;
            // After the failure the target must still hold the earlier bytes, not an emptied or
            // partly written file.
            EXPECT_EQ(readAll(command[2]), earlier) << command.join(' ').toStdString() << limit;
        }
    }
}

TEST_F(ConfigTool, ClassroomFileHasTheDocumentedLayout) {
    ASSERT_EQ(run({"write", kConfigDir + "/classroom.toml", path("KRAG4.DLM")}),
              config_tool::kDone);
    const QByteArray f = readAll(path("KRAG4.DLM"));
    ASSERT_EQ(f.size(), 600);
    // Little-endian 16-bit read, with the byte at `at` as the low half. For example, bytes 0x78
    // 0x00 give 120, the hint time checked at 200.
    const auto u16 = [&](int at) {
        return static_cast<quint8>(f[at]) | static_cast<quint8>(f[at + 1]) << 8;
    };
    // Two 16-bit halves, low half first. The date at 380 is read as u16(380) | u16(382) << 16.
    const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    // Switch k sits at 2 × (k − 1), so switch 31 is at 60. Per-task values use the same 2-byte
    // step from 100, 200 and 300.
    EXPECT_EQ(u16(0), 1);            // switch 1 on
    EXPECT_EQ(u16(2), 0);            // switch 2 unused
    EXPECT_EQ(u16(60), 0);           // switch 31 off
    EXPECT_EQ(u32(80), 15);          // tasks
    EXPECT_EQ(u16(100 + 2 * 3), 3);  // level of task 4
    EXPECT_EQ(u32(180), 3);          // tasks listed at first
    EXPECT_EQ(u16(200), 120);        // hint time of task 1
    EXPECT_EQ(u32(280), 96);         // version
    EXPECT_EQ(u16(300 + 2), 480);    // countdown of task 2
    EXPECT_EQ(u32(380), 20091028);   // date
    // Offset 384 holds 5, and the five bytes from 385 are compared exactly as stored.
    EXPECT_EQ(static_cast<int>(f[384]), 5);
    EXPECT_EQ(f.mid(385, 5), QByteArray("\x17\x0f\x1f\x18\x54", 5));
    EXPECT_EQ(u16(400), 10);  // reading rate of point 1
    // Bytes 500 to 599 must all be zero.
    EXPECT_EQ(f.mid(500), QByteArray(100, '\0'));
}

TEST_F(ConfigTool, ShippedSetupsOpenTheirFeatures) {
    ASSERT_EQ(run({"write", kConfigDir + "/exam.toml", path("KRAG4.DLM")}), config_tool::kDone);
    model::Tables t;
    model::ContentLoader().load(t);
    // The lesson's own reader, with its content tables loaded, must accept the file before any
    // switch is read back.
    ASSERT_EQ(files::readConfigFile(path("KRAG4.DLM"), t).verdict, files::ConfigVerdict::Accepted);
    // Each switch is read back through the lesson's own lookup rather than the tool's: these must
    // be 0 and the next list must be 1.
    for (int k : {4, 5, 6, 7, 9, 10, 13, 19, 20, 21, 22, 23, 31}) {
        EXPECT_EQ(model::switchFromOtgowori(t, k), 0) << k;
    }
    for (int k : {1, 3, 8, 11, 12, 15, 16, 24, 26, 28}) {
        EXPECT_EQ(model::switchFromOtgowori(t, k), 1) << k;
    }
    EXPECT_EQ(t.ofDulem_n.List_Un(1).count(), 5);
}

TEST_F(ConfigTool, BadSettingsNameTheLineAndWriteNothing) {
    const QString good = QString::fromUtf8(readAll(kConfigDir + "/classroom.toml"));
    ASSERT_FALSE(good.isEmpty());
    // The line of the first occurrence of `at` in the broken text.
    const auto lineOf = [](const QString& text, const QString& at) {
        // Counts the line breaks before the first occurrence and adds one. A match starting on the
        // third line has two breaks before it and gives 3.
        return text.left(text.indexOf(at)).count(u'\n') + 1;
    };
    const struct {
        const char* name;
        QString from;
        QString to;
        QString message;
        QString at;  // where the fault is reported; the replacement when empty
    } cases[] = {
        {"syntax", "version = 96", "version = = 96", "неправилен запис", ""},
        {"unknown key", "date = 20091028", "date = 20091028\ncolour = 1", "непознат ключ „colour“",
         "colour"},
        {"level above 4", "{ level = 3, hint = 0,", "{ level = 5, hint = 0,", "level на задача 4",
         ""},
        {"negative hint", "hint = 120,", "hint = -120,", "hint на задача 1", ""},
        {"switch not 0 or 1", "12 = 1", "12 = 2", "ключ 12", ""},
        {"missing switch", "12 = 1", "", "липсва ключ 12", ""},
        {"listed above count", "listed = 3", "listed = 21", "„listed“", ""},
        {"count above the tasks described", "count = 15", "count = 16", "описани са 15 задачи",
         "list = ["},
        {"identity too long", "\"KRAG4\"", "\"KRAG4KRAG4KRAG4K\"", "„identity“", ""},
        {"identity outside the code page", "\"KRAG4\"", "\"KRAG4日\"", "„identity“", ""},
        {"rates not a list", "rates = [10, 10, 10]", "rates = 5", "„rates“", ""},
        {"date written as a date", "date = 20091028", "date = 2024-09-15", "20240915", ""},
        {"unclosed string", "\"KRAG4\"", "\"KRAG4", "неправилен запис", ""},
        {"table twice", "[points]", "[tasks]", "вече е зададен", "[tasks]\n# Скорост"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = good;
        // Only the first occurrence of from is replaced. An empty to deletes it, as in the
        // missing-switch case.
        text.replace(text.indexOf(c.from), c.from.size(), c.to);
        // The error is located by the case's at text when one is given, otherwise by the
        // replacement itself.
        const int line = lineOf(text, c.at.isEmpty() ? c.to : c.at);
        write("bad.toml", text.toUtf8());
        EXPECT_EQ(run({"write", path("bad.toml"), path("bad.DLM")}), config_tool::kRefused);
        EXPECT_TRUE(output.err.contains(c.message)) << output.err.toStdString();
        // A deleted line leaves nothing to locate, so only the message and the refusal are checked
        // then.
        if (!c.to.isEmpty()) {
            EXPECT_TRUE(output.err.startsWith(path("bad.toml") + QStringLiteral(":%1:").arg(line)))
                << output.err.toStdString();
        }
        // A refused write leaves no output file at all.
        EXPECT_FALSE(QFile::exists(path("bad.DLM")));
        // The parser's own English stays out of the teacher's messages.
        for (const char* english : {"expected", " saw ", "encountered", "redefine"}) {
            EXPECT_FALSE(output.err.contains(QLatin1String(english))) << output.err.toStdString();
        }
    }
}

TEST_F(ConfigTool, AMissingSectionIsToldAtTheEndOfTheFile) {
    QString text = QString::fromUtf8(readAll(kConfigDir + "/classroom.toml"));
    // Cuts the file right before its [points] header, so that section is missing entirely.
    text.truncate(text.indexOf(QStringLiteral("[points]")));
    write("no-points.toml", text.toUtf8());
    EXPECT_EQ(run({"check", path("no-points.toml")}), config_tool::kRefused);
    // The count of line breaks is the line number expected in the message, one per line when each
    // line ends in a break.
    const int lastLine = static_cast<int>(text.count(u'\n'));
    EXPECT_TRUE(output.err.startsWith(path("no-points.toml") +
                                      QStringLiteral(":%1: липсва раздел [points]").arg(lastLine)))
        << output.err.toStdString();
}

TEST_F(ConfigTool, CheckTellsWhichMessageTheLessonWillShow) {
    ASSERT_EQ(run({"write", kConfigDir + "/classroom.toml", path("KRAG4.DLM")}),
              config_tool::kDone);
    const QByteArray good = readAll(path("KRAG4.DLM"));
    // One byte short of the 600 the layout needs.
    write("short.DLM", good.left(599));
    // Eleven copies make 6600 bytes, cut to 6478.
    write("long.DLM", good.repeated(11).left(6478));
    QByteArray foreign = good;
    // XOR with 0x20 flips one bit of the first identity byte, a near miss that the check must
    // still report as another lesson's file.
    foreign[385] = static_cast<char>(foreign[385] ^ 0x20);  // "kRAG4"
    write("foreign.DLM", foreign);

    const struct {
        QString file;
        int code;
        QString says;
    } cases[] = {
        {"KRAG4.DLM", config_tool::kDone, "приет"},
        {"missing.DLM", config_tool::kRefused, "няма такъв файл (урокът ще покаже съобщение 1)"},
        {"short.DLM", config_tool::kRefused, "съобщение 3: дължината е 599 байта"},
        {"long.DLM", config_tool::kRefused, "съобщение 3: дължината е 6478 байта"},
        {"foreign.DLM", config_tool::kRefused, "съобщение 1: файлът е за урок „kRAG4“"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run({"check", path(c.file)}), c.code) << c.file.toStdString();
        // The expected text may be on either stream, so both are searched.
        EXPECT_TRUE((output.out + output.err).contains(c.says)) << output.err.toStdString();
    }
    // show refuses the same wrong length instead of printing settings from it.
    EXPECT_EQ(run({"show", path("long.DLM")}), config_tool::kRefused);
    EXPECT_TRUE(output.err.contains(QStringLiteral("дължината е 6478 байта")))
        << output.err.toStdString();
}

TEST_F(ConfigTool, UnknownCommandsAndWrongArgumentsShowTheUsage) {
    // Covers no command, an unknown command, too few arguments, a misspelled --force, and --name
    // with no value.
    for (const QStringList& args :
         {QStringList{}, QStringList{"frobnicate"}, QStringList{"write", "only-one"},
          QStringList{"write", "a", "b", "--forse"}, QStringList{"collect", "a", "b", "--name"}}) {
        EXPECT_EQ(run(args), config_tool::kUsage) << args.join(' ').toStdString();
        // Each wrong call prints the usage, recognised here by its write line.
        EXPECT_TRUE(output.err.contains(QStringLiteral("dulem-config write")));
    }
}

TEST_F(ConfigTool, HelpAndVersionGoToStandardOutput) {
    EXPECT_EQ(run({"--help"}), config_tool::kDone);
    EXPECT_EQ(output.err, QString());
    for (const char* command : {"check", "write", "show", "collect"}) {
        EXPECT_TRUE(output.out.contains(QStringLiteral("dulem-config ") + command)) << command;
    }
    // The scramble and switch-guide commands are left out of the help text.
    EXPECT_FALSE(output.out.contains(QStringLiteral("scramble")));
    EXPECT_FALSE(output.out.contains(QStringLiteral("switch-guide")));

    EXPECT_EQ(run({"--version"}), config_tool::kDone);
    EXPECT_TRUE(output.out.startsWith(QStringLiteral("dulem-config 0.")))
        << output.out.toStdString();
}

TEST_F(ConfigTool, WritingWarnsWhenTheLessonWouldNotFindTheFile) {
    ASSERT_EQ(run({"write", kConfigDir + "/classroom.toml", path("krag4.dlm")}),
              config_tool::kDone);
    // The target name is lower case, and the warning names KRAG4.DLM instead.
    EXPECT_TRUE(output.err.contains(QStringLiteral("KRAG4.DLM"))) << output.err.toStdString();
}

TEST(LessonSettings, BytesAndSettingsConvertBothWays) {
    config_tool::LessonSettings s;
    s.identity = QStringLiteral("Урок");
    s.version = 101;
    // Edge values must come back unchanged: a date of -1, a hint of 0, a time of 32767, a rate of
    // 0, and three task entries while taskCount is 2.
    s.date = -1;
    s.switches[0] = s.switches[39] = true;
    s.taskCount = 2;
    s.listedTasks = 1;
    s.tasks = {{2, 10, 600}, {4, 0, 32767}, {1, 1, 1}};
    s.readingRates = {7, 0, 3};
    // Turning the settings into bytes and back must give an equal struct.
    EXPECT_EQ(config_tool::settingsFromConfig(config_tool::configBytes(s)), s);
    // A line break in the identity stays inside the quoted value.
    s.identity = QStringLiteral("Ур\nок");
    const config_tool::ParsedSettings parsed =
        config_tool::parseSettings(config_tool::settingsText(s));
    ASSERT_TRUE(parsed.settings.has_value()) << parsed.error.message.toStdString();
    // Going through the text form and parsing it again must also give an equal struct.
    EXPECT_EQ(*parsed.settings, s);
}

}  // namespace
