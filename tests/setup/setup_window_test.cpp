// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "config_tool.h"
#include "settings_text.h"
#include "switches.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

#include "qt_print.h"

namespace {

// Keys as the teacher presses them: to whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Sends the key to whichever widget holds the focus right now, so a test that moves the focus
    // changes where every later press lands.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Types each character as one key click to the focused widget; each character goes through
// toLatin1, so the text typed here is digits, colons and Latin letters.
void type(const QString& text) {
    for (const QChar c : text) {
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
}

// Searches every QAction under the window, menus or not, and returns the first whose text matches
// once the '&' mnemonic markers are removed, so "Запиши" finds "&Запиши".
QAction* menuAction(const QWidget& window, const QString& text) {
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->text().remove(u'&') == text) {
            return a;
        }
    }
    // A missing action is recorded as a test failure with its text, and the caller gets nullptr
    // back.
    ADD_FAILURE() << text.toStdString();
    return nullptr;
}

// Acts on the next modal window once it is up and has the focus.
void whenModal(std::function<void(QWidget*)> act, int tries = 100) {
    // Polls every 20 ms, for up to 100 retries (about two seconds), because a modal only appears
    // once the code under test enters its own event loop; the check needs the focus inside the
    // modal so that keys sent by act reach it.
    QTimer::singleShot(20, [act = std::move(act), tries]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isAncestorOf(QApplication::focusWidget())) {
            act(modal);
        } else if (tries > 0) {
            // Each retry schedules a fresh single shot with one try fewer and hands the action on
            // by move, so only one pending timer exists at a time.
            whenModal(std::move(act), tries - 1);
        } else {
            ADD_FAILURE() << "no modal window";
        }
    });
}

// Answers the next question box with the button.
void answerNextQuestion(QMessageBox::StandardButton answer) {
    // Registered before the call that opens the box, since that call blocks in the box's modal
    // loop until a button is clicked.
    whenModal([answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // ASSERT only leaves this lambda, not the test, when the modal is not a QMessageBox.
        ASSERT_NE(box, nullptr);
        box->button(answer)->click();
    });
}

// The settings a saved file holds, as the teacher's tool shows them.
config_tool::LessonSettings shownByTool(const QString& file) {
    // Runs the tool's "show" command on the file and parses its text output, so the comparison
    // checks what the file holds and not what the window believes it wrote.
    config_tool::ToolOutput output;
    EXPECT_EQ(config_tool::runTool({"show", file}, output), config_tool::kDone)
        << output.err.toStdString();
    const config_tool::ParsedSettings parsed = config_tool::parseSettings(output.out);
    EXPECT_TRUE(parsed.settings) << parsed.error.message.toStdString();
    // On a tool or parse failure the EXPECTs above record it and a default LessonSettings comes
    // back, so the caller's comparisons still run and fail visibly.
    return parsed.settings.value_or(config_tool::LessonSettings{});
}

// The window as a teacher uses it.
struct SetupWindowDriver {
    // Keyboard tests need the window shown and active; without this, focusWidget may be null and
    // press and type would send nowhere.
    void showActive() {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Opens the editor of a table cell from the keyboard, as typing on it does.
    void typeInCell(const QString& table, int row, int column, const QString& text) {
        // The table's third ancestor is taken as its page in "pages"; making it current shows the
        // table so the cell can take the focus and the typed keys.
        auto* t = find<QTableWidget>(table);
        find<QTabWidget>("pages")->setCurrentWidget(
            t->parentWidget()->parentWidget()->parentWidget());
        t->setFocus();
        // With the focus on the table and a current cell, the first typed key opens the cell's
        // editor, and the later keys go into that editor.
        t->setCurrentCell(row, column);
        type(text);
    }
    template <typename T>
    T* find(const QString& name) {
        // Uses EXPECT rather than ASSERT, so a missing widget is reported by name and the caller
        // gets nullptr.
        T* w = window.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& label) { return find<QLabel>(label)->text(); }

    // Built with the driver, so each driver, and each test through the fixture, starts from a
    // fresh window.
    setup::SetupWindow window;
};

// gtest builds a new fixture for each test, so each TEST_F gets its own window and can use find,
// text and window directly.
class SetupWindowTest : public ::testing::Test, public SetupWindowDriver {};

TEST_F(SetupWindowTest, EachSwitchBoxSetsItsNumberAndShowsItsMeaning) {
    int boxes = 0;
    // Walks the whole switch table: switches shown on no screen must have no box, every other one
    // must have a box bound to its number.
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
        // A click flips the form's switch, and the meaning label must then show the text for the
        // new state, hence whenOff when the switch was on before.
        box->click();
        EXPECT_EQ(window.form().switchOn(s.number), !was) << s.number;
        // The file's key names are no words for a teacher: the field's name stands for them.
        const std::string_view meaning = was ? s.whenOff : s.whenOn;
        EXPECT_EQ(text(QStringLiteral("meaning_%1").arg(s.number)),
                  QString::fromUtf8(meaning.data(), static_cast<qsizetype>(meaning.size()))
                      .replace(QStringLiteral("`listed`"), QStringLiteral("„В списъка при старт“"))
                      .remove(u'`'));
        // The second click restores the switch, which is why the window ends unmodified.
        box->click();
    }
    EXPECT_EQ(boxes, 28);                     // every switch the lesson reads has its box
    EXPECT_FALSE(window.isWindowModified());  // every box back as it was: nothing to save
}

