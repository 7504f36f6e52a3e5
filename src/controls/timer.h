// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

namespace controls {

// A repeating 100 ms tick on the user-interface thread. The binding drives
// tick(); tests call it by hand.
class Timer : public Control {
  public:
    static constexpr int kIntervalMs = 100;

    explicit Timer(QString name) : Control(std::move(name)) { setEnabled(false); }

    void tick() {
        if (isEnabled() && onTimer) {
            onTimer();
        }
    }

    std::function<void()> onTimer;
};

// Stops a timer for as long as it lives, typically while a question waits,
// and leaves it running or stopped as it found it.
class TimerPause {
  public:
    explicit TimerPause(Timer& timer) : m_timer(timer), m_wasRunning(timer.isEnabled()) {
        m_timer.setEnabled(false);
    }
    ~TimerPause() { m_timer.setEnabled(m_wasRunning); }
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

  private:
    Timer& m_timer;
    bool m_wasRunning;
};

}  // namespace controls
