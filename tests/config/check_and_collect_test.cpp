// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_fixture.h"

#include "config_check.h"
#include "settings_text.h"
#include "switches.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <functional>

#include "qt_print.h"

namespace {

// Runs the config tool's check, write, show and collect commands as their command lines would, on
// files in a temporary folder, and judges each run by its exit code, its printed text and what it
// left on disk. CheckAndWrite::settings copies the shipped classroom settings, with one text
// swapped, into s.toml. Each run clears the captured output first, so every assertion after it
// reads only that command's output. The Collect fixture fills a lesson folder and an empty stick
// folder before each test, and collected lists what a run copied under one computer's name.
const QString kConfigDir = QStringLiteral(LESSON_CONFIG_DIR);

// Returns an empty string when the file cannot be opened, so a missing shipped file shows up as
// failing text checks rather than as an error here.
QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class CheckAndWrite : public ToolFixture {
  protected:
    // The classroom settings with one text replaced.
    QString settings(const QString& from = {}, const QString& to = {}) {
        QString text = readText(kConfigDir + "/classroom.toml");
        // An empty from leaves the shipped text as it is, which is how settings() with no
        // arguments gives the unchanged lesson.
        if (!from.isEmpty()) {
            // QString::replace swaps every occurrence of from, not only the first.
            text.replace(from, to);
        }
        // Each call overwrites s.toml, so a path returned by an earlier call now points at the
        // latest text.
        write("s.toml", text.toUtf8());
        return path("s.toml");
    }
};

TEST_F(CheckAndWrite, CheckReadsSettingsAndConfigFilesAlike) {
    ASSERT_EQ(run({"check", settings()}), config_tool::kDone) << output.err.toStdString();
    // Everything after the first output line. The check of the written binary file at the end must
    // print this same slice, so the text settings and the .DLM describe one lesson.
    const QString fromSettings = output.out.section(u'\n', 1);
    // The later lines follow from the same numbers. Task 12 takes 54 × 10 = 540 s, shown as 9:00.
    // The total adds the plan's 18:18 to 4 + 8 + 5 = 17 minutes of listed tasks, giving 35:18.
    // Point 1 is 2405 × 0.10 s = 240.5 s plus 2 s, which is 242.5 s, shown as 4:03.
    EXPECT_TRUE(fromSettings.contains(QStringLiteral("Урок „KRAG4“, версия .96 от 20091028.")));
    // Task 12: level 2, 54 s and a hint after 24 s, both times 10.
    EXPECT_TRUE(fromSettings.contains(
        QStringLiteral("задача 12: ниво 2, 9:00 мин за решаване, подсказка след 4:00 мин")))
        << fromSettings.toStdString();
    // Task 14: level 4, 1 s and the hint at once; times 1000.
    EXPECT_TRUE(fromSettings.contains(
        QStringLiteral("задача 14: ниво 4, 16:40 мин за решаване, подсказка след 0:00 мин")))
        << fromSettings.toStdString();
    // The plan (18:18) and tasks 1-3 (4 + 8 + 5 мин), as the title counts them.
    EXPECT_TRUE(fromSettings.contains(
        QStringLiteral("Общо: 35:18 мин (план 18:18 мин, задачи в списъка 17:00 мин).")))
        << fromSettings.toStdString();
    // Point 1: 2405 characters at 10 hundredths a character, plus 2 s.
    EXPECT_TRUE(fromSettings.contains(QStringLiteral("1. Определение: 4:03 мин")))
        << fromSettings.toStdString();

    // Turns the same settings into the binary lesson file, then checks that file instead of the
    // text.
    ASSERT_EQ(run({"write", path("s.toml"), path("KRAG4.DLM")}), config_tool::kDone);
    ASSERT_EQ(run({"check", path("KRAG4.DLM")}), config_tool::kDone);
    EXPECT_EQ(output.out.section(u'\n', 1), fromSettings);
}

TEST_F(CheckAndWrite, SummaryTellsWhatIsClosedAndWhatIsOpen) {
    ASSERT_EQ(run({"check", kConfigDir + "/exam.toml"}), config_tool::kDone);
    const QString out = output.out;
    const QString tasksScreen = out.mid(out.indexOf(QStringLiteral("Екран „задачи и речник“")));
    // The line at index 2 counted from the heading, the second line below it, must start with the
    // list of what this screen has switched off.
    const QString closed = tasksScreen.section(u'\n', 2, 2);
    EXPECT_TRUE(closed.startsWith(QStringLiteral("  изключено: "))) << closed.toStdString();
    EXPECT_TRUE(closed.contains(QStringLiteral("речник"))) << closed.toStdString();
    EXPECT_TRUE(closed.contains(QStringLiteral("решение на автора"))) << closed.toStdString();
    // Without timed hints no hint time is promised.
    ASSERT_EQ(run({"check", settings(QStringLiteral("\n5 = 1"), QStringLiteral("\n5 = 0"))}),
              config_tool::kDone);
    // Switch 5 was set from 1 to 0 in the classroom settings; after that no line may mention a
    // hint time.
    EXPECT_FALSE(output.out.contains(QStringLiteral("подсказка след")));
}

TEST_F(CheckAndWrite, WarningsForWhatTheLessonTakesButWorksAgainstTheTeacher) {
    // A file without warnings: the shipped lesson has 15 tasks with content.
    const config_tool::ParsedSettings parsed =
        config_tool::parseSettings(readText(kConfigDir + "/classroom.toml"));
    // The shipped settings must parse, or base would be built from nothing.
    ASSERT_TRUE(parsed.settings.has_value());
    config_tool::LessonSettings base = *parsed.settings;
    // Every task 5 minutes with its hint after 1: nothing to warn about.
    base.tasks.assign(17, {1, 60, 300});
    // There are seventeen task entries but only 15 are counted and listed. The "tasks without
    // content" case raises the count to 17, which must then warn about tasks 16 and 17.
    base.taskCount = base.listedTasks = 15;
    // Each case starts from its own copy of base and changes one thing, so a warning can be traced
    // to that single edit.
    const auto with = [&base](const std::function<void(config_tool::LessonSettings&)>& edit) {
        config_tool::LessonSettings s = base;
        edit(s);
        return s;
    };
    using S = config_tool::LessonSettings;
    const struct {
        const char* name;
        config_tool::LessonSettings settings;
        QString warning;
    } cases[] = {
        {"none", base, ""},
        {"scrambled switch on a plain lesson",
         with([](S& s) { s.switches[model::kScrambledSwitch - 1] = true; }), "ключ 31 е включен"},
        {"tasks without content", with([](S& s) { s.taskCount = 17; }),
         "задачи 16, 17 са преброени"},
        {"no time", with([](S& s) {
             // Entries read as {level, hint seconds, solving seconds}, as base's {1, 60, 300}
             // shows. Task 2 gets neither time, and the expected warning is about its solving
             // time.
             s.tasks[1] = {1, 0, 0};
         }),
         "задача 2: времето за решаване е 0"},
        {"a hint at once", with([](S& s) { s.tasks[2].hintSeconds = 0; }),
         "задача 3: подсказката е след 0 секунди, т.е. показва се веднага"},
        {"a hint after the end", with([](S& s) {
             // Hint and solving time are both 30 s, so the hint falls exactly when time is up;
             // equal already counts as too late.
             s.tasks[3] = {2, 30, 30};
         }),
         "задача 4: подсказката идва, когато времето за решаване вече е свършило"},
        {"a rate of 0", with([](S& s) { s.readingRates.at(0) = 0; }),
         "точка 1 от плана: скоростта на четене е 0"},
        {"a plan point of days", with([](S& s) { s.readingRates.at(0) = 32767; }),
         "планът и задачите траят общо"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings go through settingsText, so each case also exercises writing the struct as
        // text before the tool parses it again.
        write("w.toml", config_tool::settingsText(c.settings).toUtf8());
        // Check and write must give the same warning, and in all these cases both still finish as
        // done: a warning does not refuse.
        for (const QStringList& args :
             {QStringList{"check", path("w.toml")}, {"write", path("w.toml"), path("KRAG4.DLM")}}) {
            EXPECT_EQ(run(args), config_tool::kDone);
            // An empty expected warning means no warning line may appear at all.
            if (c.warning.isEmpty()) {
                EXPECT_FALSE(output.err.contains(QStringLiteral("Внимание")))
                    << output.err.toStdString();
            } else {
                EXPECT_TRUE(output.err.contains(c.warning)) << output.err.toStdString();
            }
        }
    }
}

TEST_F(CheckAndWrite, AnIdentityTheLessonRefusesIsWrittenOnlyByForce) {
    // Only the letter case of the identity changes, and the check already treats that as another
    // lesson's file.
    const QString file = settings(QStringLiteral("\"KRAG4\""), QStringLiteral("\"krag4\""));
    EXPECT_EQ(run({"check", file}), config_tool::kRefused);
    EXPECT_TRUE(output.err.contains(QStringLiteral("съобщение 1: файлът е за урок „krag4“")))
        << output.err.toStdString();

    // Without --force the write is refused, the message names the flag, and no file appears.
    EXPECT_EQ(run({"write", file, path("KRAG4.DLM")}), config_tool::kRefused);
    EXPECT_TRUE(output.err.contains(QStringLiteral("--force"))) << output.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("KRAG4.DLM")));