// The warnings are the label's text and its accessible description, so a
// screen reader hears each change.
TEST_F(SetupWindowTest, SummaryAndWarningsFollowTheBoxes) {
    // The shipped setup's own choices (hints at once) are notes, not alarms.
    EXPECT_TRUE(find<QLabel>("warnings")->isHidden()) << text("warnings").toStdString();
    // With no alarms, the "known" label holds only notes, and the warnings label stays hidden.
    EXPECT_TRUE(text("known").startsWith(QStringLiteral("Бележка: ")))
        << text("known").toStdString();
    // Turning the timed-hint switch must not raise a warning either.
    find<QCheckBox>(QStringLiteral("switch_%1").arg(model::kTimedHintSwitch))->click();
    EXPECT_TRUE(find<QLabel>("warnings")->isHidden()) << text("warnings").toStdString();
    // Turning switch 4 off makes the summary take its "all except:" form and name what is left
    // out.
    find<QCheckBox>("switch_4")->click();
    EXPECT_TRUE(text("summary").contains(QStringLiteral("всичко освен:")))
        << text("summary").toStdString();
    EXPECT_TRUE(text("summary").contains(QStringLiteral("речник")));
    // The scrambled switch is the one that raises a warning naming key 31, and the label must then
    // be visible with that text.
    find<QCheckBox>(QStringLiteral("switch_%1").arg(model::kScrambledSwitch))->click();
    auto* warnings = find<QLabel>("warnings");
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("ключ 31 е включен")))
        << text("warnings").toStdString();
    // The description mirrors the text so assistive tools read the warning when it changes.
    EXPECT_EQ(warnings->accessibleDescription(), warnings->text());
    EXPECT_TRUE(warnings->accessibleName().isEmpty());  // the text itself is the name
}

// Times are typed as minutes:seconds; the table shows what the file will give.
TEST_F(SetupWindowTest, TaskTableTakesMinutesAndShowsTheSteps) {
    // The shipped setup gives at least four task rows; the first row is named with its number and
    // title.
    QTableWidget* tasks = find<QTableWidget>("tasks");
    ASSERT_GE(tasks->rowCount(), 4);
    EXPECT_EQ(tasks->item(0, 0)->text(), QStringLiteral("1. Факториел"));
    // Row 3 is set to level 3 before its time is typed; 20:00 is 1200 seconds, yet the cell then
    // shows 16:40, that is 1000 seconds, and the warnings name both times.
    tasks->item(3, 1)->setData(Qt::EditRole, 3);
    tasks->item(3, 3)->setText(QStringLiteral("20:00"));
    EXPECT_EQ(tasks->item(3, 3)->text(), QStringLiteral("16:40"));
    EXPECT_TRUE(text("warnings").contains(QStringLiteral("20:00 се записва като 16:40")))
        << text("warnings").toStdString();
    // Back at level 1, the stored task holds 1200 seconds, the 20:00 typed, with the level as its
    // first member.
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
    // 7:05 is taken as 7 × 60 + 5 = 425 seconds, and a good time hides the note again.
    tasks->item(3, 3)->setText(QStringLiteral("7:05"));
    EXPECT_EQ(window.form().realSeconds(3, setup::TaskTime::Countdown), 7 * 60 + 5);
    EXPECT_TRUE(find<QLabel>("tasksNote")->isHidden());

    // Plan times read as the task times do.
    QTableWidget* points = find<QTableWidget>("points");
    ASSERT_GE(points->rowCount(), 1);
    // The first plan row shows 4:03 at the shipped rate; setting its rate to 50 stores 50 and the
    // shown time becomes 20:05.
    EXPECT_EQ(points->item(0, 2)->text(), QStringLiteral("4:03"));
    points->item(0, 1)->setData(Qt::EditRole, 50);
    EXPECT_EQ(window.form().settings().readingRates[0], 50);
    EXPECT_EQ(points->item(0, 2)->text(), QStringLiteral("20:05"));
}

