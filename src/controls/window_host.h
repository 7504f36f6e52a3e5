// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace controls {

class Window;

// The toolkit side of windows: it gives every window a real counterpart for
// as long as the window exists. Tests use a host that does nothing.
class WindowHost {
  public:
    virtual ~WindowHost() = default;
    virtual void attach(Window& window) = 0;
    virtual void detach(Window& window) = 0;
};

}  // namespace controls
