// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

#include "drive_type.h"
#include "numbers.h"
#include "selection_record.h"

#include <QDir>

namespace lesson {

void Dulem::Form_Load() {
    PointTime = 1;
    TickCount = 0;
    PointCount = model::toInt16(m_tables.ofDulem_Dis.Plan_Dulem(0).count() - 1);
    createTasksScreen();
    MeasureLayout();
    ReadConfigFile();
    applyDriveRule();
    ApplyAccessRules();
    preparePointTimes();
    if (GetSwitch(model::kTasksMenuSwitch) == 0) {
        mnu_Wyprosi.setEnabled(false);
    }
    buildCaption();
    InitRibbons();
    PictureShown = PictureStore::None;
    FillPlanList();
    openExtraTasksMenu();
    model::SelectionRecord(m_tables).restartTaskAt(0);
}

void Dulem::start() {
    show();
    Timer1.setEnabled(true);
}

// Saving needs a drive the student can write to and take away. When the
// setup asks for answers to be kept, the class is told at once that they
// will not be, rather than the teacher finding no file after the lesson.
void Dulem::applyDriveRule() {
    const platform::DriveType type = m_platform.currentDriveType();
    if (type == platform::DriveType::Removable || type == platform::DriveType::Fixed) {
        return;
    }
    m_dulemN->zap_resheshenie.setEnabled(false);
    for (int i = 1; i <= 3; ++i) {
        m_dulemN->mnu_ZapReshen[i].setEnabled(false);
    }
    if (answersAreToBeKept()) {
        m_platform.showMessage(model::unsavableFolderMessage());
    }
}

// The answers record or a save menu for the answer: "Запис само
// решение" or "Запис условие+решение".
bool Dulem::answersAreToBeKept() const {
    return GetSwitch(model::kRecordAnswersSwitch) >= 1 ||
           GetSwitch(model::kSaveAnswerOnlySwitch) >= 1 ||
           GetSwitch(model::kSaveConditionSwitch) >= 1;
}

// Positions beyond the last one a plan can hold are never written.
void Dulem::preparePointTimes() {
    PointTimes[0] = 0;
    const int last = std::min<int>(PointCount, kMaxPoints);
    for (int i = 1; i <= last; ++i) {
        Visited[i] = 0;
        PointTimes[i] = model::wholeNumber16(m_tables.ofDulem_Glos.Wremena(2).entry(i));
    }
    Visited[0] = static_cast<quint8>(std::clamp<int>(PointCount, 0, kMaxPoints));
}

void Dulem::buildCaption() {
    const model::List& data = m_tables.ofDulem.List_Ur(3);
    const double version = model::leadingNumber(data.entry(3)) / 100;
    setCaption(caption() + QStringLiteral(" ") + m_tables.ofDulem_Dis.Plan_Dulem(0).entry(0) +
               QStringLiteral("  Версия ") + model::signBlankForm(version) +
               QStringLiteral(" от ") + data.entry(10));
}

void Dulem::openExtraTasksMenu() {
    if (GetSwitch(model::kExtraTasksSwitch) == 1) {
        m_dulemN->mnu_All_zadachi.setEnabled(true);
    }
}

// The point's countdown waits with the question, as the tasks screen's does.
void Dulem::mnu_Izhod_Click() {
    bool confirmed = false;
    {
        const controls::TimerPause pause(Timer1);
        confirmed = Greska_Otgowor1(2) == model::kYes;
    }
    if (!confirmed) {
        return;
    }
    RecordAnswers();
    m_platform.quit();
}

// Closing by the window frame goes through the same question, so a stray
// click never loses the typed answers. The window itself never closes here:
// a confirmed exit ends the whole program.
bool Dulem::Form_QueryUnload() {
    mnu_Izhod_Click();
    return false;
}

}  // namespace lesson