// "12" typed over 15 commits once, on Enter; the tasks it drops come back.
TEST_F(SetupWindowTest, ACountTypedDigitByDigitCommitsOnce) {
    // Only shown, not activated: keyClicks targets the spin box directly and does not depend on
    // the focus.
    window.show();
    auto* count = find<QSpinBox>("taskCount");
    const config_tool::LessonSettings shipped = window.form().settings();
    count->setFocus();
    count->selectAll();
    // Typing "12" passes through "1" first; the form must still hold 15 until Return, or the
    // single digit would drop fourteen tasks.
    QTest::keyClicks(count, QStringLiteral("12"));
    EXPECT_EQ(window.form().settings().taskCount, 15);
    QTest::keyClick(count, Qt::Key_Return);
    EXPECT_EQ(window.form().settings().taskCount, 12);
    EXPECT_EQ(find<QTableWidget>("tasks")->rowCount(), 12);
    EXPECT_EQ(window.form().settings().listedTasks, shipped.listedTasks);
    // Raising the count back to 15 must bring back the three dropped tasks exactly as shipped.
    count->setValue(15);
    EXPECT_EQ(window.form().settings().tasks, shipped.tasks);

    // Dropping a task the teacher changed asks first; "No" keeps it.
    find<QTableWidget>("tasks")->item(13, 3)->setText(QStringLiteral("50:00"));
    // Runs inside the question's modal loop opened by setValue below; it checks the box names task
    // 14 and answers No.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains(QStringLiteral("Задача 14 има ваши промени")))
            << box->text().toStdString();
        box->button(QMessageBox::No)->click();
    });
    // Ten tasks would drop rows 10 to 14, task 14 among them; after No, both the form and the spin
    // box stay at 15.
    count->setValue(10);
    EXPECT_EQ(window.form().settings().taskCount, 15);
    EXPECT_EQ(count->value(), 15);
}

TEST_F(SetupWindowTest, UndoAndRedoFromTheMenu) {
    const auto action = [this](const QString& text) { return menuAction(window, text); };
    // Undo starts disabled with Ctrl+Z as its shortcut, since a fresh window has nothing to undo.
    QAction* undo = action(QStringLiteral("Отмени"));
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    const int listed = window.form().settings().listedTasks;
    find<QCheckBox>("switch_4")->click();
    find<QSpinBox>("listedTasks")->setValue(listed + 2);
    ASSERT_TRUE(undo->isEnabled());
    // Two undos take back both edits in reverse order and leave the window unmodified; redo then
    // reapplies the first edit, switch 4 turning off again.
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
    // The shipped identity is KRAG4; lowercase typing is taken into the form as typed, with no
    // Enter needed, and the warning text says the lesson will refuse it.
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
    // A new window has no file, so the file label shows the text for new settings.
    EXPECT_EQ(text("file"), QStringLiteral("Файл: нови настройки"));
    find<QCheckBox>("switch_4")->click();
    ASSERT_TRUE(window.isWindowModified());
    // Saving clears the modified flag and writes a 600-byte file; the path then shows in the file
    // label and the title, and the status bar reports the save.
    ASSERT_TRUE(window.saveTo(dir.filePath("KRAG4.DLM")));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(QFileInfo(dir.filePath("KRAG4.DLM")).size(), 600);
    EXPECT_EQ(text("file"), QStringLiteral("Файл: ") + dir.filePath("KRAG4.DLM"));
    EXPECT_TRUE(window.windowTitle().startsWith(dir.filePath("KRAG4.DLM")));
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("Записано в ")));

    // Starting again from the classroom setup turns switch 4 back on, so the reopen below can be
    // seen to read the file.
    window.startFrom(setup::ShippedSetup::Classroom);
    EXPECT_TRUE(find<QCheckBox>("switch_4")->isChecked());
    // Opening the folder, not the file, finds the KRAG4.DLM saved in it; the window then shows the
    // saved off state and is unmodified.
    ASSERT_TRUE(window.openPath(dir.path()));
    EXPECT_FALSE(find<QCheckBox>("switch_4")->isChecked());
    EXPECT_FALSE(window.isWindowModified());
}

