// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped setups say what they hold: each fits the length its title
// gives, by the minutes `dulem-config check` reports; a hint comes at once
// only where the setup says so; each gives a task the level the lesson gives
// it. And no list or text of the lesson still holds a placeholder.

#include "config_check.h"
#include "content_loader.h"
#include "numbers.h"
#include "settings_text.h"
#include "tables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

#include "qt_print.h"

namespace {

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList setupFiles() {
    const QDir dir(QStringLiteral(LESSON_CONFIG_DIR));
    QStringList paths;
    for (const QString& name : dir.entryList({QStringLiteral("*.toml")}, QDir::Files)) {
        paths.append(dir.filePath(name));
    }
    return paths;
}

// The title is the first comment that gives a length: „… (45 мин): …“,
// „… (3 учебни часа): …“ or „… (2–3 учебни часа): …“, a school hour being 45
// minutes. A title promises every length it names, so a range counts by its
// shorter end; nothing when the setup has no such title.
std::optional<double> titleMinutes(const QString& text, QString& title) {
    static const QRegularExpression titleLine(
        QStringLiteral("^# (.*\\((?:(\\d+) мин|(\\d+)(?:–\\d+)? учебни часа)\\).*)$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = titleLine.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    title = m.captured(1);
    return m.captured(2).isEmpty() ? 45.0 * m.captured(3).toInt() : m.captured(2).toDouble();
}

// The comments of the task lines, task 1 first.
QStringList taskComments(const QString& text) {
    static const QRegularExpression taskLine(
        QStringLiteral("^\\s*\\{ *level *=[^}]*\\},?\\s*#(.*)$"),
        QRegularExpression::MultilineOption);
    QStringList comments;
    auto it = taskLine.globalMatch(text);
    while (it.hasNext()) {
        comments.append(it.next().captured(1));
    }
    return comments;
}

TEST(ShippedSetups, TheyAreTheFourThatTheGuideNames) {
    QStringList names;
    for (const QString& path : setupFiles()) {
        names.append(QFileInfo(path).fileName());
    }
    EXPECT_EQ(names, QStringList({"classroom.toml", "exam.toml", "exercise.toml", "lesson2.toml"}));
}

TEST(ShippedSetups, EachFitsTheLengthItsTitleGives) {
    for (const QString& path : setupFiles()) {
        SCOPED_TRACE(path.toStdString());
        const QString text = readText(path);
        QString title;
        const std::optional<double> limit = titleMinutes(text, title);
        ASSERT_TRUE(limit.has_value()) << "no title with a length";
        const config_tool::ParsedSettings parsed = config_tool::parseSettings(text);
        ASSERT_TRUE(parsed.settings.has_value()) << parsed.error.message.toStdString();
        const config_tool::ConfigCheck check =
            config_tool::checkConfig(config_tool::configBytes(*parsed.settings));
        ASSERT_TRUE(check.accepted());
        EXPECT_LE(check.minutes.total(), *limit) << title.toStdString();
        EXPECT_GT(check.minutes.listedTasks, 0) << title.toStdString();
        EXPECT_TRUE(check.summary.contains(QStringLiteral("Общо: "))) << "the total is reported";
    }
}

TEST(ShippedSetups, AHintComesAtOnceOnlyWhereTheSetupSaysSo) {
    for (const QString& path : setupFiles()) {
        SCOPED_TRACE(path.toStdString());
        const QString text = readText(path);
        const config_tool::ParsedSettings parsed = config_tool::parseSettings(text);
        ASSERT_TRUE(parsed.settings.has_value());
        const QStringList comments = taskComments(text);
        ASSERT_EQ(comments.size(), static_cast<qsizetype>(parsed.settings->tasks.size()));
        for (std::size_t i = 0; i < parsed.settings->tasks.size(); ++i) {
            if (parsed.settings->tasks[i].hintSeconds == 0) {
                EXPECT_TRUE(comments[static_cast<qsizetype>(i)].contains(
                    QStringLiteral("подсказката веднага")))
                    << "task " << i + 1 << ": hint at 0 s without saying so";
            }
        }
    }
}

// A setup that gives a task another level than the lesson's list would make
// the level window and the setups disagree about the same task.
TEST(ShippedSetups, EachTaskHasTheLevelTheLessonGivesIt) {
    model::Tables tables;
    model::ContentLoader().load(tables);
    const model::List& levels = tables.ofDulem_Glos.Wremena(4);
    for (const QString& path : setupFiles()) {
        SCOPED_TRACE(path.toStdString());
        const config_tool::ParsedSettings parsed = config_tool::parseSettings(readText(path));
        ASSERT_TRUE(parsed.settings.has_value());
        const std::vector<config_tool::TaskSettings>& tasks = parsed.settings->tasks;
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            EXPECT_EQ(tasks[i].level, model::wholeNumber16(levels.entry(n))) << "task " << n;
        }
    }
}

// The exam closes what gives answers away and keeps each task's time.
TEST(ShippedSetups, TheExamClosesHintsMaterialAndSolutionsAndKeepsTaskTimes) {
    const config_tool::ParsedSettings parsed =
        config_tool::parseSettings(readText(QStringLiteral(LESSON_CONFIG_DIR "/exam.toml")));
    ASSERT_TRUE(parsed.settings.has_value());
    const auto on = [&](int k) {
        return parsed.settings->switches[static_cast<std::size_t>(k - 1)];
    };
    EXPECT_FALSE(on(5)) << "timed hints";
    EXPECT_FALSE(on(6)) << "author's solutions";
    EXPECT_FALSE(on(9)) << "additional material";
    EXPECT_FALSE(on(10)) << "plan texts";
    EXPECT_TRUE(on(12)) << "answers recorded";
    EXPECT_TRUE(on(28)) << "task time kept across visits";
    EXPECT_EQ(parsed.settings->listedTasks, parsed.settings->taskCount);
}

TEST(ShippedLesson, NoListOrTextHoldsAPlaceholder) {
    static const QRegularExpression placeholder(
        QStringLiteral("място(то)? за|спонсор|placeholder|lorem|TODO|FIXME|XXX"),
        QRegularExpression::CaseInsensitiveOption);
    int files = 0;
    QDirIterator it(QStringLiteral(":/content"),
                    {QStringLiteral("*.json"), QStringLiteral("*.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString text = readText(path);
        const QRegularExpressionMatch m = placeholder.match(text);
        EXPECT_FALSE(m.hasMatch())
            << path.toStdString() << ": „" << m.captured(0).toStdString() << "“";
        ++files;
    }
    EXPECT_GT(files, 70);
}

}  // namespace
