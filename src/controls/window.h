// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "menu_entry.h"
#include "picture_field.h"
#include "timer.h"

#include <vector>

namespace controls {

class WindowHost;

// A window: caption, client area (scale width and height, twips), outer
// size, background colour, menu bar, controls and timers. Geometry of the
// control base is the outer frame; the client size is kept apart.
class Window : public Control {
  public:
    Window(QString name, QString caption, WindowHost* host);
    ~Window() override;

    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption);

    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }
    // From code: asks for this client size (the binding resizes the frame).
    void setClientSize(double width, double height);
    // From the binding: the window's client area now has this size.
    void userResized(double width, double height);

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // Brings the window to the front of the others.
    void raise() const { notify(Property::Raise); }

    const std::vector<MenuEntry*>& menus() const { return m_menus; }
    const std::vector<Control*>& controls() const { return m_controls; }
    const std::vector<Timer*>& timers() const { return m_timers; }

    // From the binding: the user asked to close the window by its frame. The
    // handler answers whether the window may close; without one it may.
    bool userRequestedClose() { return onCloseRequest ? onCloseRequest() : true; }
    // From the binding: the window has closed by its frame.
    void userClosed() {
        if (onClosed) {
            onClosed();
        }
    }
    void userMouseDown(MouseButton button, double x, double y) {
        if (onMouseDown) {
            onMouseDown(button, x, y);
        }
    }

    std::function<void()> onResize;
    std::function<bool()> onCloseRequest;
    // After a close by the frame. The window must outlive this call: its
    // owner's WindowSlot destroys it later.
    std::function<void()> onClosed;
    std::function<void(MouseButton, double, double)> onMouseDown;

  protected:
    void addMenu(MenuEntry& menu) { m_menus.push_back(&menu); }
    void addControl(Control& control) { m_controls.push_back(&control); }
    void addTimer(Timer& timer) { m_timers.push_back(&timer); }
    // Call at the end of the derived constructor, once every control is added.
    void attachToHost();

  private:
    QString m_caption;
    double m_scaleWidth = 0;
    double m_scaleHeight = 0;
    std::vector<MenuEntry*> m_menus;
    std::vector<Control*> m_controls;
    std::vector<Timer*> m_timers;
    WindowHost* m_host;
    bool m_attached = false;
};

}  // namespace controls