// The lesson is tried in a folder under the cache holding the unsaved
// settings; a stand-in lesson on the path records where it ran. The folder
// stays after the window is gone: the trial writes its answers there.
TEST(SetupWindowTrial, TryStartsTheLessonInAFolderThatOutlivesTheWindow) {
    // A script named dulem in a temporary bin folder goes first on PATH, so tryLesson starts it
    // instead of any other dulem.
    QTemporaryDir bin;
    QTemporaryDir cache;
    ASSERT_TRUE(bin.isValid() && cache.isValid());
    const QString found = bin.filePath("found");
    QFile lesson(bin.filePath("dulem"));
    ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
    // The script writes its working folder to a .part file and then renames it, so the polling
    // below never reads a half-written result.
    lesson.write("#!/bin/sh\npwd > \"$0.part\" && mv \"$0.part\" \"" + QFile::encodeName(found) +
                 "\"\n");
    lesson.close();
    lesson.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
    // The cache home is set so the trial folder is made inside the temporary cache folder.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));

    QString folder;
    QByteArray configBytes;
    {
        setup::SetupWindow window;
        window.findChild<QCheckBox*>("switch_4")->click();
        const bool started = window.tryLesson();
        // PATH is restored before any ASSERT, since a failing ASSERT returns at once.
        qputenv("PATH", path);
        ASSERT_TRUE(started);
        folder = window.trialFolder();
        configBytes = window.form().configBytes();
        // The trial keeps the settings unsaved: the window stays modified, has no file path, and
        // the trial label shows the folder.
        EXPECT_TRUE(folder.startsWith(cache.path() + "/dulem-setup/")) << folder.toStdString();
        EXPECT_TRUE(window.isWindowModified());
        EXPECT_TRUE(window.form().filePath().isEmpty());
        EXPECT_TRUE(window.findChild<QLabel*>("trial")->text().contains(folder));
    }
    // Waits up to 100 × 50 ms = 5 seconds for the script to finish, after the window has been
    // destroyed.
    for (int i = 0; i < 100 && !QFile::exists(found); ++i) {
        QTest::qWait(50);
    }
    QFile ran(found);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The script ran in the trial folder, and that folder still holds the form's config bytes
    // taken before the window went away.
    EXPECT_EQ(QString::fromUtf8(ran.readAll()).trimmed(), folder);
    QFile config(folder + "/KRAG4.DLM");
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), configBytes);
}

// Closing with unsaved changes asks; "Cancel" keeps the window, "Discard" closes it.
TEST_F(SetupWindowTest, ClosingWithUnsavedChangesAsks) {
    const auto answerWith = [](QMessageBox::StandardButton answer) {
        // Zero-delay timer: it fires inside the question's modal loop that close() opens, checks
        // the unsaved-changes text and clicks the answer.
        QTimer::singleShot(0, [answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->text().contains(QStringLiteral("не са записани")));
            box->button(answer)->click();
        });
    };
    window.show();
    // An unmodified window closes without any question, so no answer is scheduled here.
    EXPECT_TRUE(window.close());  // nothing changed: no question

    window.show();
    find<QCheckBox>("switch_4")->click();
    answerWith(QMessageBox::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    answerWith(QMessageBox::Discard);
    EXPECT_TRUE(window.close());
}

