// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "switches.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "qt_print.h"

namespace {

class SetupWindowTest : public ::testing::Test {
  protected:
    template <typename T>
    T* find(const QString& name) {
        T* w = window.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& label) { return find<QLabel>(label)->text(); }

    setup::SetupWindow window;
};

TEST_F(SetupWindowTest, EachSwitchBoxSetsItsNumberAndShowsItsMeaning) {
    int boxes = 0;
    for (const model::SwitchMeaning& s : model::switchTable()) {
        auto* box = window.findChild<QCheckBox*>(QStringLiteral("switch_%1").arg(s.number));
        if (s.screen == model::SwitchScreen::None) {
            EXPECT_EQ(box, nullptr) << s.number;
            continue;
        }
        ASSERT_NE(box, nullptr) << s.number;
        ++boxes;
        const bool was = window.form().switchOn(s.number);
        EXPECT_EQ(box->isChecked(), was);
        box->click();
        EXPECT_EQ(window.form().switchOn(s.number), !was) << s.number;
        // The file's key names are no words for a teacher: the field's name stands for them.
        const std::string_view meaning = was ? s.whenOff : s.whenOn;
        EXPECT_EQ(text(QStringLiteral("meaning_%1").arg(s.number)),
                  QString::fromUtf8(meaning.data(), static_cast<qsizetype>(meaning.size()))
                      .replace(QStringLiteral("`listed`"), QStringLiteral("„В списъка при старт“"))
                      .remove(u'`'));
        box->click();
    }
    EXPECT_EQ(boxes, 28);                     // every switch the lesson reads has its box
    EXPECT_FALSE(window.isWindowModified());  // every box back as it was: nothing to save
}

// The warnings are the label's text and its accessible description, so a
// screen reader hears each change.
TEST_F(SetupWindowTest, SummaryAndWarningsFollowTheBoxes) {
    find<QCheckBox>(QStringLiteral("switch_%1").arg(model::kTimedHintSwitch))->click();
    EXPECT_TRUE(find<QLabel>("warnings")->isHidden()) << text("warnings").toStdString();
    find<QCheckBox>("switch_4")->click();
    EXPECT_TRUE(text("summary").contains(QStringLiteral("всичко освен:")))
        << text("summary").toStdString();
    EXPECT_TRUE(text("summary").contains(QStringLiteral("речник")));
    find<QCheckBox>(QStringLiteral("switch_%1").arg(model::kScrambledSwitch))->click();
    auto* warnings = find<QLabel>("warnings");
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("ключ 31 е включен")))
        << text("warnings").toStdString();
    EXPECT_EQ(warnings->accessibleDescription(), warnings->text());
    EXPECT_TRUE(warnings->accessibleName().isEmpty());  // the text itself is the name
}

// Times are typed as minutes:seconds; the table shows what the file will give.
TEST_F(SetupWindowTest, TaskTableTakesMinutesAndShowsTheSteps) {
    QTableWidget* tasks = find<QTableWidget>("tasks");
    ASSERT_GE(tasks->rowCount(), 4);
    EXPECT_EQ(tasks->item(0, 0)->text(), QStringLiteral("1. Факториел"));
    tasks->item(3, 1)->setData(Qt::EditRole, 3);
    tasks->item(3, 3)->setText(QStringLiteral("20:00"));
    EXPECT_EQ(tasks->item(3, 3)->text(), QStringLiteral("16:40"));
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("20:00 се записва като 16:40")))
        << text("warnings").toStdString();
    tasks->item(3, 1)->setData(Qt::EditRole, 1);
    EXPECT_EQ(window.form().settings().tasks[3], (config_tool::TaskSettings{1, 0, 1200}));
    // A bad time is told under the table until a good one is typed.
    for (const QString& bad : {QStringLiteral("седем"), QStringLiteral("7.30"),
                               QStringLiteral("1:60"), QStringLiteral("7:5")}) {
        tasks->item(3, 3)->setText(bad);
        EXPECT_EQ(tasks->item(3, 3)->text(), QStringLiteral("20:00"));
        EXPECT_FALSE(find<QLabel>("tasksNote")->isHidden());
        EXPECT_TRUE(text("tasksNote").contains(QStringLiteral("„%1“ не е време").arg(bad)))
            << text("tasksNote").toStdString();
    }
    tasks->item(3, 3)->setText(QStringLiteral("7:05"));
    EXPECT_EQ(window.form().realSeconds(3, setup::TaskTime::Countdown), 7 * 60 + 5);
    EXPECT_TRUE(find<QLabel>("tasksNote")->isHidden());

    // Plan times read as the task times do.
    QTableWidget* points = find<QTableWidget>("points");
    ASSERT_GE(points->rowCount(), 1);
    EXPECT_EQ(points->item(0, 2)->text(), QStringLiteral("4:03"));
    points->item(0, 1)->setData(Qt::EditRole, 50);
    EXPECT_EQ(window.form().settings().readingRates[0], 50);
    EXPECT_EQ(points->item(0, 2)->text(), QStringLiteral("20:05"));
}