    // With --force the file is written at the full 600 bytes, yet the tool still warns that the
    // lesson will refuse it.
    EXPECT_EQ(run({"write", file, path("KRAG4.DLM"), "--force"}), config_tool::kDone);
    EXPECT_TRUE(output.err.contains(QStringLiteral("урокът ще откаже")))
        << output.err.toStdString();
    EXPECT_EQ(QFileInfo(path("KRAG4.DLM")).size(), 600);
}

TEST_F(CheckAndWrite, WriteCreatesTheLessonFolder) {
    // Two missing folders, one with a Cyrillic name, lie between the temporary folder and the
    // target, and write must create both.
    const QString target = path("home/Дулем/KRAG4.DLM");
    ASSERT_EQ(run({"write", settings(), target}), config_tool::kDone) << output.err.toStdString();
    EXPECT_EQ(QFileInfo(target).size(), 600);
    // Reading the new file back with show shows that it was written in a form the tool accepts.
    EXPECT_EQ(run({"show", target}), config_tool::kDone);

    // A plain file stands where a folder is needed, so the write under it is refused.
    write("plain-file", "x");
    EXPECT_EQ(run({"write", settings(), path("plain-file/KRAG4.DLM")}), config_tool::kRefused);
    EXPECT_TRUE(output.err.contains(QStringLiteral("не е папка"))) << output.err.toStdString();
}