// Whatever the window shows when the teacher saves, tries or closes is in the
// file: each field typed into, without Enter, then each way out.
TEST(SetupWindowSaves, WhatIsTypedIsWhatEverySavePathWrites) {
    QTemporaryDir dir;
    QTemporaryDir bin;
    ASSERT_TRUE(dir.isValid() && bin.isValid());
    QFile lesson(bin.filePath("dulem"));
    ASSERT_TRUE(lesson.open(QIODevice::WriteOnly));
    // A script that only exits, so F5 can start a lesson without the test waiting on it.
    lesson.write("#!/bin/sh\n");
    lesson.close();
    lesson.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
    qputenv("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));

    using Settings = config_tool::LessonSettings;
    // Each edit types into one field without Enter and names the settings check the saved file
    // must pass.
    const struct {
        const char* field;
        std::function<void(SetupWindowDriver&)> typeIt;
        std::function<bool(const Settings&)> holds;
    } edits[] = {
        {"count",
         [](auto& t) {
             // The count field has the focus and its text selected, so "10" replaces 15 instead of
             // being added to it.
             t.template find<QSpinBox>("taskCount")->setFocus();
             t.template find<QSpinBox>("taskCount")->selectAll();
             type("10");
         },
         [](const Settings& s) { return s.taskCount == 10; }},
        {"time", [](auto& t) { t.typeInCell("tasks", 1, 3, "9:00"); },
         [](const Settings& s) { return s.tasks[1].countdownSeconds == 540; }},
        {"level", [](auto& t) { t.typeInCell("tasks", 0, 1, "2"); },
         [](const Settings& s) { return s.tasks[0].level == 2; }},
        {"rate", [](auto& t) { t.typeInCell("points", 0, 1, "50"); },
         [](const Settings& s) { return s.readingRates[0] == 50; }},
    };
    // Each way saves through one path and returns the file that path wrote.
    const struct {
        const char* path;
        std::function<QString(setup::SetupWindow&)> take;  // the file written
    } ways[] = {
        {"Ctrl+S",
         [](auto& w) {
             press(Qt::Key_S, Qt::ControlModifier);
             return w.form().filePath();
         }},
        {"menu",
         [](auto& w) {
             menuAction(w, QStringLiteral("Запиши"))->trigger();
             return w.form().filePath();
         }},
        {"button",
         [](auto& w) {
             w.template findChild<QAbstractButton*>("save")->click();
             return w.form().filePath();
         }},
        {"F5",
         [](auto& w) {
             press(Qt::Key_F5);
             // F5 writes the settings into the trial folder instead of the saved file.
             return w.trialFolder() + "/KRAG4.DLM";
         }},
        {"Ctrl+Q",
         [](auto& w) {
             // Scheduled first, since Ctrl+Q blocks in the close question until Save is clicked.
             answerNextQuestion(QMessageBox::Save);
             press(Qt::Key_Q, Qt::ControlModifier);
             EXPECT_FALSE(w.isVisible());
             return w.form().filePath();
         }},
    };
    // All 4 edits meet all 5 ways, 20 runs, each with a fresh driver.
    for (const auto& edit : edits) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(edit.field) + " then " + way.path);
            SetupWindowDriver t;
            t.showActive();
            // Saving first gives the window a file, so Ctrl+S, the menu and the button write to it
            // without opening a file dialog.
            ASSERT_TRUE(t.window.saveTo(dir.filePath("KRAG4.DLM")));
            edit.typeIt(t);
            EXPECT_TRUE(t.window.isWindowModified());  // typed, not yet taken
            const QString file = way.take(t.window);
            EXPECT_TRUE(edit.holds(shownByTool(file)));
            // Besides the one edited field, the whole file must match everything the form holds.
            EXPECT_EQ(shownByTool(file), t.window.form().settings());
        }
    }
    qputenv("PATH", path);
}