// "12" typed over 15 commits once, on Enter; the tasks it drops come back.
TEST_F(SetupWindowTest, ACountTypedDigitByDigitCommitsOnce) {
    window.show();
    auto* count = find<QSpinBox>("taskCount");
    const config_tool::LessonSettings shipped = window.form().settings();
    count->setFocus();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("12"));
    EXPECT_EQ(window.form().settings().taskCount, 15);
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_EQ(window.form().settings().taskCount, 12);
    EXPECT_EQ(find<QTableWidget>("tasks")->rowCount(), 12);
    EXPECT_EQ(window.form().settings().listedTasks, shipped.listedTasks);
    count->setValue(15);
    EXPECT_EQ(window.form().settings().tasks, shipped.tasks);

    // Dropping a task the teacher changed asks first; "No" keeps it.
    find<QTableWidget>("tasks")->item(13, 3)->setText(QStringLiteral("50:00"));
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(QStringLiteral("Задача 14 има ваши промени")))
            << box->text().toStdString();
        box->button(QMessageBox::No)->click();
    });
    count->setValue(10);
    EXPECT_EQ(window.form().settings().taskCount, 15);
    EXPECT_EQ(count->value(), 15);
}

TEST_F(SetupWindowTest, UndoAndRedoFromTheMenu) {
    const auto action = [this](const QString& text) {
        for (QAction* a : window.findChildren<QAction*>()) {
            if (a->text().remove(u'&') == text) {
                return a;
            }
        }
        ADD_FAILURE() << text.toStdString();
        return static_cast<QAction*>(nullptr);
    };
    QAction* undo = action(QStringLiteral("Отмени"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));
    const int listed = window.form().settings().listedTasks;
    find<QCheckBox>("switch_4")->click();
    find<QSpinBox>("listedTasks")->setValue(listed + 2);
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(find<QSpinBox>("listedTasks")->value(), listed);
    undo->trigger();
    EXPECT_TRUE(find<QCheckBox>("switch_4")->isChecked());
    EXPECT_FALSE(window.isWindowModified());
    action(QStringLiteral("Върни"))->trigger();
    EXPECT_FALSE(find<QCheckBox>("switch_4")->isChecked());
}

TEST_F(SetupWindowTest, IdentityIsAmongTheAdvancedAndRefusesAForeignOne) {
    auto* identity = find<QLineEdit>("identity");
    EXPECT_EQ(identity->text(), QStringLiteral("KRAG4"));
    identity->selectAll();
    QTest::keyClicks(identity, QStringLiteral("krag4"));
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("урокът ще откаже")))
        << text("warnings").toStdString();
    EXPECT_EQ(window.form().settings().identity, QStringLiteral("krag4"));
}

TEST_F(SetupWindowTest, SavesShowsTheFileAndReopensIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(text("file"), QStringLiteral("Файл: нови настройки"));
    find<QCheckBox>("switch_4")->click();
    ASSERT_TRUE(window.isWindowModified());
    ASSERT_TRUE(window.saveTo(dir.filePath("KRAG4.DLM")));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(QFileInfo(dir.filePath("KRAG4.DLM")).size(), 600);
    EXPECT_EQ(text("file"), QStringLiteral("Файл: ") + dir.filePath("KRAG4.DLM"));
    EXPECT_TRUE(window.windowTitle().startsWith(dir.filePath("KRAG4.DLM")));
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Записано в ")));

    window.startFrom(setup::ShippedSetup::Classroom);
    EXPECT_TRUE(find<QCheckBox>("switch_4")->isChecked());
    ASSERT_TRUE(window.openPath(dir.path()));
    EXPECT_FALSE(find<QCheckBox>("switch_4")->isChecked());
    EXPECT_FALSE(window.isWindowModified());
}

// The lesson is tried in a folder under the cache holding the unsaved
// settings; a stand-in lesson on the path records where it ran. The folder
// stays after the window is gone: the trial writes its answers there.
TEST(SetupWindowTrial, TryStartsTheLessonInAFolderThatOutlivesTheWindow) {
    QTemporaryDir bin;
    QTemporaryDir cache;
    ASSERT_TRUE(bin.isValid() && cache.isValid());
    const QString found = bin.filePath("found");
    QFile lesson(bin.filePath("dulem"));
    ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
    lesson.write("#!/bin/sh\npwd > \"$0.part\" && mv \"$0.part\" \"" + QFile::encodeName(found) +
                 "\"\n");
    lesson.close();
    lesson.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));

    QString folder;
    QByteArray configBytes;
    {
        setup::SetupWindow window;
        window.findChild<QCheckBox*>("switch_4")->click();
        const bool started = window.tryLesson();
        qputenv("PATH", path);
        ASSERT_TRUE(started);
        folder = window.trialFolder();
        configBytes = window.form().configBytes();
        EXPECT_TRUE(folder.startsWith(cache.path() + "/dulem-setup/")) << folder.toStdString();
        EXPECT_TRUE(window.isWindowModified());
        EXPECT_TRUE(window.form().filePath().isEmpty());
        EXPECT_TRUE(window.findChild<QLabel*>("trial")->text().contains(folder));
    }
    for (int i = 0; i < 100 && !QFile::exists(found); ++i) {
        QTest::qWait(50);
    }
    QFile ran(found);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(), folder);
    QFile config(folder + "/KRAG4.DLM");
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), configBytes);
}

// Closing with unsaved changes asks; "Cancel" keeps the window, "Discard" closes it.
TEST_F(SetupWindowTest, ClosingWithUnsavedChangesAsks) {
    const auto answerWith = [](QMessageBox::StandardButton answer) {
        QTimer::singleShot(0, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->text().contains(QStringLiteral("не са записани")));
            box->button(answer)->click();
        });
    };
    window.show();
    EXPECT_TRUE(window.close());  // nothing changed: no question

    window.show();
    find<QCheckBox>("switch_4")->click();
    answerWith(QMessageBox::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    answerWith(QMessageBox::Discard);
    EXPECT_TRUE(window.close());
}

}  // namespace
