// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_window_host.h"

namespace ui {

DesktopWindowHost::~DesktopWindowHost() {
    for (FormWidget* form : std::as_const(m_forms)) {
        form->detach();
        delete form;
    }
}

void DesktopWindowHost::attach(controls::Window& window) {
    m_forms.insert(&window, new FormWidget(window));
}

void DesktopWindowHost::detach(controls::Window& window) {
    FormWidget* form = m_forms.take(&window);
    if (form) {
        form->detach();
        // The window may be going away from inside one of its own events.
        form->deleteLater();
    }
}

// Each job rides on the deletion of a carrier object: the toolkit deletes it
// only when control is back in the loop that asked, never in a nested loop
// that a handler starts (a message box), which is what the job needs.
void DesktopWindowHost::later(std::function<void()> job) {
    auto* carrier = new QObject(&m_jobs);
    QObject::connect(carrier, &QObject::destroyed, &m_jobs, std::move(job));
    carrier->deleteLater();
}

FormWidget* DesktopWindowHost::formOf(const controls::Window& window) const {
    return m_forms.value(&window, nullptr);
}

void DesktopWindowHost::endAll() {
    for (FormWidget* form : std::as_const(m_forms)) {
        form->end();
        form->close();
    }
}

}  // namespace ui
