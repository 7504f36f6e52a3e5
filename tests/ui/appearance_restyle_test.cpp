// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>

#include <gtest/gtest.h>

#include "scratch_directory.h"

#include "colors.h"
#include "content_loader.h"
#include "desktop_window_host.h"
#include "dulem.h"
#include "editor_launcher.h"
#include "fake_platform.h"
#include "list_clicks.h"
#include "qt_print.h"

namespace {

// The lesson screen, the tasks screen, the focus window and the colour and
// font editor as real widgets on the offscreen platform.
class AppearanceRestyleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scratch directory must be valid before content loads.
        ASSERT_TRUE(m_scratch.isValid());
        model::ContentLoader().load(tables);
        lesson = std::make_unique<lesson::Dulem>(tables, fake, &host);
        lesson->Form_Load();
        lesson->start();
        // start() and mnu_Fokus_Click leave the lesson running with its focus window open; that
        // window is one of the three the tests restyle.
        lesson->mnu_Fokus_Click();
    }

    // host.formOf gives the Qt form that mirrors a logic window, and widgets are found under it by
    // object name.
    ui::FormWidget& form(const controls::Window& window) { return *host.formOf(window); }
    template <typename W>
    W* widget(const controls::Window& window, const char* name) {
        return form(window).findChild<W*>(QString::fromLatin1(name));
    }
    QColor canvasColour(const controls::Window& window) {
        // The canvas's Window colour is what the tests read as a window's background.
        return form(window).canvas()->palette().color(QPalette::Window);
    }
    QPlainTextEdit* field(const controls::Window& window, const char* name) {
        return widget<QPlainTextEdit>(window, name);
    }

    model::Tables tables;
    FakePlatform fake;
    ui::DesktopWindowHost host;
    std::unique_ptr<lesson::Dulem> lesson;
    // Declared after tables, fake and host, so it is built after the three objects it takes.
    appearance::EditorLauncher launcher{tables, fake, &host};

  private:
    ScratchDirectory m_scratch;
};

TEST_F(AppearanceRestyleTest, SystemColourReferencesShowThePalettesColours) {
    const QPalette palette = QApplication::palette();
    // The tests pin systemColor 8, 5 and 15 to the palette's Text, Base and Button colours.
    EXPECT_EQ(ui::resolveColor(controls::systemColor(8)), palette.color(QPalette::Text));
    EXPECT_EQ(ui::resolveColor(controls::systemColor(5)), palette.color(QPalette::Base));
    EXPECT_EQ(ui::resolveColor(controls::systemColor(15)), palette.color(QPalette::Button));

    QPlainTextEdit* theme = field(*lesson, "Text_U_0");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->palette().color(QPalette::Base), palette.color(QPalette::Base));
    EXPECT_EQ(theme->palette().color(QPalette::Text), palette.color(QPalette::Text));

    // A save without a change shows the same look again.
    launcher.CaptureAppearance(*lesson);
    // Saving right after capturing writes back the captured look, so the theme field and the
    // canvas keep the palette's colours.
    launcher.editor()->mnu_zapis_Click();
    EXPECT_EQ(theme->palette().color(QPalette::Base), palette.color(QPalette::Base));
    EXPECT_EQ(canvasColour(*lesson), palette.color(QPalette::Button));
}

