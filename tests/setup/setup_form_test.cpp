// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_form.h"

#include "config_tool.h"
#include "switches.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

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
        QString error;
        ASSERT_TRUE(form.save(path(c.file), true, error)) << error.toStdString();
        EXPECT_EQ(readBytes(path(c.file + "/KRAG4.DLM")), readBytes(written));

        // The readable settings beside it and the folder open to the same settings.
        const config_tool::LessonSettings saved = form.settings();
        for (const QString& source : {path(c.file), path(c.file + "/" + setup::kSettingsFileName),
                                      kConfigDir + "/" + c.file + ".toml"}) {
            form.setSwitch(model::kDictionarySwitch, !form.switchOn(model::kDictionarySwitch));
            ASSERT_TRUE(form.open(source, error)) << error.toStdString();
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
        EXPECT_DOUBLE_EQ(form.taskMinutes(i), levels[i].minutes) << "level " << levels[i].level;
        EXPECT_DOUBLE_EQ(form.hintMinutes(i), levels[i].minutes / 4) << "level " << levels[i].level;
    }
    // Point 1 has 2405 characters: a rate is hundredths of a second each, plus 2 s.
    ASSERT_FALSE(form.points().empty());
    EXPECT_EQ(form.points().front().title, QStringLiteral("1. Определение"));
    form.setReadingRate(0, 10);
    EXPECT_EQ(form.points().front().rate, 10);
    EXPECT_DOUBLE_EQ(form.points().front().minutes, (2405 * 10 / 100.0 + 2) / 60);
}

TEST_F(SetupFormTest, EachWarningAppearsForItsCase) {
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
    form.setTaskCount(15);
    ASSERT_EQ(form.warnings(), QStringList());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setup::SetupForm edited;
        edited.setTaskCount(15);
        c.edit(edited);
        ASSERT_EQ(edited.warnings().size(), 1) << edited.warnings().join('\n').toStdString();
        EXPECT_TRUE(edited.warnings().front().startsWith(c.warning))
            << edited.warnings().front().toStdString();
        // What the lesson would refuse or cannot be written is not saved.
        QString error;
        if (c.warning.startsWith(QStringLiteral("урокът")) ||
            c.warning.startsWith(QStringLiteral("настройките"))) {
            EXPECT_FALSE(edited.save(path(c.name), false, error));
            EXPECT_FALSE(QFile::exists(path(QString(c.name) + "/KRAG4.DLM")));
            EXPECT_FALSE(error.isEmpty());
        }
    }
}

TEST_F(SetupFormTest, AFolderWhereTheLessonSavesNothingIsWarnedAbout) {
    if (!QFileInfo(QStringLiteral("/dev/shm")).isDir()) {
        GTEST_SKIP() << "no /dev/shm";
    }
    QTemporaryDir ram(QStringLiteral("/dev/shm/setup-XXXXXX"));
    ASSERT_TRUE(ram.isValid());
    form.setTaskCount(15);
    QString error;
    ASSERT_TRUE(form.save(ram.path(), false, error)) << error.toStdString();
    ASSERT_EQ(form.warnings().size(), 1);
    EXPECT_TRUE(form.warnings().front().contains(QStringLiteral("RAM диск")))
        << form.warnings().front().toStdString();
}

// The save's cause comes up on a line of its own under what failed.
TEST_F(SetupFormTest, AFailedSaveTellsItsCause) {
    form.setTaskCount(15);
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("lesson/KRAG4.DLM"))));
    QString error;
    EXPECT_FALSE(form.save(path(QStringLiteral("lesson")), false, error));
    EXPECT_EQ(error, path(QStringLiteral("lesson/KRAG4.DLM")) +
                         QStringLiteral(": не може да се запише.\nИмето е заето от папка."));
}

TEST_F(SetupFormTest, SummaryLineFollowsTheSwitches) {
    // Switch 28 is off in the classroom: a task shown again starts over.
    EXPECT_EQ(form.summaryLine(),
              QStringLiteral("Учениците ще виждат всичко освен: запазено време на задача; 15 "
                             "задачи, 3 в списъка при старт."));
    form.setSwitch(model::kDictionarySwitch, false);
    EXPECT_EQ(form.summaryLine(),
              QStringLiteral("Учениците ще виждат всичко освен: речник, запазено време на задача; "
                             "15 задачи, 3 в списъка при старт."));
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
    QFile toml(path("broken.toml"));
    ASSERT_TRUE(toml.open(QIODevice::WriteOnly));
    toml.write("identity = 5\n");
    toml.close();
    const struct {
        QString path;
        QString says;
    } cases[] = {
        {path("short.DLM"), "дължината е 3 байта"},
        {path("broken.toml"), "broken.toml:1: „identity“"},
        {path("empty-folder"),
         "empty-folder/KRAG4.DLM: не може да се отвори.\nНяма такъв файл или папка."},
    };
    ASSERT_TRUE(QDir().mkpath(path("empty-folder")));
    form.setSwitch(model::kDictionarySwitch, false);
    const config_tool::LessonSettings before = form.settings();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString error;
        EXPECT_FALSE(form.open(c.path, error));
        EXPECT_TRUE(error.contains(c.says)) << error.toStdString();
        EXPECT_EQ(form.settings(), before);
        EXPECT_TRUE(form.isModified());
    }
}

}  // namespace