// A number past the range stays typed, is refused on Enter beside the field
// with the range, and the value stays; a good one clears the word.
TEST_F(SetupWindowTest, ANumberOutOfRangeIsRefusedBesideTheField) {
    showActive();
    auto* count = find<QSpinBox>("taskCount");
    find<QTabWidget>("pages")->setCurrentIndex(2);
    // The count's maximum is the form's most tasks, and the refusal note names the range 0 up to
    // it.
    EXPECT_EQ(count->maximum(), window.form().mostTasks());
    const QString range = QStringLiteral("от 0 до %1").arg(window.form().mostTasks());
    EXPECT_TRUE(window.findChild<QWidget*>()->window() == &window);
    count->setFocus();
    count->selectAll();
    type("45");
    // The spin box keeps showing the typed 45; Return refuses it, the form and spin box stay at
    // 15, and countsNote names the text with the range.
    EXPECT_EQ(count->text(), QStringLiteral("45"));
    press(Qt::Key_Return);
    EXPECT_EQ(window.form().settings().taskCount, 15);
    EXPECT_EQ(count->value(), 15);
    EXPECT_TRUE(text("countsNote").contains(QStringLiteral("„45“ не е взето")) &&
                text("countsNote").contains(range))
        << text("countsNote").toStdString();
    count->selectAll();
    type("12");
    press(Qt::Key_Return);
    // A good value is taken and hides the note.
    EXPECT_EQ(window.form().settings().taskCount, 12);
    EXPECT_TRUE(find<QLabel>("countsNote")->isHidden());

    // A date the calendar has not is no date either.
    auto* date = find<QSpinBox>("date");
    const int shippedDate = window.form().settings().date;
    date->setFocus();
    date->selectAll();
    // The date field refuses a number that is not a calendar date the same way; its note sits
    // under the advanced fields.
    type("20261399");
    press(Qt::Key_Return);
    EXPECT_EQ(window.form().settings().date, shippedDate);
    EXPECT_EQ(date->value(), shippedDate);
    EXPECT_TRUE(text("advancedNote").contains(QStringLiteral("„20261399“ не е взето")))
        << text("advancedNote").toStdString();

    // Refused on the way to saving: nothing is written, the word is there.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto* listed = find<QSpinBox>("listedTasks");
    listed->setFocus();
    listed->selectAll();
    // Listed tasks can be at most the task count, now 12, so 13 is refused; it is left typed and
    // focused, without Enter, to show that saveTo takes it first.
    type("13");
    EXPECT_EQ(listed->text(), QStringLiteral("13"));
    EXPECT_EQ(QApplication::focusWidget(), listed);
    // The refusal stops the save before any file is written, and the note gives the range 0 to 12.
    EXPECT_FALSE(window.saveTo(dir.filePath("KRAG4.DLM")));
    EXPECT_FALSE(QFile::exists(dir.filePath("KRAG4.DLM")));
    EXPECT_TRUE(text("countsNote").contains(QStringLiteral("от 0 до 12")))
        << text("countsNote").toStdString();
}

// A wheel passing over a field that has not the focus changes nothing.
TEST_F(SetupWindowTest, AWheelChangesOnlyTheFieldWithTheFocus) {
    showActive();
    find<QTabWidget>("pages")->setCurrentIndex(2);
    const config_tool::LessonSettings before = window.form().settings();
    // One notch down, an angle delta of -120, sent straight to the widget under the middle of the
    // given area.
    const auto wheel = [](QWidget* over) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent turn(at, over->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &turn);
    };
    auto* tasks = find<QTableWidget>("tasks");
    const QRect level = tasks->visualItemRect(tasks->item(2, 1));
    // Aims at the level cell of row 2, or the viewport itself when no child widget sits there.
    wheel(tasks->viewport()->childAt(level.center()) ? tasks->viewport()->childAt(level.center())
                                                     : tasks->viewport());
    // The focus goes to the identity line, so the wheel over the task count must change nothing.
    find<QLineEdit>("identity")->setFocus();
    wheel(find<QSpinBox>("taskCount"));
    EXPECT_EQ(window.form().settings(), before);
    find<QSpinBox>("taskCount")->setFocus();
    // With the focus on it, one notch down lowers the count by one: 15 becomes 14.
    wheel(find<QSpinBox>("taskCount"));
    EXPECT_EQ(window.form().settings().taskCount, before.taskCount - 1);
}

