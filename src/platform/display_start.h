// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Held while the application object is made. Qt aborts a program whose
// display it cannot reach (none set, or one set that no server answers)
// with a few English lines; the lesson says so in one Bulgarian line and
// exits with 1 instead. Qt's other messages of that time are held back and
// passed on once the display is there.
class DisplayStart {
  public:
    DisplayStart();
    ~DisplayStart();
    DisplayStart(const DisplayStart&) = delete;
    DisplayStart& operator=(const DisplayStart&) = delete;
};

}  // namespace platform
