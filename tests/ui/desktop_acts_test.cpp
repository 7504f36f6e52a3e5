// SPDX-License-Identifier: GPL-3.0-or-later
// On a real desktop the toolkit does things no person did: a window manager
// focuses a new window, a list that gains the focus makes a row current.
// None of these is a choice; a refused choice leaves the highlight on the
// shown task; no text leaves or enters a field but by typing.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

#include "caption_label.h"
#include "content_loader.h"
#include "desktop_platform.h"
#include "desktop_window_host.h"
#include "dulem.h"
#include "dulem_n.h"
#include "fake_platform.h"
#include "list_clicks.h"
#include "qt_print.h"
#include "scratch_directory.h"

namespace {

using tasks::Dulem_n;

// The lesson with its plan open and the tasks screen showing task 1 of twelve.
// Its members are open to the tables of cases below.
class DesktopActs : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(m_scratch.isValid());
        model::ContentLoader().load(tables);
        // The task list's twelve entries come from entries 1 to 12 of Uslowie_L(0) and are
        // appended before the lesson loads.
        for (int n = 1; n <= 12; ++n) {
            tables.ofDulem_n.List_Un(1).append(tables.ofDulem_Zad.Uslowie_L(0).entry(n));
        }
        lesson = std::make_unique<lesson::Dulem>(tables, fake, &host);
        lesson->Form_Load();
        lesson->start();
        // Without a configuration both lists are closed; these tests open them.
        lesson->List_Ur_0.setEnabled(true);
        tasks().List_Un_1.setEnabled(true);
        // Showing the screen and choosing index 0 puts task 1 up. Any messages this raised are
        // cleared, so each test starts with none.
        tasks().show();
        tasks().List_Un_1.setSelectedIndex(0);
        fake.messages.clear();
    }
    void TearDown() override {
        // The lesson and its windows go while the host still exists, and processEvents then runs
        // the deletions they queued.
        lesson.reset();
        QApplication::processEvents();
    }

    // The tasks screen belongs to the lesson and lives as long as it does.
    Dulem_n& tasks() { return lesson->tasksScreen(); }
    ui::FormWidget* form(const controls::Window& window) { return host.formOf(window); }
    template <typename W>
    W* widget(const controls::Window& window, const char* name) {
        return form(window)->findChild<W*>(QString::fromLatin1(name));
    }
    QListWidget* taskList() { return widget<QListWidget>(tasks(), "List_Un_1"); }
    QPlainTextEdit* answer() { return widget<QPlainTextEdit>(tasks(), "Text_Un_0"); }
    // Sets both the window system's active window and Qt's own, so the focus changes below act on
    // an active window.
    void activate(QWidget* window) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }
    void openLevelWindow() {
        // Opens the level window through the tasks screen's menu action.
        form(tasks())->findChild<QAction*>(QStringLiteral("mnu_Tip_Wid"))->trigger();
    }

    model::Tables tables;
    FakePlatform fake;
    ui::DesktopWindowHost host;
    std::unique_ptr<lesson::Dulem> lesson;

  private:
    ScratchDirectory m_scratch;
};

// One toolkit act that no person chose, named for the trace.
struct Housekeeping {
    const char* what;
    std::function<void(DesktopActs&)> act;
};

// Each act leaves every list's choice where it was and asks nothing.
TEST_F(DesktopActs, ToolkitHousekeepingChoosesNothing) {
    // The first act gives the plan list the focus by Tab. The second opens the level window and
    // lets its list take the focus as an activated window would.
    const std::vector<Housekeeping> cases = {
        {"the plan list gains the focus by Tab",
         [](DesktopActs& t) {
             t.activate(t.form(*t.lesson));
             t.widget<QListWidget>(*t.lesson, "List_Ur_0")->setFocus(Qt::TabFocusReason);
         }},
        {"a newly shown level window receives the focus",
         [](DesktopActs& t) {
             t.openLevelWindow();
             QWidget* levels = t.form(*t.tasks().levelWindow());
             t.activate(levels);
             levels->findChild<QListWidget*>(QStringLiteral("Wremena_3"))
                 ->setFocus(Qt::ActiveWindowFocusReason);
         }},
    };
    for (const Housekeeping& c : cases) {
        SCOPED_TRACE(c.what);
        // The task chosen before the act is the one expected after it.
        const int task = tasks().List_Un_1.selectedIndex();
        c.act(*this);
        QApplication::processEvents();
        // -1 means the plan list still has no row chosen, and PointTimes[0] staying 0 shows that
        // no plan point started.
        EXPECT_EQ(lesson->List_Ur_0.selectedIndex(), -1);
        EXPECT_EQ(lesson->PointTimes[0], 0) << "no point started";
        EXPECT_EQ(tasks().List_Un_1.selectedIndex(), task);
        EXPECT_TRUE(fake.messages.empty()) << fake.messageTexts().join(u'|').toStdString();
        // Once the level window exists, the focus its list took must not have hidden it.
        if (tasks().levelWindow()) {
            EXPECT_TRUE(form(*tasks().levelWindow())->isVisible()) << "the level window stays";
        }
    }
}