// Undo and redo work with the cursor in a number field; every shortcut is in
// the menu, and each underlined letter opens one thing.
TEST_F(SetupWindowTest, ShortcutsWorkInANumberFieldAndLettersAreUnique) {
    showActive();
    find<QTabWidget>("pages")->setCurrentIndex(2);
    auto* count = find<QSpinBox>("taskCount");
    count->setFocus();
    count->selectAll();
    type("10");
    // Ctrl+Z with only uncommitted text restores the shown 15 and leaves the window unmodified.
    press(Qt::Key_Z, Qt::ControlModifier);  // drops what is typed
    EXPECT_EQ(count->text(), QStringLiteral("15"));
    EXPECT_FALSE(window.isWindowModified());
    count->selectAll();
    type("10");
    press(Qt::Key_Return);
    // After Return commits 10, Ctrl+Z undoes it in the form and Ctrl+Shift+Z redoes it, and the
    // spin box follows.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.form().settings().taskCount, 15);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window.form().settings().taskCount, 10);
    EXPECT_EQ(count->value(), 10);

    // In the name's line the line's own undo goes back, and the form with it.
    find<QTabWidget>("pages")->setCurrentIndex(4);
    auto* identity = find<QLineEdit>("identity");
    identity->setFocus();
    // Cursor to the end with no selection, so "X" is appended and the line's undo takes exactly
    // that letter away.
    identity->end(false);
    type("X");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(identity->text(), QStringLiteral("KRAG4"));
    EXPECT_EQ(window.form().settings().identity, QStringLiteral("KRAG4"));

    EXPECT_EQ(menuAction(window, QStringLiteral("Запиши като…"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    QStringList letters;
    // Collects the letter after the first '&', in lower case; texts without one add nothing.
    const auto letterOf = [&](const QString& text) {
        const qsizetype at = text.indexOf(u'&');
        if (at >= 0 && at + 1 < text.size()) {
            letters.append(text.mid(at + 1, 1).toLower());
        }
    };
    for (QAction* menu : window.menuBar()->actions()) {
        letterOf(menu->text());
    }
    auto* pages = find<QTabWidget>("pages");
    for (int i = 0; i < pages->count(); ++i) {
        letterOf(pages->tabText(i));
    }
    // Only labels with a buddy count, since only those move the focus when their letter is
    // pressed.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy()) {
            letterOf(label->text());
        }
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        letterOf(button->text());
    }
    EXPECT_GE(letters.size(), 12);
    // A set smaller than the list means some letter opens two things; the message lists every
    // letter found.
    EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size())
        << letters.join(' ').toStdString();
}

// Tab leaves the task table in one step, also from an open cell (taking
// what was typed); every control that takes the focus has a name.
TEST_F(SetupWindowTest, TabLeavesTheTableAndEveryControlHasAName) {
    showActive();
    // The cell editor is left open with 9:00 typed; Tab must commit it as 9 × 60 = 540 seconds and
    // move the focus out of the table.
    typeInCell("tasks", 1, 3, "9:00");
    auto* tasks = find<QTableWidget>("tasks");
    press(Qt::Key_Tab);
    EXPECT_FALSE(tasks->isAncestorOf(QApplication::focusWidget()) ||
                 QApplication::focusWidget() == tasks);
    EXPECT_EQ(window.form().realSeconds(1, setup::TaskTime::Countdown), 540);
    // From the table itself, without an open editor, one Tab also leaves it.
    tasks->setFocus();
    press(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), tasks);
    EXPECT_FALSE(tasks->isAncestorOf(QApplication::focusWidget()));

    for (QWidget* w : window.findChildren<QWidget*>()) {
        // Every widget reachable by Tab needs an accessible name; focus proxies, scroll areas and
        // tab bars are left out.
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            !qobject_cast<QScrollArea*>(w) && !qobject_cast<QTabBar*>(w)) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

// New settings are first offered to the lesson folder, made when missing,
// never to the folder the program started from.
TEST_F(SetupWindowTest, TheFirstSaveGoesToTheLessonFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The lesson folder does not exist yet, under a temporary home, named with non-ASCII letters.
    const QString lessonDir = home.filePath("Дулем");
    qputenv("DULEM_LESSON_DIR", QFile::encodeName(lessonDir));
    showActive();
    find<QCheckBox>("switch_4")->click();
    QString offered;
    // Records the folder the file dialog offers, then Return accepts it with the name it proposes.
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        offered = dialog->directory().absolutePath();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Ctrl+S on settings with no file opens the dialog and blocks until the whenModal action
    // accepts it.
    press(Qt::Key_S, Qt::ControlModifier);
    qunsetenv("DULEM_LESSON_DIR");
    EXPECT_EQ(offered, lessonDir);
    // The accepted dialog leads to the folder being made and the 600-byte KRAG4.DLM being written
    // in it.
    EXPECT_EQ(window.form().filePath(), lessonDir + "/KRAG4.DLM");
    EXPECT_EQ(QFileInfo(lessonDir + "/KRAG4.DLM").size(), 600);
}

}  // namespace
