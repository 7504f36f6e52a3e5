// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "answer_check.h"
#include "dulem_glos.h"
#include "export_file.h"
#include "label.h"
#include "list_box.h"
#include "menu_entry.h"
#include "picture_field.h"
#include "platform.h"
#include "tables.h"
#include "text_field.h"
#include "timer.h"
#include "window.h"
#include "window_slot.h"

#include <QHash>

#include <array>
#include <functional>
#include <memory>

namespace tasks {

// The tasks-and-dictionary screen. Created once during the lesson screen's
// start-up and afterwards only shown and hidden, so its state survives.
class Dulem_n : public controls::Window {
  public:
    static constexpr double kDesignClientWidth = 11910;
    static constexpr double kDesignClientHeight = 8220;

    // Indices of the text fields.
    static constexpr int kAnswerField = 0;
    static constexpr int kDefinitionField = 1;
    static constexpr int kConditionField = 2;
    static constexpr int kSolutionField = 3;
    static constexpr int kHintField = 4;
    static constexpr int kHiddenField = 5;
    static constexpr int kHighlightedFields = 5;  // 0..4 take the focus colour

    static constexpr controls::Color kFocusColor = controls::rgbColor(125, 110, 105);
    static constexpr double kFirstLoadSeconds = 10;
    static constexpr double kTickSeconds = 0.1;

    // Where the illustration was taken from: the picture list `Spi_GR(k)`
    // of the terms, the task conditions or the author's solutions.
    enum class PictureList { Terms = 0, Conditions = 1, Solutions = 2 };
    enum class TaskTimesMode { Countdown, Hint };

    Dulem_n(model::Tables& tables, platform::Platform& platform, controls::WindowHost* host);

    // ==== Named as in the lesson: its handlers (control + event) and procedures

    // Runs once, when the screen is first created.
    void Form_Load();

    QString Greska_Otgowor2(quint8 code);
    // Switch k from this screen's mirror `List_Un(4)`.
    int GetSwitch(int k) const;
    // A stored task line as the student reads it (descrambled when switch 31 is on).
    QString Fn_Decrypt(const QString& text) const;

    // Handlers
    void List_Un_Click(int Index);
    void Text_Un_GotFocus(int Index);
    void Picture_Un_Click();
    void Timer_n_Timer();
    // Menus
    void mnu_IzhodN_Click();
    bool Form_QueryUnload();
    void mnu_Tip_Wid_Click();
    void mnu_Pylen_Ekran_Click();
    void mnu_All_zadachi_Click();
    void mnu_ZapReshen_Click(int Index);
    // The export file of the selected task, written in a save command's mode.
    void BuildExportFileName();
    files::Result WriteExportFile(files::ExportMode mode);

    // Task and term display
    int ConfirmTaskChange();
    void ShowTask();
    void ShowPicture(int p);
    // Countdown
    void SetTaskTimes(TaskTimesMode mode);
    double LevelMultiplier(int n) const;
    void TaskTimeUp();
    // Hints and the author's solution
    void ShowHint();
    void ShowAuthorSolution();

    // ==== This program's own

    // The lesson screen's "Задачи/Речник" hands over here.
    void openFromLesson();
    // The level and type window while it is open, otherwise null.
    Dulem_Glos* levelWindow() { return m_levelWindow.get(); }

    // The task shown: the task list's selected position + 1, 0 without one.
    int selectedTaskNumber() const { return List_Un_1.selectedIndex() + 1; }
    bool isAnswerLocked() const { return Text_Un[kAnswerField].isReadOnly(); }

    // Tells the owner that an answer may have changed: the answer field's
    // text, or the answers table where it is stored. Whatever else changes
    // an answer calls it too.
    void tellAnswersEdited() {
        if (onAnswersEdited) {
            onAnswersEdited();
        }
    }
    std::function<void()> onAnswersEdited;

    // What this screen asks of the lesson screen; wired by its owner.
    std::function<void()> returnToLesson;
    // The full-size picture window: the picture and the window's outer size in twips.
    std::function<void(const model::Picture& picture, double width, double height)>
        openFullSizePicture;
    // The focus window: the text it shows and, when the answer may be edited
    // there, the procedure that takes every edit (read-only without one).
    using FocusEdit = std::function<void(const QString& text)>;
    std::function<void(const QString& text, FocusEdit takeEdit)> openFocusWindow;
    // Makes the focus window read-only: the answer it was editing is closed.
    std::function<void()> endFocusEditing;

