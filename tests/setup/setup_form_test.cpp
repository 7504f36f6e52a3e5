// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_form.h"

#include "config_check.h"
#include "config_tool.h"
#include "lesson_places.h"
#include "settings_text.h"
#include "switches.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <optional>

#include "qt_print.h"

namespace {

// A failed step shows its cause.
::testing::AssertionResult succeeded(const files::Result& result) {
    if (result) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << result.cause.toStdString();
}

const QString kConfigDir = QStringLiteral(LESSON_CONFIG_DIR);

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SetupFormTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    setup::SetupForm form;

  private:
    QTemporaryDir m_dir;
};

TEST_F(SetupFormTest, ShippedSetupsSaveAsTheToolWritesThem) {
    const struct {
        setup::ShippedSetup setup;
        QString file;
    } cases[] = {{setup::ShippedSetup::Classroom, "classroom"},
                 {setup::ShippedSetup::SecondLesson, "lesson2"},
                 {setup::ShippedSetup::Exercise, "exercise"},
                 {setup::ShippedSetup::Exam, "exam"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        config_tool::ToolOutput output;
        const QString written = path(c.file + "-tool/KRAG4.DLM");
        ASSERT_EQ(
            config_tool::runTool({"write", kConfigDir + "/" + c.file + ".toml", written}, output),
            config_tool::kDone);

        form.startFrom(c.setup);
        EXPECT_FALSE(form.isModified());
        EXPECT_EQ(form.fileTitle(), QStringLiteral("нови настройки"));
        EXPECT_FALSE(form.save());  // new settings have no file yet
        form.setWithSettingsText(true);
        ASSERT_TRUE(succeeded(form.saveAs(path(c.file + "/KRAG4.DLM"))));
        EXPECT_EQ(readBytes(path(c.file + "/KRAG4.DLM")), readBytes(written));

        // The readable settings beside it and the folder open to the same settings.
        const config_tool::LessonSettings saved = form.settings();
        for (const QString& source : {path(c.file), path(c.file + "/" + setup::kSettingsFileName),
                                      kConfigDir + "/" + c.file + ".toml"}) {
            form.setSwitch(model::kDictionarySwitch, !form.switchOn(model::kDictionarySwitch));
            ASSERT_TRUE(form.isModified());
            ASSERT_TRUE(succeeded(form.open(source)));
            EXPECT_EQ(form.settings(), saved);
            EXPECT_FALSE(form.isModified());
        }
    }
}

TEST_F(SetupFormTest, MinutesFollowTheLevelMultiplierAndTheReadingRate) {
    form.setTaskCount(4);
    const struct {
        qint16 level;
        double minutes;
    } levels[] = {{1, 2}, {2, 20}, {3, 2000}, {4, 2000}};
    for (int i = 0; i < 4; ++i) {
        form.setTask(i, {levels[i].level, 30, 120});
        EXPECT_DOUBLE_EQ(form.realSeconds(i, setup::TaskTime::Countdown) / 60.0, levels[i].minutes)
            << "level " << levels[i].level;
        EXPECT_DOUBLE_EQ(form.realSeconds(i, setup::TaskTime::Hint) / 60.0, levels[i].minutes / 4)
            << "level " << levels[i].level;
    }
    // Point 1 has 2405 characters: a rate is hundredths of a second each, plus 2 s.
    ASSERT_FALSE(form.points().empty());
    EXPECT_EQ(form.points().front().title, QStringLiteral("1. Определение"));
    form.setReadingRate(0, 10);
    EXPECT_EQ(form.points().front().rate, 10);
    EXPECT_DOUBLE_EQ(form.points().front().minutes, (2405 * 10 / 100.0 + 2) / 60);
}

// Settings the window offers that work against the teacher, each named in
// the form's own words; what cannot be written or would be refused is not saved.
TEST_F(SetupFormTest, EachWarningAppearsForItsCase) {
    using setup::TaskTime;
    const struct {
        const char* name;
        std::function<void(setup::SetupForm&)> edit;
        QString warning;
    } cases[] = {
        {"switch 31 on a plain lesson",
         [](setup::SetupForm& f) { f.setSwitch(model::kScrambledSwitch, true); },
         "ключ 31 е включен"},
        {"tasks without content", [](setup::SetupForm& f) { f.setTaskCount(17); },
         "задачи 16, 17 са преброени"},
        {"a task with no time",
         [](setup::SetupForm& f) { f.setTaskTime(2, TaskTime::Countdown, 0); },
         "задача 3: времето за решаване е 0"},
        {"a hint at once", [](setup::SetupForm& f) { f.setTaskTime(0, TaskTime::Hint, 0); },
         "задача 1: подсказката е след 0 секунди"},
        {"hints after their tasks' end",
         [](setup::SetupForm& f) {
             f.setTaskTime(0, TaskTime::Hint, 6 * 60);
             f.setTaskTime(1, TaskTime::Hint, 9 * 60);
         },
         "задачи 1, 2: подсказката идва, когато времето за решаване вече е свършило"},
        {"a point read at rate 0", [](setup::SetupForm& f) { f.setReadingRate(2, 0); },
         "точка 3 от плана: скоростта на четене е 0"},
        {"a lesson of days", [](setup::SetupForm& f) { f.setReadingRate(0, 32767); },
         "планът и задачите траят общо"},
        {"an identity the lesson refuses", [](setup::SetupForm& f) { f.setIdentity("krag4"); },
         "урокът ще откаже този файл: файлът е за урок „krag4“"},
        {"an identity too long to write",
         [](setup::SetupForm& f) { f.setIdentity(QString(40, u'Ж')); },
         "настройките не могат да се запишат"},
        {"a level out of range",
         [](setup::SetupForm& f) {
             f.setTask(0, {7, 5, 20});
         },
         "настройките не могат да се запишат"},
    };
    // Hints switched off: the shipped hints at 0 s are then not a fault.
    form.setSwitch(model::kTimedHintSwitch, false);
    ASSERT_EQ(form.warnings(), QStringList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup::SetupForm edited;
        const bool hints = QString(c.name).contains("hint");
        edited.setSwitch(model::kTimedHintSwitch, hints);
        // Every task 5 minutes, its hint after 2: only the case's own fault remains.
        for (int i = 0; i < edited.settings().taskCount; ++i) {
            edited.setTask(i, {1, 120, 300});
        }
        c.edit(edited);
        ASSERT_EQ(edited.warnings().size(), 1) << edited.warnings().join('\n').toStdString();
        EXPECT_TRUE(edited.warnings().front().startsWith(c.warning))
            << edited.warnings().front().toStdString();
        const bool refused = c.warning.startsWith(QStringLiteral("урокът")) ||
                             c.warning.startsWith(QStringLiteral("настройките"));
        const files::Result saved = edited.saveAs(path(QString(c.name) + "/KRAG4.DLM"));
        EXPECT_EQ(saved.ok, !refused);
        EXPECT_EQ(QFile::exists(path(QString(c.name) + "/KRAG4.DLM")), !refused);
        EXPECT_EQ(saved.cause.isEmpty(), !refused) << saved.cause.toStdString();
    }
}

// A time is typed as the students will see it; the file stores it in the
// level's steps, and the teacher is told when that changes what was typed.
TEST_F(SetupFormTest, TimesAreRoundedToTheLevelsStepsAndSaidSo) {
    using setup::TaskTime;
    const struct {
        qint16 level;
        QString typed;
        int stored;  // in the file, before the multiplier
        QString shown;
        bool said;
    } cases[] = {
        {1, "7:30", 450, "7:30", false}, {2, "7:35", 46, "7:40", true},
        {2, "12", 72, "12:00", false},   {3, "20:00", 1, "16:40", true},
        {4, "50:00", 3, "50:00", false}, {3, "5", 0, "0:00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " at level " + std::to_string(c.level));
        form.setTask(0, {c.level, 0, 1});
        const std::optional<int> typed = setup::parseDuration(c.typed);
        ASSERT_TRUE(typed);
        form.setTaskTime(0, TaskTime::Countdown, *typed);
        EXPECT_EQ(form.settings().tasks[0].countdownSeconds, c.stored);
        EXPECT_EQ(setup::durationText(form.realSeconds(0, TaskTime::Countdown)), c.shown);
        const bool said = !form.warnings().isEmpty() &&
                          form.warnings().front().contains(QStringLiteral("се записва като"));
        EXPECT_EQ(said, c.said) << form.warnings().join('\n').toStdString();
    }
    // More than the file can hold is refused, never cut down.
    form.setTask(0, {1, 60, 300});
    form.setTaskTime(0, TaskTime::Countdown, 600 * 60);
    EXPECT_EQ(form.settings().tasks[0].countdownSeconds, 300);
    EXPECT_TRUE(form.warnings().front().contains(QStringLiteral("най-много 546:07")))
        << form.warnings().front().toStdString();
    // A new level keeps the real times as near as its steps allow.
    form.setTaskLevel(0, 2);
    EXPECT_EQ(form.settings().tasks[0], (config_tool::TaskSettings{2, 6, 30}));
    // "7:5" could be 7:05 or 7:50; "7.30" and "1:60" are no times.
    for (const char* bad : {"", "7:60", "1:60", "7:5", "7.30", "-3", "a:10", "1:2:3"}) {
        EXPECT_FALSE(setup::parseDuration(QString::fromUtf8(bad))) << bad;
    }
}

// A level whose steps cannot hold a time gives it back at a level that can:
// 5:00 passing level 3 is 0:00 there and 5:00 again at level 1, and undo too.
TEST_F(SetupFormTest, ALevelThatCannotHoldATimeGivesItBack) {
    using setup::TaskTime;
    form.setTask(5, {1, 120, 300});
    form.setTaskLevel(5, 2);
    form.setTaskLevel(5, 3);
    EXPECT_EQ(form.realSeconds(5, TaskTime::Countdown), 0);
    EXPECT_TRUE(form.warnings().front().contains(QStringLiteral("на ниво 3 5:00 става 0:00")))
        << form.warnings().front().toStdString();
    form.setTaskLevel(5, 1);
    EXPECT_EQ(form.settings().tasks[5], (config_tool::TaskSettings{1, 120, 300}));
    // A time typed at level 3 is what comes back, not the earlier one.
    form.setTaskLevel(5, 3);
    form.setTaskTime(5, TaskTime::Countdown, 20 * 60);
    form.setTaskLevel(5, 1);
    EXPECT_EQ(form.settings().tasks[5], (config_tool::TaskSettings{1, 120, 1200}));
    form.undo();
    form.undo();
    form.undo();
    EXPECT_EQ(form.settings().tasks[5].level, 1);
    EXPECT_EQ(form.realSeconds(5, TaskTime::Countdown), 300);
}

// The count goes no further than the tasks the lesson holds, the same number
// the teacher's tool reads from the lesson.
TEST_F(SetupFormTest, TheTaskCountStopsAtTheLessonsTasks) {
    config_tool::LessonSettings most = form.settings();
    most.taskCount = config_tool::kMaxTasks;
    most.tasks.resize(config_tool::kMaxTasks, {1, 60, 300});
    const config_tool::ConfigCheck check = config_tool::checkConfig(config_tool::configBytes(most));
    EXPECT_TRUE(check.summary.contains(QStringLiteral("Задачи: %1,").arg(form.mostTasks())))
        << check.summary.toStdString();
    EXPECT_LT(form.mostTasks(), config_tool::kMaxTasks);
    form.setTaskCount(config_tool::kMaxTasks);
    EXPECT_EQ(form.settings().taskCount, form.mostTasks());
}

// "12" typed over 15 may pass through 1 in a spin box; the tasks it drops
// come back, and undo takes every step back to the file as it was.
TEST_F(SetupFormTest, TasksDroppedByACountComeBackAndUndoRestoresAll) {
    const config_tool::LessonSettings shipped = form.settings();
    ASSERT_EQ(shipped.taskCount, 15);
    form.setTaskTime(13, setup::TaskTime::Countdown, 60 * 60);
    EXPECT_EQ(form.changedTasksFrom(12), QList<int>{14});
    EXPECT_EQ(form.changedTasksFrom(14), QList<int>{});
    const config_tool::LessonSettings edited = form.settings();

    form.setTaskCount(1);
    EXPECT_EQ(form.settings().listedTasks, 1);
    EXPECT_EQ(form.changedTasksFrom(0), QList<int>{});
    form.setTaskCount(12);
    form.setTaskCount(15);
    EXPECT_EQ(form.settings().tasks, edited.tasks);

    form.setListedTasks(10);
    form.setIdentity(QStringLiteral("KRAG"));
    form.setIdentity(QStringLiteral("KRAG44"));  // one field typed on: one step
    int steps = 0;
    while (form.canUndo()) {
        form.undo();
        ++steps;
    }
    EXPECT_EQ(steps, 6);
    EXPECT_EQ(form.settings(), shipped);
    EXPECT_FALSE(form.isModified());
    while (form.canRedo()) {
        form.redo();
    }
    EXPECT_EQ(form.settings().identity, QStringLiteral("KRAG44"));
    EXPECT_EQ(form.settings().listedTasks, 10);
    EXPECT_EQ(form.settings().tasks, edited.tasks);
    form.setSwitch(model::kDictionarySwitch, false);
    EXPECT_FALSE(form.canRedo());  // a new edit ends the redo
}

// "Запиши" goes back to the file that was opened; another file is replaced
// only after a question naming what it holds, and its earlier bytes are kept.
TEST_F(SetupFormTest, SaveWritesBackToTheOpenedFileAndKeepsTheEarlierOne) {
    form.startFrom(setup::ShippedSetup::Exam);
    ASSERT_TRUE(succeeded(form.saveAs(path("lesson/KRAG4.DLM"))));
    const QByteArray exam = readBytes(path("lesson/KRAG4.DLM"));
    form.startFrom(setup::ShippedSetup::Classroom);
    ASSERT_TRUE(succeeded(form.saveAs(path("lesson/backup.DLM"))));

    ASSERT_TRUE(succeeded(form.open(path("lesson/backup.DLM"))));
    EXPECT_EQ(form.filePath(), path("lesson/backup.DLM"));
    EXPECT_EQ(form.replacedFileDescription(path("lesson/backup.DLM")), QString());
    EXPECT_EQ(form.replacedFileDescription(path("lesson/none.DLM")), QString());
    const QString other = form.replacedFileDescription(path("lesson/KRAG4.DLM"));
    EXPECT_TRUE(
        other.contains(QStringLiteral("KRAG4.DLM вече съществува: настройки за изпит, "
                                      "записан на ")))
        << other.toStdString();

    const QByteArray before = readBytes(path("lesson/backup.DLM"));
    form.setSwitch(model::kDictionarySwitch, false);
    ASSERT_TRUE(succeeded(form.save()));
    EXPECT_EQ(readBytes(path("lesson/KRAG4.DLM")), exam);
    EXPECT_EQ(readBytes(path("lesson/backup.DLM")), form.configBytes());
    EXPECT_EQ(readBytes(path("lesson/backup.DLM.bak")), before);
    EXPECT_FALSE(form.isModified());
    // The lesson reads only its own name; the form says so.
    EXPECT_TRUE(
        form.warnings().join('\n').contains(QStringLiteral("урокът търси файла с име "
                                                           "KRAG4.DLM, а този е backup.DLM")));

    // A settings text saves as text, and opens back to the same settings.
    ASSERT_TRUE(succeeded(form.saveAs(path("мой.toml"))));
    EXPECT_TRUE(readBytes(path("мой.toml")).startsWith("# Настройки"));
    const config_tool::LessonSettings saved = form.settings();
    ASSERT_TRUE(succeeded(form.open(path("lesson"))));
    ASSERT_TRUE(succeeded(form.open(path("мой.toml"))));
    EXPECT_EQ(form.settings(), saved);
}

// A settings text keeps the teacher's notes, its title and its order: only
// the values change, and the text reads back as what was saved.
TEST_F(SetupFormTest, ASettingsTextKeepsItsNotesWhenSaved) {
    const QByteArray shipped = readBytes(kConfigDir + "/classroom.toml");
    const QStringList notes =
        QString::fromUtf8(shipped).split(u'\n').filter(QRegularExpression("^#"));
    ASSERT_GT(notes.size(), 10);
    using Edit = std::function<void(setup::SetupForm&)>;
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"switch", [](auto& f) { f.setSwitch(model::kDictionarySwitch, false); }},
        {"fewer tasks", [](auto& f) { f.setTaskCount(12); }},
        {"more tasks", [](auto& f) { f.setTaskCount(18); }},
        {"time and level",
         [](auto& f) {
             f.setTaskTime(1, setup::TaskTime::Countdown, 9 * 60);
             f.setTaskLevel(2, 2);
         }},
        {"rates and identity",
         [](auto& f) {
             f.setReadingRate(0, 50);
             f.setVersion(97);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("мой.toml"));
        QFile::remove(path("мой.toml.bak"));
        QFile::copy(kConfigDir + "/classroom.toml", path("мой.toml"));
        ASSERT_TRUE(succeeded(form.open(path("мой.toml"))));
        c.edit(form);
        ASSERT_TRUE(succeeded(form.save()));
        const QString text = QString::fromUtf8(readBytes(path("мой.toml")));
        EXPECT_TRUE(text.startsWith(notes.front()));
        for (const QString& note : notes) {
            EXPECT_TRUE(text.contains(note)) << note.toStdString();
        }
        const config_tool::ParsedSettings read = config_tool::parseSettings(text);
        ASSERT_TRUE(read.settings) << read.error.message.toStdString();
        EXPECT_EQ(*read.settings, form.settings());
        EXPECT_EQ(readBytes(path("мой.toml.bak")), shipped);
    }
}

// A protected or linked file is left as it is, with the reason; a failed
// save names the file the teacher asked for, not the copy made first.
TEST_F(SetupFormTest, AProtectedOrLinkedFileIsNotReplaced) {
    form.setSwitch(model::kDictionarySwitch, false);
    const QByteArray kept = "kept";
    for (const char* name : {"protected.DLM", "target.DLM"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    QFile::setPermissions(path("protected.DLM"), QFile::ReadOwner);
    ASSERT_TRUE(QFile::link(path("target.DLM"), path("linked.DLM")));
    const struct {
        QString name;
        QString said;
    } cases[] = {{"protected.DLM", QStringLiteral("само за четене")},
                 {"linked.DLM", QStringLiteral("е връзка към ") + path("target.DLM")}};
    for (const auto& c : cases) {
        const files::Result saved = form.saveAs(path(c.name));
        EXPECT_FALSE(saved);
        EXPECT_TRUE(saved.cause.startsWith(path(c.name)) && saved.cause.contains(c.said))
            << saved.cause.toStdString();
    }
    EXPECT_EQ(readBytes(path("protected.DLM")), kept);
    EXPECT_EQ(readBytes(path("target.DLM")), kept);
    EXPECT_TRUE(QFileInfo(path("linked.DLM")).isSymLink());

    // Root writes into any folder; the folder's protection is for the teacher's account.
    if (::geteuid() == 0) {
        return;
    }
    ASSERT_TRUE(QDir().mkpath(path("closed")));
    {
        QFile file(path("closed/KRAG4.DLM"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kept);
    }
    QFile::setPermissions(path("closed"), QFile::ReadOwner | QFile::ExeOwner);
    const files::Result saved = form.saveAs(path("closed/KRAG4.DLM"));
    QFile::setPermissions(path("closed"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(saved.cause.startsWith(path("closed/KRAG4.DLM: "))) << saved.cause.toStdString();
    EXPECT_EQ(readBytes(path("closed/KRAG4.DLM")), kept);
}

TEST_F(SetupFormTest, AFileWhereTheLessonSavesNothingIsWarnedAbout) {
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
        GTEST_SKIP() << "no /dev/shm";
    }
    QTemporaryDir ram(QStringLiteral("/dev/shm/setup-XXXXXX"));
    ASSERT_TRUE(ram.isValid());
    form.setSwitch(model::kTimedHintSwitch, false);
    ASSERT_TRUE(succeeded(form.saveAs(ram.filePath("KRAG4.DLM"))));
    ASSERT_EQ(form.warnings().size(), 1);
    EXPECT_TRUE(form.warnings().front().contains(QStringLiteral("RAM диск")))
        << form.warnings().front().toStdString();
}

// The save's cause comes up on a line of its own under what failed.
TEST_F(SetupFormTest, AFailedSaveTellsItsCause) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("lesson/KRAG4.DLM"))));
    const files::Result saved = form.saveAs(path(QStringLiteral("lesson/KRAG4.DLM")));
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.cause, path(QStringLiteral("lesson/KRAG4.DLM")) +
                               QStringLiteral(": не може да се запише.\nИмето е заето от папка."));
    EXPECT_TRUE(form.filePath().isEmpty());
}

