// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>

#include <utility>
#include <vector>

#include "form_widget.h"
#include "window_host.h"

namespace ui {

// Gives every logic window its FormWidget for as long as the window exists.
//
// While the program starts, the widgets of a window may wait: a window made
// hidden gets them when it is first shown, when something asks for its form,
// when it takes the focus, raises or pops up a menu, or when the program
// builds the waiting windows once its first window is on the screen. What
// changes meanwhile is told to the widgets when they are made.
class DesktopWindowHost : public controls::WindowHost {
  public:
    ~DesktopWindowHost() override;
    void attach(controls::Window& window) override;
    void detach(controls::Window& window) override;
    void later(std::function<void()> job) override;

    // The window's form, made now if it was waiting.
    FormWidget* formOf(const controls::Window& window);
    // Ends the run: stops every timer and closes every window unasked.
    void endAll();

    // From now on windows made hidden wait for their widgets.
    void letHiddenWindowsWait();
    // Makes the forms of every waiting window; later windows get theirs at once.
    void buildWaitingWindows();

  private:
    // A window whose widgets wait, and what changed on it and its controls.
    struct Waiting {
        controls::Window* window = nullptr;
        bool secondary = false;
        std::vector<std::pair<const controls::Control*, controls::Property>> changes;
    };
    void watchWhileWaiting(controls::Window& window);
    void noteChange(const controls::Window& window, const controls::Control& control,
                    controls::Property p);
    FormWidget* build(const controls::Window& window);

    QHash<const controls::Window*, FormWidget*> m_forms;
    QHash<const controls::Window*, Waiting> m_waiting;
    bool m_letWait = false;
    // Parent of the carriers of deferred jobs; its end drops the jobs waiting.
    QObject m_jobs;
};

}  // namespace ui
