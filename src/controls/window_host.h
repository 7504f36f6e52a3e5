// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace controls {

class Window;

// The toolkit side of windows: it gives every window a real counterpart for
// as long as the window exists. Tests use a host without widgets.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void attach(Window& window) = 0;
    virtual void detach(Window& window) = 0;
    // Runs `job` once the handler now running has returned to the event loop
    // that called it, not inside a nested loop that the handler starts (a
    // message box's). A job still waiting when the host goes away is dropped.
    virtual void later(std::function<void()> job) = 0;
};

}  // namespace controls