TEST_F(AppearanceRestyleTest, ColoursAndFontComposedInTheEditorReachTheWidgetsOfAllThreeWindows) {
    launcher.CaptureAppearance(*lesson);
    appearance::Cwiat& editor = *launcher.editor();
    ASSERT_NE(host.formOf(editor), nullptr);

    // Option1_0 picks the colour being composed. With the first slider at 0 and the third at 128,
    // the editor reads 128 × 65536 = 8388608, hex 800000, which comes out as navy (0, 0, 128) on
    // every canvas.
    widget<QRadioButton>(editor, "Option1_0")->click();
    widget<QSlider>(editor, "Slider1_0")->setValue(0);
    widget<QSlider>(editor, "Slider1_2")->setValue(128);
    EXPECT_EQ(widget<QLabel>(editor, "Label_ST_2")->text(), QStringLiteral("128"));
    EXPECT_EQ(widget<QLabel>(editor, "Label_Cv_3")->text(),
              QStringLiteral("Цвят в 10/16-тичен код = 8388608 /H800000"));
    // Option1_2 switches to the text colour, which starts from the captured one. Setting the
    // second slider to 255 then gives (8, 255, 0), with the 8 kept from the capture.
    widget<QRadioButton>(editor, "Option1_2")->click();
    EXPECT_TRUE(widget<QRadioButton>(editor, "Option1_2")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(editor, "Option1_0")->isChecked());
    widget<QSlider>(editor, "Slider1_1")->setValue(255);
    // Row 6 of the font list gives 14 points, which the editor's sample field shows at once.
    clickRow(widget<QListWidget>(editor, "List_font_1"), 6);
    EXPECT_EQ(field(editor, "Text_Cv_0")->font().pointSizeF(), 14);

    // The save is triggered through the menu bar's action, the way a click reaches it.
    form(editor).menuBar()->findChild<QAction*>(QStringLiteral("mnu_zapis"))->trigger();

    const QColor navy(0, 0, 128);
    const controls::Window& tasks = lesson->tasksScreen();
    const controls::Window& focus = *lesson->focusWindow();
    // One save restyles the lesson, the tasks screen and the focus window alike, including labels
    // and picture boxes.
    EXPECT_EQ(canvasColour(*lesson), navy);
    EXPECT_EQ(canvasColour(tasks), navy);
    EXPECT_EQ(canvasColour(focus), navy);
    EXPECT_EQ(widget<QLabel>(*lesson, "Label_U_1")->palette().color(QPalette::Window), navy);
    EXPECT_EQ(widget<QLabel>(tasks, "Picture_Un_0")->palette().color(QPalette::Window), navy);

    const QColor green(8, 255, 0);  // red 8 comes from the captured text colour
    for (QPlainTextEdit* edit :
         {field(*lesson, "Text_U_1"), field(tasks, "Text_Un_2"), field(focus, "Obsho_Pole")}) {
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->palette().color(QPalette::Text), green) << edit->objectName().toStdString();
    }
    EXPECT_EQ(field(*lesson, "Text_U_0")->font().pointSizeF(), 14);
    EXPECT_EQ(field(tasks, "Text_Un_4")->font().pointSizeF(), 14);

    // The editor goes away once control is back on the event loop, and its
    // widget at the next turn.
    EXPECT_EQ(launcher.editor(), nullptr);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        EXPECT_NE(top->objectName(), QStringLiteral("Cwiat"));
    }
}

TEST_F(AppearanceRestyleTest, ClosingTheEditorByItsFrameDestroysItAndTheMenuOpensAFreshOne) {
    launcher.CaptureAppearance(*lesson);
    appearance::Cwiat* first = launcher.editor();
    widget<QSlider>(*first, "Slider1_0")->setValue(99);
    // close() returning true means the frame's close was accepted, and the launcher forgets the
    // editor at once.
    EXPECT_TRUE(form(*first).close());
    EXPECT_EQ(launcher.editor(), nullptr);
    QCoreApplication::processEvents();

    launcher.CaptureAppearance(*lesson);
    ASSERT_NE(launcher.editor(), nullptr);
    // A fresh editor starts over, with its first label reading R. The slider set to 99 before the
    // close was never saved, so the lesson's canvas keeps the palette colour.
    EXPECT_EQ(widget<QLabel>(*launcher.editor(), "Label_ST_0")->text(), QStringLiteral("R"));
    EXPECT_EQ(canvasColour(*lesson), QApplication::palette().color(QPalette::Button));
}

}  // namespace
