// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "setup_form.h"

#include <QMainWindow>
#include <QTemporaryDir>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace setup {

// The teacher's setup window: a form over SetupForm. It holds no rule of its
// own; every value goes into the form and everything shown comes back from it.
class SetupWindow : public QMainWindow {
  public:
    explicit SetupWindow(QWidget* parent = nullptr);

    // What the buttons do after their file dialogs; false when refused.
    bool openPath(const QString& path);
    bool saveInto(const QString& folder);
    void startFrom(ShippedSetup setup);
    // Starts the lesson in a scratch folder with the settings as they are now.
    bool tryLesson();

    const SetupForm& form() const { return m_form; }

    // The whole form without scrolling, which the screen may not allow.
    QSize sizeHint() const override { return m_wholeForm; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildFileButtons();
    QWidget* buildSwitches();
    QWidget* buildTasks();
    QWidget* buildPoints();
    QWidget* buildAdvanced();
    QWidget* buildChecks();

    void askOpenFile();
    void askOpenFolder();
    void save();
    void askSaveFolder();
    bool askSaveFolderIsDone();
    // Asks about unsaved changes; true when the settings may be dropped.
    bool mayDropChanges();

    // Puts the whole form into the widgets, then what follows from it.
    void showAll();
    void showDerived();
    void editTask(int row, int column);
    void editRate(int row, int column);
    void tell(const QString& error);

    SetupForm m_form;
    QSize m_wholeForm;
    std::vector<QCheckBox*> m_switchBoxes;  // switch k at k - 1, null for the unused
    std::vector<QLabel*> m_meanings;        // beside each box
    QSpinBox* m_taskCount = nullptr;
    QSpinBox* m_listedTasks = nullptr;
    QTableWidget* m_tasks = nullptr;
    QTableWidget* m_points = nullptr;
    QLineEdit* m_identity = nullptr;
    QSpinBox* m_version = nullptr;
    QSpinBox* m_date = nullptr;
    QCheckBox* m_withSettingsText = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_warnings = nullptr;
    QLabel* m_folder = nullptr;
    // Scratch folders of the lessons tried; kept while the window lives,
    // since a tried lesson writes its answers there.
    std::vector<std::unique_ptr<QTemporaryDir>> m_trials;
};

}  // namespace setup
