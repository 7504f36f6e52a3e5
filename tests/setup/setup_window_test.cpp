// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "switches.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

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
        const std::string_view meaning = was ? s.whenOff : s.whenOn;
        EXPECT_EQ(
            text(QStringLiteral("meaning_%1").arg(s.number)),
            QString::fromUtf8(meaning.data(), static_cast<qsizetype>(meaning.size())).remove(u'`'));
        box->click();
    }
    EXPECT_GT(boxes, 20);
    EXPECT_TRUE(window.isWindowModified());
}

TEST_F(SetupWindowTest, SummaryAndWarningsFollowTheBoxes) {
    find<QSpinBox>("taskCount")->setValue(15);
    EXPECT_TRUE(find<QLabel>("warnings")->isHidden());
    find<QCheckBox>("switch_4")->click();
    EXPECT_TRUE(text("summary").contains(QStringLiteral("всичко освен: речник")))
        << text("summary").toStdString();
    find<QCheckBox>(QStringLiteral("switch_%1").arg(model::kScrambledSwitch))->click();
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("ключ 31 е включен")))
        << text("warnings").toStdString();
    find<QCheckBox>(QStringLiteral("switch_%1").arg(model::kScrambledSwitch))->click();
    QTableWidget* tasks = find<QTableWidget>("tasks");
    ASSERT_EQ(tasks->rowCount(), 15);
    find<QSpinBox>("taskCount")->setValue(17);
    ASSERT_EQ(tasks->rowCount(), 17);
    EXPECT_FALSE(find<QLabel>("warnings")->isHidden());
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("задачи 16, 17 са преброени")))
        << text("warnings").toStdString();
}

TEST_F(SetupWindowTest, TaskTableShowsTheRealMinutes) {
    QTableWidget* tasks = find<QTableWidget>("tasks");
    ASSERT_GE(tasks->rowCount(), 4);
    // Task 4 of the classroom setup: level 3, 1 s.
    EXPECT_EQ(tasks->item(3, 4)->text(), QStringLiteral("16,7 мин"));
    tasks->item(3, 0)->setData(Qt::EditRole, 2);
    EXPECT_EQ(window.form().settings().tasks[3].level, 2);
    EXPECT_EQ(tasks->item(3, 4)->text(), QStringLiteral("0,2 мин"));
    tasks->item(3, 2)->setData(Qt::EditRole, 60);
    EXPECT_EQ(tasks->item(3, 4)->text(), QStringLiteral("10,0 мин"));
    EXPECT_FALSE(tasks->item(3, 4)->flags() & Qt::ItemIsEditable);

    QTableWidget* points = find<QTableWidget>("points");
    ASSERT_GE(points->rowCount(), 1);
    EXPECT_EQ(points->item(0, 2)->text(), QStringLiteral("4,0 мин"));
    points->item(0, 1)->setData(Qt::EditRole, 50);
    EXPECT_EQ(window.form().settings().readingRates[0], 50);
    EXPECT_EQ(points->item(0, 2)->text(), QStringLiteral("20,1 мин"));
}

TEST_F(SetupWindowTest, AdvancedFieldsAreFoldedAndRefuseAForeignIdentity) {
    auto* fields = find<QGroupBox>("advanced");
    EXPECT_TRUE(fields->isHidden());
    find<QToolButton>("advancedFold")->click();
    EXPECT_FALSE(fields->isHidden());
    auto* identity = find<QLineEdit>("identity");
    EXPECT_EQ(identity->text(), QStringLiteral("KRAG4"));
    identity->selectAll();
    QTest::keyClicks(identity, QStringLiteral("krag4"));
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("урокът ще откаже")))
        << text("warnings").toStdString();
    EXPECT_EQ(window.form().settings().identity, QStringLiteral("krag4"));
}

TEST_F(SetupWindowTest, SavesAndReopensAFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    find<QCheckBox>("switch_4")->click();
    ASSERT_TRUE(window.isWindowModified());
    ASSERT_TRUE(window.saveInto(dir.path()));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(QFileInfo(dir.filePath("KRAG4.DLM")).size(), 600);
    EXPECT_TRUE(text("folder").contains(dir.path()));

    window.startFrom(setup::ShippedSetup::Classroom);
    EXPECT_TRUE(find<QCheckBox>("switch_4")->isChecked());
    ASSERT_TRUE(window.openPath(dir.path()));
    EXPECT_FALSE(find<QCheckBox>("switch_4")->isChecked());
    EXPECT_FALSE(window.isWindowModified());
}

}  // namespace

// The lesson is tried in a scratch folder holding the unsaved settings; a
// stand-in lesson on the path records where it ran and what it found.
TEST_F(SetupWindowTest, TryStartsTheLessonWithTheUnsavedSettings) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString found = bin.filePath("found");
    QFile lesson(bin.filePath("dulem"));
    ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
    lesson.write("#!/bin/sh\ncp KRAG4.DLM \"$0.part\" && mv \"$0.part\" \"" +
                 QFile::encodeName(found) + "\"\n");
    lesson.close();
    lesson.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);

    find<QCheckBox>("switch_4")->click();
    const bool started = window.tryLesson();
    qputenv("PATH", path);
    ASSERT_TRUE(started);
    for (int i = 0; i < 100 && !QFile::exists(found); ++i) {
        QTest::qWait(50);
    }
    QFile copy(found);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), window.form().configBytes());
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(window.form().folder().isEmpty());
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
