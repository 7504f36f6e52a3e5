// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <vector>

#include "window.h"

class QMenu;
class QAction;

namespace ui {

class TimerDriver;

// The Qt counterpart of one logic window: a main window whose central
// canvas holds a widget per control at its place in twips, a menu bar per
// menu, and a driver per timer. It mirrors property changes into the
// widgets and turns the user's actions into the controls' events.
class FormWidget : public QMainWindow {
  public:
    // A secondary window stays in front of the window open when it was made.
    FormWidget(controls::Window& window, bool secondary);
    ~FormWidget() override;

    controls::Window& window() { return m_window; }
    QWidget* canvas() const { return m_canvas; }
    // Cuts every tie to the logic: the window is going away.
    void detach();
    // Stops the timers and lets the window close without asking.
    void end();
    // A secondary window was opened from another window of the program and
    // stays in front of the window that opened it.
    bool isSecondary() const { return m_secondary; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    QAction* bindMenu(controls::MenuEntry& entry, QWidget* parentMenu);
    void applyWindowProperty(controls::Property p);
    void applyClientSize();
    void showAsWindow();
    void orderTabsByReading();
    void noteNormalPlace();

    controls::Window& m_window;
    QWidget* m_canvas;
    QHash<const controls::Control*, QWidget*> m_widgets;
    std::vector<std::unique_ptr<TimerDriver>> m_timers;
    bool m_detached = false;
    bool m_ending = false;
    bool m_secondary;
    // The geometries of the normal (not maximised) state, the last one last:
    // a window manager may resize a window, in steps, before it tells that it
    // maximised it (xfwm4), and Qt's own normal geometry then holds the
    // maximised one.
    QList<QRect> m_normalPlaces;
};

// The window that a new secondary window or message box belongs to: the
// program's active window, or else its visible main window; never `except`.
QWidget* openerWindow(const QWidget* except = nullptr);

}  // namespace ui
