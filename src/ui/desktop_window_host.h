// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>

#include "form_widget.h"
#include "window_host.h"

namespace ui {

// Gives every logic window its FormWidget for as long as the window exists.
class DesktopWindowHost : public controls::WindowHost {
  public:
    ~DesktopWindowHost() override;
    void attach(controls::Window& window) override;
    void detach(controls::Window& window) override;
    void later(std::function<void()> job) override;

    FormWidget* formOf(const controls::Window& window) const;
    // Ends the run: stops every timer and closes every window unasked.
    void endAll();

  private:
    QHash<const controls::Window*, FormWidget*> m_forms;
    // Parent of the carriers of deferred jobs; its end drops the jobs waiting.
    QObject m_jobs;
};

}  // namespace ui