    // The answer field's text becomes the answer of task n in the answers
    // table; every change of a kept answer passes here.
    void storeAnswer(int n);

    // „Провери“: with a checker the entry is shown, open while the shown
    // task's answer may be checked, and its report takes the solution
    // field's place until another task is shown or the solution is.
    void setAnswerCheck(AnswerCheck* check);
    void checkAnswer();
    // The report stands over the solution field at whatever size it has.
    void followSolutionField() { Text_Proweri.setGeometry(Text_Un[kSolutionField].geometry()); }

    // Controls
    controls::ListBox List_Un_0;
    controls::ListBox List_Un_1;
    std::array<controls::TextField, 6> Text_Un;
    controls::PictureField Picture_Un_0;
    controls::Label Chasownik_Label_0;
    controls::Timer Timer_n;

    // Menus
    controls::MenuEntry mnu_IzhodN;
    controls::MenuEntry mnu_Tip_Wid;
    controls::MenuEntry mnu_Pylen_Ekran;
    controls::MenuEntry mnu_All_zadachi;
    controls::MenuEntry zap_resheshenie;
    std::array<controls::MenuEntry, 4> mnu_ZapReshen;  // 1..3 used
    controls::MenuEntry mnu_Proweri;
    controls::TextField Text_Proweri;  // what „Провери“ found

    // Screen state
    qint16 CurrentTask = 0;
    quint8 CurrentTerm = 0;
    PictureList PictureSource = PictureList::Terms;
    double EnlargePictureNumber = 0;
    double TaskSecondsLeft = 0;
    double HintSeconds = 0;
    quint8 LastFocusedField = 0;
    // Whether the level and the type list of the level and type window may be
    // used; set once at start-up, kept while that window comes and goes.
    bool levelListEnabled = true;
    bool typeListEnabled = true;
    QString ExportFileName;

  private:
    void placeDesignGeometry();
    void buildMenus();
    void wireEvents();
    void wireMenus();
    void takePickedTask(int position);

    void chooseTerm();
    void chooseTask();
    bool confirmDifficultTask(int n);
    void showCondition(int n);
    void highlightField(int i);
    void startCountdown(int n);
    void countDown(int n);
    void showLockedTask(int n);
    void applySolutionAccessRule(int n);
    void setAnswerLocked(bool locked) {
        Text_Un[kAnswerField].setReadOnly(locked);
        updateCheckEntry();
    }
    void placeCheckReport();
    QString checkClosedBecause() const;
    void updateCheckEntry();
    void keepCheckReport(int task, const QString& answer, const QString& report);
    void showKeptCheckReport(int task);
    void showCheckReport(int task, const QString& report);
    void hideCheckReport();
    void takeFocusEdit(const QString& text);
    // The answer field's own change event.
    void answerFieldEdited();
    void stopFocusEditing();

    // Table readers that treat a task or picture beyond its table as empty.
    const model::List& taskLines(int n) const;
    model::Picture numberedPicture(double number) const;
    double pictureNumber(PictureList list, int p) const;
    double taskValue(model::TaskValue value, int n) const;

    model::Tables& m_tables;
    platform::Platform& m_platform;
    controls::WindowHost* m_host;
    controls::WindowSlot<Dulem_Glos> m_levelWindow{m_host};
    // Whether the focus window edits the shown task's answer, and the text it
    // gave the answer last.
    bool m_answerInFocus = false;
    QString m_focusText;
    // The task whose countdown `TaskSecondsLeft` holds (0: none started yet),
    // and the seconds each task had left when its countdown last stopped.
    int m_countingTask = 0;
    QHash<int, double> m_keptSeconds;
    AnswerCheck* m_answerCheck = nullptr;
    struct CheckReport {
        QString answer;  // as it was checked
        QString report;
    };
    QHash<int, CheckReport> m_checkReports;
};

}  // namespace tasks