// One way the student picks another row of the task list.
struct RefusedChoice {
    const char* how;
    std::function<void(QListWidget*)> choose;
};

TEST_F(DesktopActs, RefusedChoiceLeavesTheHighlightOnTheShownTask) {
    const std::vector<RefusedChoice> cases = {
        {"mouse", [](QListWidget* list) { clickRow(list, 2); }},
        {"keyboard",
         [](QListWidget* list) {
             list->setFocus(Qt::TabFocusReason);
             QTest::keyClick(list, Qt::Key_Down);
         }},
    };
    activate(form(tasks()));
    for (const RefusedChoice& c : cases) {
        SCOPED_TRACE(c.how);
        fake.messages.clear();
        // No refuses the change question, and the single message shows that only it was asked.
        fake.answers = {platform::MessageButton::No};
        c.choose(taskList());
        EXPECT_EQ(fake.messages.size(), 1U) << "the change question";
        EXPECT_EQ(tasks().selectedTaskNumber(), 1);
        // After the refusal, row 0 (task 1) is both current and the only selected row, so the
        // highlight did not move to the row picked.
        EXPECT_EQ(taskList()->currentRow(), 0);
        ASSERT_EQ(taskList()->selectedItems().size(), 1);
        EXPECT_EQ(taskList()->row(taskList()->selectedItems().front()), 0);
    }
    fake.answers = {platform::MessageButton::Yes};
    // With Yes, the same click moves to row 2, which is task 3.
    clickRow(taskList(), 2);
    EXPECT_EQ(tasks().selectedTaskNumber(), 3);
    EXPECT_EQ(taskList()->currentRow(), 2);
}

TEST_F(DesktopActs, AnswerFieldTakesTextOnlyFromTheKeyboard) {
    QPlainTextEdit* field = answer();
    // Typing reaches the logic field, which the rest of the test checks stays unchanged.
    QTest::keyClicks(field, QStringLiteral("f(n)"));
    ASSERT_EQ(tasks().Text_Un[Dulem_n::kAnswerField].text(), QStringLiteral("f(n)"));

    QMimeData dragged;
    dragged.setText(QStringLiteral("чужд текст"));
    // Drag enter is refused and the widget does not accept drops, so the drop sent next leaves the
    // text alone.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted()) << "a drag is refused";
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field->viewport(), &drop);
    EXPECT_FALSE(field->acceptDrops());

    // The clipboard holds other text. Ctrl+V, Shift+Insert and a middle click, the usual paste
    // paths, all leave the field as typed.
    QGuiApplication::clipboard()->setText(QStringLiteral("чужд текст"));
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::mouseClick(field->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("f(n)"));

    // Copy and cut carry nothing out, and cut keeps the text.
    field->selectAll();
    // With all the text selected, Ctrl+C and Ctrl+X leave the clipboard holding the earlier text,
    // and the cut removes nothing from the field.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("чужд текст"));
    EXPECT_EQ(field->toPlainText(), QStringLiteral("f(n)"));
    // No context menu is offered, so its copy and paste entries are not there either.
    EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(tasks().Text_Un[Dulem_n::kAnswerField].text(), QStringLiteral("f(n)"));
}

TEST_F(DesktopActs, TickEmptiesTheClipboardAndThePrimarySelection) {
    ui::DesktopPlatform platform(host);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("копие"));
    // The primary selection exists only on some platforms. Where it does not, reading it gives an
    // empty string anyway.
    if (clipboard->supportsSelection()) {
        clipboard->setText(QStringLiteral("избрано"), QClipboard::Selection);
    }
    platform.clearClipboard();
    EXPECT_EQ(clipboard->text(), QString());
    EXPECT_EQ(clipboard->text(QClipboard::Selection), QString());
}

