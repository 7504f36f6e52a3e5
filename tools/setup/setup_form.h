// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config_check.h"
#include "lesson_settings.h"
#include "result.h"
#include "task_times.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace setup {

// The setups shipped with the lesson, to start new settings from: the
// first lesson in class, the second, an exercise of 2-3 school hours, the exam.
enum class ShippedSetup { Classroom, SecondLesson, Exercise, Exam };

// A plan point as the form shows it: its title, reading rate and the minutes
// the lesson gives it.
struct PointRow {
    QString title;
    qint16 rate = 0;
    double minutes = 0;
};

// The two times of a task, both counted from the task's start.
enum class TaskTime { Hint, Countdown };

// The setup window's state without widgets: the settings being edited, the
// file they belong to, the edits that can be undone, and what the teacher's
// tool says about them.
class SetupForm {
  public:
    SetupForm();

    // Replaces the settings with a shipped setup, not tied to any file yet.
    void startFrom(ShippedSetup setup);
    // Opens a lesson folder (its configuration file), a configuration file or
    // a settings file. On failure nothing changes and the result says why; a file
    // the lesson would refuse is refused here too.
    files::Result open(const QString& path);
    // Writes the settings back to the file they came from.
    files::Result save();
    // Writes the settings to another file, which they belong to from then on:
    // a settings text for a .toml name, a configuration file otherwise.
    files::Result saveAs(const QString& path);
    // Writes the configuration file into a folder to try the lesson with; the
    // settings stay tied to their own file.
    files::Result saveTrialCopy(const QString& folder) const;
    // Whether a configuration file save also writes the readable settings beside it.
    void setWithSettingsText(bool on) { m_withSettingsText = on; }
    bool withSettingsText() const { return m_withSettingsText; }

    // The file the settings belong to; empty for new settings.
    const QString& filePath() const { return m_file; }
    // The file for a person: "~/Дулем/KRAG4.DLM" or "нови настройки".
    QString fileTitle() const;
    // What a file at path holds, to ask before it is replaced; empty when
    // there is none or it is the file being edited.
    QString replacedFileDescription(const QString& path) const;
    // The name the lesson looks for in its folder.
    const QString& configFileName() const { return m_check.fileName; }

    const config_tool::LessonSettings& settings() const { return m_settings; }
    bool isModified() const { return m_settings != m_saved; }

    void setIdentity(const QString& identity);
    void setVersion(qint32 version);
    void setDate(qint32 date);
    void setSwitch(int number, bool on);
    bool switchOn(int number) const { return m_settings.switches[number - 1]; }
    // Tasks past a smaller count are kept aside and come back when it grows;
    // the listed tasks never outnumber the count.
    void setTaskCount(int count);
    // The tasks the lesson holds; settings opened with more keep their count.
    int mostTasks() const { return std::max(m_lessonTasks, m_settings.taskCount); }
    void setListedTasks(int listed);
    // Numbers (from 1) of the tasks from index first on that the teacher has
    // changed, so that dropping them can be asked about first.
    QList<int> changedTasksFrom(int first) const;
    // A level keeps the task's real times as near as its steps allow; the
    // times set before come back at a level that can hold them.
    void setTaskLevel(int index, int level);
    // Stores a time typed in real seconds; when it does not fit, nothing changes.
    StoredTime setTaskTime(int index, TaskTime which, int realSeconds);
    // Sets a task's stored values as they are, as a settings file holds them.
    void setTask(int index, const config_tool::TaskSettings& task);
    int realSeconds(int index, TaskTime which) const;
    // The task's title as the students' list shows it.
    QString taskTitle(int index) const;
    void setReadingRate(int point, qint16 rate);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();

    std::vector<PointRow> points() const { return m_points; }

    // Why the settings cannot be written; empty when they can.
    const QString& problem() const { return m_problem; }
    // Everything that works against the teacher: a rounded time just typed,
    // the tool's check, the lesson's refusal, the file's folder.
    QStringList warnings() const;
    // The warnings the settings had when they were opened or started: the
    // file's own choices (the shipped setups show some hints at once), told
    // apart from what an edit brings.
    const QStringList& openingWarnings() const { return m_openingWarnings; }
    // One line of what the students will see.
    QString summaryLine() const;
    // The configuration file's bytes, as the teacher's tool writes them.
    QByteArray configBytes() const;

  private:
    // The real times the teacher set for a task whose level changed.
    struct WantedTimes {
        int hint = 0;
        int countdown = 0;
    };
    // What an edit changes, and undo brings back.
    struct State {
        config_tool::LessonSettings settings;
        std::vector<config_tool::TaskSettings> setAside;  // past the count, nearest first
        std::set<int> changedTasks;                       // indices
        std::map<int, WantedTimes> wanted;                // by index
    };

    files::Result writeTo(const QString& file) const;
    files::Result writeConfig(const QString& file, bool withSettingsText) const;
    void replace(const config_tool::LessonSettings& settings, const QString& file);
    // Called before every edit; edits of one field in a row are one step.
    void beginEdit(const QString& field = {});
    void recheck();
    State state() const;
    void restore(const State& state);
    void taskChanged(int index);
    WantedTimes wantedTimes(int index) const;

    config_tool::LessonSettings m_settings;
    config_tool::LessonSettings m_saved;
    std::vector<config_tool::TaskSettings> m_setAside;
    std::set<int> m_changedTasks;
    std::map<int, WantedTimes> m_wanted;
    std::vector<State> m_undo;
    std::vector<State> m_redo;
    QString m_lastField;
    QString m_file;
    bool m_withSettingsText = false;
    QString m_notice;  // about the last edit only
    QString m_problem;
    config_tool::ConfigCheck m_check;
    std::vector<PointRow> m_points;
    QStringList m_taskTitles;
    QString m_lessonIdentity;  // the name the lesson expects
    int m_lessonTasks = 0;
    QStringList m_openingWarnings;
};

// The readable settings file written beside the configuration file.
inline const QString kSettingsFileName = QStringLiteral("настройки.toml");

}  // namespace setup