TEST_F(SetupFormTest, SummaryLineFollowsTheSwitches) {
    // Switch 28 tells how time is counted, not what is seen: it is not listed.
    EXPECT_EQ(form.summaryLine(),
              QStringLiteral("Учениците ще виждат всичко; 15 задачи, 3 в списъка при старт."));
    form.setSwitch(model::kDictionarySwitch, false);
    EXPECT_EQ(form.summaryLine(), QStringLiteral("Учениците ще виждат всичко освен: речник; 15 "
                                                 "задачи, 3 в списъка при старт."));
    EXPECT_TRUE(form.isModified());
    form.startFrom(setup::ShippedSetup::Exam);
    EXPECT_TRUE(form.summaryLine().contains(QStringLiteral("решение на автора")));
    EXPECT_FALSE(form.isModified());
}

TEST_F(SetupFormTest, OpenTellsWhyAndKeepsTheSettings) {
    QFile bad(path("short.DLM"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("abc");
    bad.close();
    QFile noise(path("noise.DLM"));
    ASSERT_TRUE(noise.open(QIODevice::WriteOnly));
    for (int i = 0; i < 600; ++i) {
        noise.putChar(static_cast<char>((i * 7919 + 13) % 251));
    }
    noise.close();
    QFile toml(path("broken.toml"));
    ASSERT_TRUE(toml.open(QIODevice::WriteOnly));
    toml.write("identity = 5\n");
    toml.close();
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {path("short.DLM"), "дължината е 3 байта"},
        // What the lesson refuses opens as refused, with the lesson's reason.
        {path("noise.DLM"), "noise.DLM: урокът ще откаже този файл: файлът е за урок"},
        {path("broken.toml"), "broken.toml:1: „identity“"},
        {path("empty-folder"),
         "empty-folder/KRAG4.DLM: не може да се отвори.\nНяма такъв файл или папка."},
    };
    ASSERT_TRUE(QDir().mkpath(path("empty-folder")));
    form.setSwitch(model::kDictionarySwitch, false);
    const config_tool::LessonSettings before = form.settings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const files::Result opened = form.open(c.path);
        EXPECT_FALSE(opened);
        EXPECT_TRUE(opened.cause.contains(c.says)) << opened.cause.toStdString();
        EXPECT_EQ(form.settings(), before);
        EXPECT_TRUE(form.isModified());
        EXPECT_TRUE(form.filePath().isEmpty());
    }
}

