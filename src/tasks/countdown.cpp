// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_n.h"

#include "numbers.h"

#include <algorithm>
#include <cmath>

namespace tasks {

namespace {

// The text-field background of the appearance settings.
constexpr int kFieldBackgroundEntry = 7;

}  // namespace

// The clipboard is kept empty while the screen works, whatever state the task is in.
void Dulem_n::Timer_n_Timer() {
    m_platform.clearClipboard();
    const int n = selectedTaskNumber();
    if (!Text_Un[kSolutionField].text().isEmpty() || n < 1) {
        return;
    }
    if (isAnswerLocked()) {
        showLockedTask(n);
    } else if (TaskSecondsLeft > 0) {
        countDown(n);
    } else {
        TaskTimeUp();
    }
}

void Dulem_n::countDown(int n) {
    TaskSecondsLeft -= kTickSeconds;
    // The last tenth is taken a hair below zero; the clock ends at 0 all the same.
    const double shown = std::max(0.0, std::floor(TaskSecondsLeft));
    Chasownik_Label_0.setCaption(QString::number(static_cast<qint64>(shown)));
    SetTaskTimes(TaskTimesMode::Hint);
    // Both sides carry the level multiplier, so the hint comes after its own
    // share of the countdown at every level.
    const double elapsed =
        LevelMultiplier(n) * taskValue(model::TaskValue::TaskSeconds, n) - TaskSecondsLeft;
    const bool timedHints =
        model::wholeNumber16(m_tables.Otgowori(2).entry(model::kTimedHintSwitch)) > 0;
    if (timedHints && elapsed - HintSeconds > -1) {
        ShowHint();
        m_tables.ofDulem_Glos.Wremena(model::wremenaOf(model::TaskValue::HintSeconds))
            .setEntry(n, QStringLiteral("0"));
    }
}

// A locked task shown again is judged as at its time-up, so an exam never
// opens a solution it refused once.
void Dulem_n::showLockedTask(int n) {
    TaskSecondsLeft = 0;
    Chasownik_Label_0.setCaption(QString());
    ShowHint();
    applySolutionAccessRule(n);
}

void Dulem_n::SetTaskTimes(TaskTimesMode mode) {
    const int n = selectedTaskNumber();
    if (mode == TaskTimesMode::Countdown) {
        TaskSecondsLeft = LevelMultiplier(n) * taskValue(model::TaskValue::TaskSeconds, n);
    } else {
        HintSeconds = LevelMultiplier(n) * taskValue(model::TaskValue::HintSeconds, n);
    }
}

// The seconds left of the countdown that stops here are kept; with switch 28
// on, a task shown again goes on from its own kept seconds, so that leaving a
// task does not buy it a new full time (as switch 18 does for plan points).
void Dulem_n::startCountdown(int n) {
    if (m_countingTask > 0) {
        m_keptSeconds.insert(m_countingTask, TaskSecondsLeft);
    }
    SetTaskTimes(TaskTimesMode::Countdown);
    const auto kept = m_keptSeconds.constFind(n);
    if (GetSwitch(model::kKeepTaskTimeSwitch) > 0 && kept != m_keptSeconds.cend()) {
        // Never more than the full time: a task whose time ran out has none.
        TaskSecondsLeft = std::min(TaskSecondsLeft, *kept);
    }
    m_countingTask = n;
}

double Dulem_n::LevelMultiplier(int n) const {
    return model::levelMultiplier(taskValue(model::TaskValue::Level, n));
}

// The task's time is used up for the rest of the run.
void Dulem_n::TaskTimeUp() {
    setAnswerLocked(true);
    stopFocusEditing();
    const int n = selectedTaskNumber();
    m_tables.ofDulem_Glos.Wremena(model::wremenaOf(model::TaskValue::TaskSeconds))
        .setEntry(n, QStringLiteral("0"));
    m_tables.ofDulem_Glos.Wremena(model::wremenaOf(model::TaskValue::HintSeconds))
        .setEntry(n, QStringLiteral("0"));
    applySolutionAccessRule(n);
}

void Dulem_n::Text_Un_GotFocus(int Index) {
    highlightField(Index);
}

void Dulem_n::highlightField(int i) {
    const controls::Color background =
        model::wholeNumber32(m_tables.ofDulem_n.List_Un(2).entry(kFieldBackgroundEntry));
    for (int j = 0; j < kHighlightedFields; ++j) {
        Text_Un[j].setBackColor(j == i ? kFocusColor : background);
    }
    m_platform.clearClipboard();
    LastFocusedField = static_cast<quint8>(i);
}

}  // namespace tasks