// Special files are refused at once instead of waiting for a writer.
// A protected or linked file is not replaced behind the owner's back: the
// tool says what it is and leaves it, and a link's target, as they were.
TEST_F(CheckAndWrite, AReadOnlyOrLinkedFileIsNotReplaced) {
    write("protected.DLM", "kept");
    // Only read permissions are left, so the file cannot be written in place.
    QFile::setPermissions(path("protected.DLM"), QFile::ReadOwner | QFile::ReadGroup);
    write("target.DLM", "kept");
    // linked.DLM is a symbolic link to target.DLM, so a write through it would change target.DLM.
    ASSERT_TRUE(QFile::link(path("target.DLM"), path("linked.DLM")));
    const struct {
        QString name;
        QString said;
    } cases[] = {{"protected.DLM", QStringLiteral("само за четене")},
                 {"linked.DLM", QStringLiteral("е връзка към ") + path("target.DLM")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(run({"write", kConfigDir + "/classroom.toml", path(c.name)}),
                  config_tool::kRefused);
        EXPECT_TRUE(output.err.contains(c.said)) << output.err.toStdString();
        // After the refusal the link is still a link, and the protected file has not been swapped
        // for one.
        EXPECT_TRUE(QFileInfo(path(c.name)).isSymLink() == (c.name == "linked.DLM"));
    }
    // The protected file and the link's target must both still hold exactly "kept".
    for (const char* name : {"protected.DLM", "target.DLM"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "kept");
    }
}

TEST_F(CheckAndWrite, SpecialAndOversizedFilesAreRefused) {
    // Named pipes made with mkfifo. Reading one waits for a writer, so the tool must recognise
    // them by their type.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.toml")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.DLM")).constData(), 0600), 0);
    // 2 << 20 = 2,097,152 bytes, reported as 2 MiB against the 1 MiB limit.
    write("big.toml", QByteArray(2 << 20, '#'));
    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"check", path("fifo.toml")}, "FIFO"},
        {{"show", path("fifo.DLM")}, "FIFO"},
        {{"check", path("fifo.DLM")}, "FIFO"},
        {{"write", path("fifo.toml"), path("KRAG4.DLM")}, "FIFO"},
        {{"write", settings(), path("fifo.DLM")}, "FIFO"},
        {{"check", "/dev/null"}, "устройство"},
        {{"check", path("big.toml")}, "файлът е 2 MiB, а се приемат до 1 MiB"},
        {{"write", path("big.toml"), path("KRAG4.DLM")}, "1 MiB"},
        {{"check", QDir::tempPath()}, "папка"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run(c.args), config_tool::kRefused);
        EXPECT_TRUE(output.err.contains(c.says)) << output.err.toStdString();
    }
    // None of the refused writes may have produced the target file.
    EXPECT_FALSE(QFile::exists(path("KRAG4.DLM")));
    // fifo.DLM must still be the pipe, not replaced by a regular file.
    EXPECT_FALSE(QFileInfo(path("fifo.DLM")).isFile());
}

