// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_window_host.h"

#include <algorithm>

namespace ui {

using controls::Property;

namespace {

// Changes the widgets must show at once: they cannot wait for the window's
// form to be made later.
bool needsWidgetsNow(const controls::Window& window, const controls::Control& control, Property p) {
    return p == Property::Focus || p == Property::Popup || p == Property::Raise ||
           (p == Property::Visible && &control == &window && window.isVisible());
}

template <typename Visit>
void forEachMenuEntry(const std::vector<controls::MenuEntry*>& entries, const Visit& visit) {
    for (controls::MenuEntry* entry : entries) {
        visit(*entry);
        forEachMenuEntry(entry->children(), visit);
    }
}

// Every control of the window that tells its changes, the window first.
template <typename Visit>
void forEachObservable(controls::Window& window, const Visit& visit) {
    visit(static_cast<controls::Control&>(window));
    for (controls::Control* control : window.controls()) {
        visit(*control);
    }
    forEachMenuEntry(window.menus(), visit);
    for (controls::Timer* timer : window.timers()) {
        visit(static_cast<controls::Control&>(*timer));
    }
}

}  // namespace

DesktopWindowHost::~DesktopWindowHost() {
    for (FormWidget* form : std::as_const(m_forms)) {
        form->detach();
        delete form;
    }
}

void DesktopWindowHost::attach(controls::Window& window) {
    // Whether a window is secondary depends on what is open as it is made,
    // not as its widgets are.
    const bool secondary = openerWindow() != nullptr;
    if (m_letWait && !window.isVisible()) {
        m_waiting.insert(&window, Waiting{&window, secondary, {}});
        watchWhileWaiting(window);
        return;
    }
    m_forms.insert(&window, new FormWidget(window, secondary));
}

void DesktopWindowHost::watchWhileWaiting(controls::Window& window) {
    forEachObservable(window, [this, &window](controls::Control& control) {
        control.setObserver(
            [this, &window, &control](Property p) { noteChange(window, control, p); });
    });
}

void DesktopWindowHost::noteChange(const controls::Window& window, const controls::Control& control,
                                   Property p) {
    auto found = m_waiting.find(&window);
    if (found == m_waiting.end()) {
        return;
    }
    auto& changes = found->changes;
    const std::pair<const controls::Control*, Property> change{&control, p};
    changes.erase(std::remove(changes.begin(), changes.end(), change), changes.end());
    changes.push_back(change);
    if (needsWidgetsNow(window, control, p)) {
        build(window);
    }
}

// The form is made from the controls as they are now; the changes noted
// while it waited are then told again, in their order, so that what only a
// change does (a shown window, a focus) happens too.
FormWidget* DesktopWindowHost::build(const controls::Window& window) {
    const Waiting waiting = m_waiting.take(&window);
    forEachObservable(*waiting.window,
                      [](controls::Control& control) { control.setObserver(nullptr); });
    auto* form = new FormWidget(*waiting.window, waiting.secondary);
    m_forms.insert(&window, form);
    for (const auto& [control, p] : waiting.changes) {
        control->retell(p);
    }
    return form;
}

void DesktopWindowHost::detach(controls::Window& window) {
    m_waiting.remove(&window);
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

FormWidget* DesktopWindowHost::formOf(const controls::Window& window) {
    if (m_waiting.contains(&window)) {
        return build(window);
    }
    return m_forms.value(&window, nullptr);
}

void DesktopWindowHost::endAll() {
    for (FormWidget* form : std::as_const(m_forms)) {
        form->end();
        form->close();
    }
}

void DesktopWindowHost::letHiddenWindowsWait() {
    m_letWait = true;
}

void DesktopWindowHost::buildWaitingWindows() {
    m_letWait = false;
    while (!m_waiting.isEmpty()) {
        build(*m_waiting.begin()->window);
    }
}

}  // namespace ui
