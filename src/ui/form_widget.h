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
    explicit FormWidget(controls::Window& window);
    ~FormWidget() override;

    controls::Window& window() { return m_window; }
    QWidget* canvas() const { return m_canvas; }
    QWidget* widgetOf(const controls::Control& control) const;
    // Cuts every tie to the logic: the window is going away.
    void detach();
    // Stops the timers and lets the window close without asking.
    void end();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    QAction* bindMenu(controls::MenuEntry& entry, QWidget* parentMenu);
    void applyWindowProperty(controls::Property p);
    void applyClientSize();

    controls::Window& m_window;
    QWidget* m_canvas;
    QHash<const controls::Control*, QWidget*> m_widgets;
    std::vector<std::unique_ptr<TimerDriver>> m_timers;
    bool m_detached = false;
    bool m_ending = false;
};

}  // namespace ui
