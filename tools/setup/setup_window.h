// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setup_form.h"
#include "switches.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTabWidget;
class QWidget;

namespace setup {

class NumberBox;

// The teacher's setup window: a form over SetupForm. It holds no rule of its
// own; every value goes into the form and everything shown comes back from it.
// Built in setup_window.cpp, its files in setup_window_files.cpp, what it
// shows and takes in setup_window_fields.cpp.
class SetupWindow : public QMainWindow {
  public:
    explicit SetupWindow(QWidget* parent = nullptr);

    // What the menu's entries do after their dialogs; false when refused.
    bool openPath(const QString& path);
    bool saveTo(const QString& path);
    void startFrom(ShippedSetup setup);
    // Starts the lesson in a trial folder with the settings as they are now.
    bool tryLesson();
    // The folder of the last trial; empty before one.
    const QString& trialFolder() const { return m_trialFolder; }

    const SetupForm& form() const { return m_form; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // setup_window.cpp: the window's parts.
    void buildMenus();
    QWidget* buildSwitches(const QList<model::SwitchScreen>& screens, int columns);
    QWidget* buildTasks();
    QWidget* buildPoints();
    QWidget* buildAdvanced();
    QWidget* buildChecks();
    QWidget* switchRow(const model::SwitchMeaning& meaning, QWidget* parent);

    // setup_window_files.cpp: files, trials and questions.
    void askOpenFile();
    void askOpenFolder();
    void save();
    bool askSaveAs();
    // Asks about unsaved changes; true when the settings may be dropped.
    bool mayDropChanges();
    void watchTrial(qint64 pid, const QString& folder);
    void showGuide();
    void tell(const QString& error);
    bool ask(const QString& question);
    // What is typed in the field being edited goes into the form before
    // anything saves, tries or closes; false when it was refused.
    bool commitTyping();

    // setup_window_fields.cpp: the form into the widgets and back.
    void showAll();
    void showDerived();
    void showTasks();
    void showPoints();
    void showChecks();
    // The title's "*": changed settings, or something typed and not yet taken.
    void showModified();
    bool hasTyping() const;
    // Says beside the field why what was typed there was not taken.
    void refuse(QLabel* note, const QString& typed, const QString& what, const QString& range);
    void clearRefusals();
    void editTaskCell(int row, int column);
    void editLevel(int row, int level);
    void editRate(int row, int rate);
    void editTaskCount(int count);
    void editListedTasks(int listed);
    void undo();
    void redo();

    static constexpr int kLevelColumn = 1;
    static constexpr int kRateColumn = 1;

    SetupForm m_form;
    std::vector<QCheckBox*> m_switchBoxes;  // switch k at k - 1, null for the unused
    std::vector<QLabel*> m_meanings;        // beside each box
    QTabWidget* m_tabs = nullptr;
    NumberBox* m_taskCount = nullptr;
    NumberBox* m_listedTasks = nullptr;
    QLabel* m_taskCountRange = nullptr;
    QLabel* m_listedRange = nullptr;
    QLabel* m_countsNote = nullptr;
    QLabel* m_tasksNote = nullptr;
    QLabel* m_pointsNote = nullptr;
    QLabel* m_advancedNote = nullptr;
    QTableWidget* m_tasks = nullptr;
    QTableWidget* m_points = nullptr;
    QLineEdit* m_identity = nullptr;
    NumberBox* m_version = nullptr;
    NumberBox* m_date = nullptr;
    QCheckBox* m_withSettingsText = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_warnings = nullptr;
    QLabel* m_known = nullptr;  // warnings the settings came with
    QLabel* m_trial = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QString m_trialFolder;
    bool m_refused = false;  // since the last commit of typing
};

}  // namespace setup
