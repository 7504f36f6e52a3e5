// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lesson_check.h"
#include "lesson_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace setup {

// The setups shipped with the lesson, to start a new folder from.
enum class ShippedSetup { Classroom, Exam };

// A plan point as the form shows it: its title, reading rate and the minutes
// the lesson gives it.
struct PointRow {
    QString title;
    qint16 rate = 0;
    double minutes = 0;
};

// The setup window's state without widgets: the settings being edited, where
// they came from, and what the teacher's tool says about them.
class SetupForm {
  public:
    SetupForm();

    // Replaces the settings with a shipped setup; nothing is saved yet.
    void startFrom(ShippedSetup setup);
    // Opens a lesson folder (its configuration file), a configuration file or
    // a settings file. On failure the settings stay and error says why.
    bool open(const QString& path, QString& error);
    // Writes the configuration file into the folder (created when missing),
    // and the readable settings beside it when asked. Refuses settings that
    // cannot be written or that the lesson would refuse.
    bool save(const QString& folder, bool withSettingsText, QString& error);
    // Writes the configuration file into a scratch folder to try the lesson
    // with; the settings stay unsaved.
    bool saveTrialCopy(const QString& folder, QString& error) const;

    const config_tool::LessonSettings& settings() const { return m_settings; }
    bool isModified() const { return m_modified; }
    // The folder last opened or saved; empty for a new setup.
    const QString& folder() const { return m_folder; }
    // The name the lesson looks for in its folder.
    const QString& configFileName() const { return m_check.fileName; }

    void setIdentity(const QString& identity);
    void setVersion(qint32 version);
    void setDate(qint32 date);
    void setSwitch(int number, bool on);
    bool switchOn(int number) const { return m_settings.switches[number - 1]; }
    // Tasks past the count are dropped, new ones start at level 1; the
    // listed tasks never outnumber the count.
    void setTaskCount(int count);
    void setListedTasks(int listed);
    void setTask(int index, const config_tool::TaskSettings& task);
    void setReadingRate(int point, qint16 rate);

    // Minutes the lesson gives task index (from 0) after its level's multiplier.
    double taskMinutes(int index) const;
    double hintMinutes(int index) const;
    std::vector<PointRow> points() const { return m_points; }

    // Why the settings cannot be written; empty when they can.
    const QString& problem() const { return m_problem; }
    // Everything that works against the teacher: the tool's check, the
    // lesson's refusal, the chosen folder.
    QStringList warnings() const;
    // One line of what the students will see.
    QString summaryLine() const;
    // The configuration file's bytes, as the teacher's tool writes them.
    QByteArray configBytes() const;

  private:
    bool writeInto(const QString& folder, bool withSettingsText, QString& error) const;
    void replace(const config_tool::LessonSettings& settings, const QString& folder);
    void changed();
    void recheck();

    config_tool::LessonSettings m_settings;
    QString m_folder;
    bool m_modified = false;
    QString m_problem;
    config_tool::LessonCheck m_check;
    std::vector<PointRow> m_points;
    QString m_lessonIdentity;  // the name the lesson expects
};

// The readable settings file written beside the configuration file.
inline const QString kSettingsFileName = QStringLiteral("настройки.toml");

}  // namespace setup
