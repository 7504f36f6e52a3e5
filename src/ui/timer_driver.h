// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

#include "timer.h"

namespace ui {

// Drives a logic timer at the wall clock's pace. A busy machine delivers a
// QTimer timeout late and Qt drops the lateness, so counting timeouts would
// stretch every countdown; instead every whole 100 ms period that has passed
// on a monotonic clock is delivered as one tick (bounded, so a suspended
// laptop does not replay an hour).
class TimerDriver {
  public:
    static constexpr qint64 kMaxCatchUpTicks = 50;

    explicit TimerDriver(controls::Timer& timer, std::function<qint64()> clock = defaultClock());
    ~TimerDriver();

    // Called on every timeout; public so that tests can drive it.
    void deliverDueTicks();
    bool isRunning() const { return m_qtimer.isActive(); }
    void stop();

    static std::function<qint64()> defaultClock();

  private:
    void enabledChanged();

    controls::Timer& m_timer;
    std::function<qint64()> m_clock;
    QTimer m_qtimer;
    qint64 m_startMs = 0;
    qint64 m_delivered = 0;
};

}  // namespace ui
