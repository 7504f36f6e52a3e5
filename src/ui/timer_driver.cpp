// SPDX-License-Identifier: GPL-3.0-or-later
#include "timer_driver.h"

#include <memory>

namespace ui {

// The elapsed timer is held by a shared pointer captured in the lambda, so it outlives this call,
// and every copy of the returned function reads the same started clock.
std::function<qint64()> TimerDriver::defaultClock() {
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}

TimerDriver::TimerDriver(controls::Timer& timer, std::function<qint64()> clock)
    : m_timer(timer), m_clock(std::move(clock)) {
    m_qtimer.setTimerType(Qt::PreciseTimer);
    m_qtimer.setInterval(controls::Timer::kIntervalMs);
    // The connection's context object is m_qtimer itself, so the connection goes away with the
    // driver's own member.
    QObject::connect(&m_qtimer, &QTimer::timeout, &m_qtimer, [this] { deliverDueTicks(); });
    m_timer.setObserver([this](controls::Property p) {
        if (p == controls::Property::Enabled) {
            enabledChanged();
        }
    });
    // Called once here so that a timer already enabled at construction starts at once.
    enabledChanged();
}

TimerDriver::~TimerDriver() = default;

void TimerDriver::stop() {
    m_qtimer.stop();
}

void TimerDriver::enabledChanged() {
    // A fresh start resets the start point and the delivered count, so counting begins from now;
    // enabling an already active timer keeps both.
    if (m_timer.isEnabled() && !m_qtimer.isActive()) {
        m_startMs = m_clock();
        m_delivered = 0;
        m_qtimer.start();
    } else if (!m_timer.isEnabled()) {
        m_qtimer.stop();
    }
}

void TimerDriver::deliverDueTicks() {
    // Every whole interval since the start is due: 350 ms after the start gives 3 ticks at 100 ms.
    const qint64 due = (m_clock() - m_startMs) / controls::Timer::kIntervalMs;
    // With 80 ticks owed, the count jumps so that only the last 50 are delivered.
    if (due - m_delivered > kMaxCatchUpTicks) {
        m_delivered = due - kMaxCatchUpTicks;
    }
    // A tick may stop the timer (or end the program); stop delivering then.
    while (m_delivered < due && m_qtimer.isActive()) {
        ++m_delivered;
        m_timer.tick();
    }
}

}  // namespace ui
