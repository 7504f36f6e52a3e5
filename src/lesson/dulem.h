// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dulem_gra.h"
#include "dulem_n.h"
#include "dulem_zad.h"
#include "label.h"
#include "list_box.h"
#include "menu_entry.h"
#include "picture_field.h"
#include "platform.h"
#include "proportional_layout.h"
#include "shape.h"
#include "tables.h"
#include "text_field.h"
#include "timer.h"
#include "window.h"
#include "window_slot.h"

#include "answers_file.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace lesson {

// The lesson screen: the main window that owns the run. Its procedures are
// split by concern over several .cpp files (start-up, plan, ribbon, ...).
class Dulem : public controls::Window {
  public:
    // The store whose picture the picture field shows, if it may be enlarged.
    enum class PictureStore : quint8 {
        None,     // nothing to enlarge
        Lesson,   // Grafika_G(PictureIndex)
        Further,  // Grafika_W(PictureIndex)
    };

    static constexpr double kDesignClientWidth = 11880;
    static constexpr double kDesignClientHeight = 8190;
    static constexpr int kMaxPoints = 50;
    // The answers record is written this many ticks after the last change of
    // an answer, and at the latest this many after the first unsaved one.
    static constexpr int kQuietTicksBeforeSave = 20;
    static constexpr int kLongestUnsavedTicks = 100;

    Dulem(model::Tables& tables, platform::Platform& platform, controls::WindowHost* host);
    ~Dulem() override;

    // ==== Named as in the lesson: its handlers (control + event) and procedures

    // The start-up sequence; runs once before the window is first shown.
    void Form_Load();
    QString Greska_Otgowor1(quint8 code);
    // Switch k from `Otgowori(2)`.
    int GetSwitch(int k) const;

    // Handlers
    void mnu_Izhod_Click();
    bool Form_QueryUnload();
    void List_Ur_Click();
    void mnu_Wyprosi_Click();
    void mnu_Cwqt_Click();
    void Timer1_Timer();
    void Form_MouseDown(controls::MouseButton button);
    void Form_Resize();
    void Sydyrv_pla_Click(int Index);
    void awtori_Click(int Index);
    void Picture_Ur_Click();
    void mnu_Fokus_Click();
    void Timer_Zapis_Timer();

    // Controls
    std::array<controls::TextField, 3> Text_U;
    std::array<controls::Label, 4> Label_U;
    controls::ListBox List_Ur_0;
    controls::PictureField Picture_Ur_0;
    std::array<controls::Shape, 4> Shape_Lenta;
    controls::Timer Timer1;
    controls::Timer Timer_Zapis;

    // Menus
    controls::MenuEntry mnu_Izhod;
    controls::MenuEntry mnu_Fokus;
    controls::MenuEntry mnu_Cwqt;
    controls::MenuEntry mnu_Wyprosi;
    controls::MenuEntry mnu_Sydyrv_plan;
    std::array<controls::MenuEntry, 10> Sydyrv_pla;  // 1..9 used
    controls::MenuEntry awtor0;
    std::array<controls::MenuEntry, 4> awtori;  // 1..3 used

    // State variables
    qint16 PointCount = 0;
    qint16 PointTime = 1;
    qint32 TickCount = 0;
    PictureStore PictureShown = PictureStore::None;
    double PictureIndex = 0;
    std::array<quint8, kMaxPoints + 1> Visited{};
    std::array<qint16, kMaxPoints + 1> PointTimes{};
    std::array<float, 31> RibbonState{};

    // ==== This program's own

    // Shows the window and starts its timer.
    void start();

    tasks::Dulem_n& tasksScreen() { return *m_dulemN; }
    // The secondary windows while they are open, otherwise null.
    Dulem_Zad* focusWindow() { return m_focusWindow.get(); }
    Dulem_Gra* fullSizeWindow() { return m_fullSizeWindow.get(); }
    const layout::ProportionalLayout& screenLayout() const { return m_layout; }

    // Opens the colour and font editor; wired by the run that owns it.
    std::function<void()> openColourEditor;

    // An answer may have changed: the answers record is written once the
    // typing pauses (when switch 12 and the drive allow recording).
    void scheduleAnswersSave();
    // The process is asked to end (a signal, a logout, the display gone):
    // writes what is unsaved, without a question or a message.
    void keepAnswers();

    // The secondary windows, shared with the tasks screen. The full-size
    // window shows `picture` in a window of the given outer size (twips).
    void openFullSizePicture(const model::Picture& picture, double windowWidth,
                             double windowHeight);
    void openFocusWindow(const QString& text, Dulem_Zad::TakeEdit takeEdit = {});

  private:
    // ==== Named as in the lesson

    // Start-up
    void MeasureLayout();
    void ReadConfigFile();
    void ApplyAccessRules();
    void FillTermList();
    void InitRibbons();
    void FillPlanList();
    // Countdown and ribbon
    void ResetPointBar();
    void PointTick();
    void HidePointBar();
    void AdvancePlanRibbon();
    // At the confirmed exit
    void RecordAnswers();

    // ==== This program's own

    void placeDesignGeometry();
    void buildMenus();
    // Every handler of the lesson screen.
    void wireEvents();

    // Start-up steps
    void createTasksScreen();
    void applyDriveRule();
    bool answersAreToBeKept() const;
    void preparePointTimes();
    void buildCaption();
    void openExtraTasksMenu();

    // Plan and pictures
    void showPlanPicture(int entry);
    const model::Picture* shownPictureSource() const;

    // Countdown and ribbon
    void movePointBar(float used);
    void rescaleRibbons();
    void scalePlanRibbon();
    void drawPointBar();
    void drawPlanRibbon();

    // The answers record
    files::AnswersRecord writeAnswersRecord();
    std::optional<files::ShownAnswer> shownAnswer() const;

    model::Tables& m_tables;
    platform::Platform& m_platform;
    controls::WindowHost* m_host;
    std::unique_ptr<tasks::Dulem_n> m_dulemN;
    layout::ProportionalLayout m_layout;
    controls::WindowSlot<Dulem_Zad> m_focusWindow{m_host};
    controls::WindowSlot<Dulem_Gra> m_fullSizeWindow{m_host};
    bool m_ribbonsReady = false;

    files::AnswersRecorder m_recorder;
    bool m_answersUnsaved = false;
    bool m_answersFinal = false;  // the exit's record is written
    bool m_saveFailureTold = false;
    int m_quietTicks = 0;
    int m_unsavedTicks = 0;
};

}  // namespace lesson