// Message 1 keeps its own words; where the lesson looked goes under them.
TEST_F(DesktopActs, MessageDetailsGoUnderTheCatalogueText) {
    ui::DesktopPlatform platform(host);
    // The catalogue message for a missing configuration, built for the folder "/класна".
    const model::CatalogueMessage message = model::missingConfigMessage(QStringLiteral("/класна"));
    QString text;
    QString details;
    // showMessage blocks in the box's own event loop, so a zero-delay timer runs inside it. The
    // timer reads the visible box's texts and clicks OK to end it.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible()) {
                text = box->text();
                details = box->informativeText();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    EXPECT_EQ(platform.showMessage(message), platform::MessageButton::Ok);
    // The box shows CR LF line ends as single LF. The details go into the informative text and
    // name the file looked for under the folder.
    EXPECT_EQ(text, QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(details, message.details);
    EXPECT_TRUE(details.contains(QStringLiteral("/класна/KRAG4.DLM")));
}

TEST_F(DesktopActs, SecondaryWindowsAndMessagesStayWithTheirOpener) {
    activate(form(tasks()));
    openLevelWindow();
    QWidget* levels = form(*tasks().levelWindow());
    ASSERT_NE(levels->windowHandle(), nullptr);
    // The level window's native handle is transient for the tasks form, and openerWindow names the
    // tasks form as its opener. Neither main screen is secondary.
    EXPECT_EQ(levels->windowHandle()->transientParent(), form(tasks())->windowHandle());
    EXPECT_EQ(ui::openerWindow(levels), form(tasks()));
    EXPECT_FALSE(form(tasks())->isSecondary());
    EXPECT_FALSE(form(*lesson)->isSecondary());
}

TEST_F(DesktopActs, TabFollowsTheReadingOrderOfBothScreens) {
    // Walks the focus chain from first until it comes round again, keeping named, visible,
    // Tab-reachable siblings of first. The result is that screen's Tab order.
    auto tabOrder = [](QWidget* first) {
        QStringList names{first->objectName()};
        for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty() &&
                w->isVisibleTo(first->window()) && w->parentWidget() == first->parentWidget()) {
                names.append(w->objectName());
            }
        }
        return names;
    };
    EXPECT_EQ(tabOrder(widget<QWidget>(*lesson, "Text_U_0")),
              QStringList({"Text_U_0", "List_Ur_0", "Picture_Ur_0", "Text_U_1"}));
    // The tasks screen's order runs from the picture through the lists and text fields, with the
    // answer field last.
    EXPECT_EQ(tabOrder(widget<QWidget>(tasks(), "Picture_Un_0")),
              QStringList({"Picture_Un_0", "List_Un_0", "Text_Un_1", "List_Un_1", "Text_Un_2",
                           "Text_Un_4", "Text_Un_3", "Text_Un_0"}));
    // The clock's tooltip keeps its spaces here; the screen-reader check below compares it
    // trimmed.
    EXPECT_EQ(widget<QWidget>(tasks(), "Chasownik_Label_0")->toolTip(),
              QStringLiteral(" Оставащо време "));
}

// A screen reader hears every label of both screens by what it shows, with
// its tooltip as the description; the task clock by its seconds.
TEST_F(DesktopActs, EveryLabelIsNamedByWhatItShows) {
    // What a screen reader would get: the name, the description, and the whole text through the
    // text interface, or "(no text)" where there is no such interface.
    const auto heard = [](QWidget* w) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QAccessibleTextInterface* text = a->textInterface();
        return QStringList{
            a->text(QAccessible::Name), a->text(QAccessible::Description),
            text == nullptr ? QStringLiteral("(no text)") : text->text(0, text->characterCount())};
    };
    int labels = 0;
    for (const controls::Window* screen :
         std::initializer_list<const controls::Window*>{lesson.get(), &tasks()}) {
        for (QLabel* label : form(*screen)->findChildren<QLabel*>()) {
            // Only CaptionLabel labels are checked; other QLabels on the forms are skipped.
            if (dynamic_cast<ui::CaptionLabel*>(label) == nullptr) {
                continue;
            }
            ++labels;
            // Each label is expected to give its trimmed text as both name and text, and its
            // trimmed tooltip as the description.
            EXPECT_EQ(heard(label),
                      QStringList({label->text().trimmed(), label->toolTip().trimmed(),
                                   label->text().trimmed()}))
                << label->objectName().toStdString();
        }
    }
    // At least five caption labels are expected across both screens, so the loop cannot pass by
    // finding none.
    EXPECT_GE(labels, 5);
    EXPECT_EQ(heard(widget<QLabel>(*lesson, "Label_U_3")),
              QStringList({"Тема",
                           "Ако нямате къде или с какво да пишете, моля заповядайте на "
                           "дъската. Там има и място, и тебешир.",
                           "Тема"}));

    // Task 2, of 20 s, shown: its clock counts.
    tables.ofDulem_Glos.Wremena(4).setEntry(2, QStringLiteral("1"));
    // Task 2 is level 1 with 20 seconds. The single Yes answers the change question, and the timer
    // is then enabled by hand.
    tables.ofDulem_Glos.Wremena(1).setEntry(2, QStringLiteral("20"));
    fake.answers.assign({platform::MessageButton::Yes});
    tasks().List_Un_1.setSelectedIndex(1);
    ASSERT_FALSE(tasks().isAnswerLocked());
    tasks().Timer_n.setEnabled(true);
    QWidget* clock = widget<QWidget>(tasks(), "Chasownik_Label_0");
    QStringList seconds;
    // Half a second in, then a second later: well clear of the turns.
    for (const int tenths : {5, 10}) {
        // Each tick is a tenth of a second. After 5 ticks, 19.5 seconds are left and the clock
        // reads 19; after 15 in all, 18.5 are left and it reads 18, so whole seconds are shown
        // rounded down.
        for (int tenth = 0; tenth < tenths; ++tenth) {
            tasks().Timer_n.tick();
        }
        // Each reading joins the name, description and text with |.
        seconds << heard(clock).join(QLatin1Char('|'));
    }
    EXPECT_EQ(seconds, QStringList({"19|Оставащо време|19", "18|Оставащо време|18"}));
}

}  // namespace
