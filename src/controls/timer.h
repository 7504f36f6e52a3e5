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

}  // namespace controls