// A trial's folder is made under the user's cache; where it cannot be, the
// failure names the folder and the system's cause.
TEST_F(SetupFormTest, TrialFolderIsMadeOrToldWithItsCause) {
    const QByteArray cache = qgetenv("XDG_CACHE_HOME");
    const QString trials = QStringLiteral("/dulem-setup/опити/");

    qputenv("XDG_CACHE_HOME", QFile::encodeName(path("cache")));
    const setup::TrialFolder made = setup::newTrialFolder();
    EXPECT_TRUE(succeeded(made.result));
    EXPECT_TRUE(made.path.startsWith(path("cache") + trials)) << made.path.toStdString();
    EXPECT_TRUE(QFileInfo(made.path).isDir()) << made.path.toStdString();

    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path("file")));
    const setup::TrialFolder refused = setup::newTrialFolder();
    if (cache.isNull()) {
        qunsetenv("XDG_CACHE_HOME");
    } else {
        qputenv("XDG_CACHE_HOME", cache);
    }
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.path, QString());
    EXPECT_TRUE(refused.result.cause.startsWith(path("file") + trials))
        << refused.result.cause.toStdString();
    EXPECT_EQ(refused.result.cause.section(QStringLiteral(": "), 1),
              "папката не може да се създаде.\nЧаст от пътя не е папка.");
}

}  // namespace