TEST(LessonFolder, ARamDiskIsToldAsOneWhereNothingIsSaved) {
    // Skips on systems without /dev/shm rather than failing.
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
        GTEST_SKIP() << "no /dev/shm";
    }
    EXPECT_TRUE(config_tool::unsaveableFolderReason(QStringLiteral("/dev/shm"))
                    .contains(QStringLiteral("RAM")));
}

// Before each test the lesson folder gets an answers file, a suffixed older answers file, two task
// texts, the lesson's binary file, an unrelated text and a named pipe carrying a task file's name;
// the stick folder starts empty.
class Collect : public ToolFixture {
  protected:
    void SetUp() override {
        ToolFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("lesson")));
        ASSERT_TRUE(QDir().mkpath(path("stick")));
        write("lesson/otgowori@klas", "answers");
        write("lesson/otgowori@klas.2026-12-13-0900", "older answers");
        write("lesson/KRAG4_01.TXT", "task 1");
        write("lesson/KRAG4_12.TXT", "task 12");
        write("lesson/KRAG4.DLM", QByteArray(600, '\0'));
        write("lesson/notes.txt", "not the students' work");
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("lesson/KRAG4_02.TXT")).constData(), 0600), 0);
    }
    QStringList collected(const QString& name) const {
        // QDir::System also lists special files such as FIFOs, so a copied pipe would show up
        // here. Names are sorted, so the order can be compared directly.
        return QDir(path("stick/" + name)).entryList(QDir::Files | QDir::System, QDir::Name);
    }
};

TEST_F(Collect, CopiesAnswersAndExportsUnderTheComputersName) {
    ASSERT_EQ(run({"collect", path("lesson"), path("stick")}), config_tool::kDone)
        << output.err.toStdString();
    // Without --name, the folder on the stick is named after this computer's host name.
    const QString host = QSysInfo::machineHostName();
    // Only the answers files and the regular task texts are taken. The .DLM, notes.txt and the
    // pipe named KRAG4_02.TXT are left behind.
    EXPECT_EQ(collected(host), (QStringList{"KRAG4_01.TXT", "KRAG4_12.TXT", "otgowori@klas",
                                            "otgowori@klas.2026-12-13-0900"}));
    EXPECT_EQ(readText(path("stick/" + host + "/otgowori@klas")), "answers");
    // One "Копиран" line is printed per copied file, four in all.
    EXPECT_EQ(output.out.count(QStringLiteral("Копиран ")), 4) << output.out.toStdString();

    // A class's folder on the stick is made when missing.
    ASSERT_EQ(run({"collect", path("lesson"), path("stick/9а"), "--name", "компютър-07"}),
              config_tool::kDone);
    // The 9а class folder did not exist before; it is created, and the copies go under the name
    // given with --name.
    EXPECT_EQ(collected("9а/компютър-07").size(), 4);
}

TEST_F(Collect, NeverOverwritesAndFailsLoudly) {
    // The first run copies the four files under "pc".
    ASSERT_EQ(run({"collect", path("lesson"), path("stick"), "--name", "pc"}), config_tool::kDone);
    // The same files again are already there.
    ASSERT_EQ(run({"collect", path("lesson"), path("stick"), "--name", "pc"}), config_tool::kDone);
    // Files already on the stick with the same contents are reported once each, and the run still
    // counts as done.
    EXPECT_EQ(output.out.count(QStringLiteral("Вече е събран")), 4) << output.out.toStdString();

    // The answers change at the source, so the stick's copy under the same name now differs.
    write("lesson/otgowori@klas", "the next class's answers");
    // A differing file with the same name refuses the run and keeps the stick's earlier copy.
    EXPECT_EQ(run({"collect", path("lesson"), path("stick"), "--name", "pc"}),
              config_tool::kRefused);
    EXPECT_TRUE(output.err.contains(QStringLiteral("не е презаписан"))) << output.err.toStdString();
    EXPECT_EQ(readText(path("stick/pc/otgowori@klas")), "answers");

    const struct {
        QStringList args;
        QString says;
    } cases[] = {
        {{"collect", path("lesson"), path("no-stick/9а")}, "няма такава папка"},
        {{"collect", path("no-lesson"), path("stick")}, "няма такава папка на урока"},
        {{"collect", path("lesson"), path("stick"), "--name", "../escape"}, "не става за име"},
        {{"collect", path("lesson"), path("stick"), "--name", ".."}, "не става за име"},
    };
    // A missing class folder is made only when its parent stick folder exists, so the no-stick
    // case is refused. Names containing ".." are refused outright.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(run(c.args), config_tool::kRefused);
        EXPECT_TRUE(output.err.contains(c.says)) << output.err.toStdString();
    }
    // Neither name with ".." may have created a folder outside the stick.
    EXPECT_FALSE(QFileInfo::exists(path("escape")));
}

}  // namespace
