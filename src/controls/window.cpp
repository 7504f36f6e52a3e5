// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include "window_host.h"

namespace controls {

Window::Window(QString name, QString caption, WindowHost* host)
    : Control(std::move(name)), m_caption(std::move(caption)), m_host(host) {
    // Windows start hidden; with no observer set yet, these calls notify nothing.
    setVisible(false);
    setBackColor(system_colors::kButtonFace);
}

Window::~Window() {
    // Only a window that attached itself detaches, so one built without a host or never attached
    // leaves the host alone.
    if (m_host && m_attached) {
        m_host->detach(*this);
    }
}

void Window::attachToHost() {
    if (m_host && !m_attached) {
        // The flag makes a second call do nothing.
        m_attached = true;
        m_host->attach(*this);
    }
}

void Window::setCaption(const QString& caption) {
    m_caption = caption;
    notify(Property::Text);
}

void Window::setClientSize(double width, double height) {
    // Stored at once, before the binding resizes the frame, which stays in the base geometry.
    m_scaleWidth = width;
    m_scaleHeight = height;
    notify(Property::ClientSize);
}

void Window::userResized(double width, double height) {
    // Stored without notify, since the widget already has this size; onResize then runs.
    m_scaleWidth = width;
    m_scaleHeight = height;
    if (onResize) {
        onResize();
    }
}

}  // namespace controls
