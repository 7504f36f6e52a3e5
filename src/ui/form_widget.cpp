// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_widget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolTip>
#include <QWindow>

#include <algorithm>

#include "bound_widgets.h"
#include "colors.h"
#include "control_binding.h"
#include "timer_driver.h"
#include "twips.h"

namespace ui {

using controls::Property;

namespace {

// A caption is shown as written: Qt would take "&" for a mnemonic marker,
// which only the entry's own mnemonic letter gets.
QString menuText(const controls::MenuEntry& entry) {
    QString text = QString(entry.caption()).replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype at = entry.mnemonic().isNull() ? -1 : text.indexOf(entry.mnemonic());
    if (at >= 0) {
        text.insert(at, QLatin1Char('&'));
    }
    return text;
}

// The status tip too, which a screen reader reads as the entry's description.
void setTip(QAction& action, const controls::MenuEntry& entry) {
    action.setToolTip(entry.toolTip());
    action.setStatusTip(entry.toolTip());
}

// A menu bar shows no tooltip of its own; an entry that says why it is
// closed says it where the pointer rests.
bool showsMenuTip(QMenuBar& bar, QEvent* event) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const QAction* action = bar.actionAt(help->pos());
    if (action == nullptr || action->toolTip().isEmpty() ||
        action->toolTip() == QString(action->text()).remove(QLatin1Char('&'))) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(help->globalPos(), action->toolTip(), &bar);
    return true;
}

// A window designed larger than the screen (a small screen at a high DPI)
// opens at the screen's size, where the proportional layout fits it.
QSize fittedToScreen(const QWidget& widget, QSize size) {
    const QScreen* screen = widget.screen();
    return screen ? size.boundedTo(screen->availableGeometry().size()) : size;
}

// The first main window opens in the middle of the screen's free area, its
// title bar counted: a window manager's own placement can put a window nearly
// as tall as a small screen with its bottom edge below it.
QPoint centredOnScreen(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    if (!screen) {
        return widget.pos();
    }
    const QRect free = screen->availableGeometry();
    const int title = widget.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {free.left() + std::max(0, (free.width() - widget.width()) / 2),
            free.top() + std::max(0, (free.height() - title - widget.height()) / 2)};
}

// Two widgets stand in one line of the screen when their tops are closer
// than half the lower one's height.
bool inOneLine(const QRect& first, const QRect& next) {
    return next.top() - first.top() < std::min(first.height(), next.height()) / 2;
}

// The two main screens take each other's place: the one shown opens where the
// one hidden was, maximised if it was.
// Where the main window that was shown last stood: its normal geometry
// (the one a restore returns to, also while it is maximised) and its state.
struct MainPlace {
    QRect normal;
    bool maximized = false;
    bool known = false;
};
MainPlace& lastMainPlace() {
    static MainPlace place;
    return place;
}

}  // namespace

QWidget* openerWindow(const QWidget* except) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != except && active->isVisible()) {
        return active;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* form = dynamic_cast<FormWidget*>(widget);
        if (form && widget != except && form->isVisible() && !form->isSecondary()) {
            return widget;
        }
    }
    return nullptr;
}

FormWidget::FormWidget(controls::Window& window, bool secondary)
    : m_window(window), m_canvas(new QWidget(this)), m_secondary(secondary) {
    setObjectName(window.name());
    if (m_secondary) {
        // Only a dialog-type window is announced as transient to the window manager.
        setWindowFlags(windowFlags() | Qt::Dialog);
    }
    m_canvas->setObjectName(window.name() + QStringLiteral("_client"));
    m_canvas->setAutoFillBackground(true);
    m_canvas->installEventFilter(this);
    setCentralWidget(m_canvas);
    buildControls();
    orderTabsByReading();
    buildMenus();
    for (controls::Timer* timer : window.timers()) {
        m_timers.push_back(std::make_unique<TimerDriver>(*timer));
    }
    window.setObserver([this](Property p) { applyWindowProperty(p); });
    setWindowTitle(window.caption());
    applyWindowProperty(Property::Colors);
    applyClientSize();
}

FormWidget::~FormWidget() = default;

void FormWidget::buildControls() {
    for (controls::Control* control : m_window.controls()) {
        if (QWidget* widget = createBoundWidget(*control, m_canvas)) {
            m_widgets.insert(control, widget);
        }
    }
}

// Tab follows the screen's reading order: lines from top to bottom, and
// left to right within a line.
void FormWidget::orderTabsByReading() {
    std::vector<QWidget*> stops;
    for (QWidget* widget : std::as_const(m_widgets)) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            stops.push_back(widget);
        }
    }
    std::sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (std::size_t start = 0; start < stops.size();) {
        std::size_t end = start + 1;
        while (end < stops.size() && inOneLine(stops[start]->geometry(), stops[end]->geometry())) {
            ++end;
        }
        std::sort(stops.begin() + static_cast<std::ptrdiff_t>(start),
                  stops.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        start = end;
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    }
}

void FormWidget::buildMenus() {
    for (controls::MenuEntry* menu : m_window.menus()) {
        bindMenu(*menu, menuBar());
    }
    menuBar()->installEventFilter(this);
}

QAction* FormWidget::bindMenu(controls::MenuEntry& entry, QWidget* parentMenu) {
    QAction* action = nullptr;
    QMenu* submenu = nullptr;
    if (entry.children().empty()) {
        action = new QAction(menuText(entry), parentMenu);
        connect(action, &QAction::triggered, this, [this, &entry] {
            if (!m_detached) {
                entry.userChose();
            }
        });
    } else {
        submenu = new QMenu(menuText(entry), parentMenu);
        submenu->setObjectName(entry.name());
        for (controls::MenuEntry* child : entry.children()) {
            submenu->addAction(bindMenu(*child, submenu));
        }
        action = submenu->menuAction();
    }
    action->setObjectName(entry.name());
    if (!entry.shortcut().isEmpty()) {
        action->setShortcut(QKeySequence(entry.shortcut()));
    }
    if (!entry.toolTip().isEmpty()) {
        setTip(*action, entry);
    }
    parentMenu->addAction(action);
    action->setEnabled(entry.isEnabled());
    action->setVisible(entry.isVisible());
    entry.setObserver([this, &entry, action, submenu](Property p) {
        switch (p) {
            case Property::Text:
                action->setText(menuText(entry));
                break;
            case Property::Enabled:
                action->setEnabled(entry.isEnabled());
                break;
            case Property::Visible:
                action->setVisible(entry.isVisible());
                break;
            case Property::ToolTip:
                setTip(*action, entry);
                break;
            case Property::Popup:
                if (submenu && !m_detached) {
                    submenu->exec(QCursor::pos());
                }
                break;
            default:
                break;
        }
    });
    return action;
}

void FormWidget::applyClientSize() {
    const int width = toPixels(m_window.scaleWidth());
    const int height = toPixels(m_window.scaleHeight());
    const int menuHeight =
        menuBar()->isVisible() || !m_window.menus().empty() ? menuBar()->sizeHint().height() : 0;
    resize(fittedToScreen(*this, {width, height + menuHeight}));
}

void FormWidget::applyWindowProperty(Property p) {
    switch (p) {
        case Property::Text:
            setWindowTitle(m_window.caption());
            break;
        case Property::Visible:
            if (m_window.isVisible()) {
                showAsWindow();
            } else {
                if (!m_secondary && isVisible()) {
                    lastMainPlace() = {
                        m_normalPlaces.isEmpty() ? geometry() : m_normalPlaces.last(),
                        isMaximized(), true};
                }
                hide();
            }
            break;
        case Property::ClientSize:
            applyClientSize();
            break;
        case Property::Geometry:
            resize(toPixels(m_window.width()), toPixels(m_window.height()));
            break;
        case Property::Raise:
            raise();
            activateWindow();
            break;
        case Property::Colors: {
            QPalette palette = m_canvas->palette();
            palette.setColor(QPalette::Window, resolveColor(m_window.backColor()));
            m_canvas->setPalette(palette);
            break;
        }
        default:
            applyCommonProperty(m_window, this, p);
    }
}

void FormWidget::showAsWindow() {
    if (isVisible()) {
        return;
    }
    if (m_secondary) {
        // A window manager keeps a transient window above its opener and off
        // the task bar.
        if (QWidget* opener = openerWindow(this)) {
            winId();
            windowHandle()->setTransientParent(opener->windowHandle());
        }
        show();
        return;
    }
    // The next main window takes the place and the state of the one before:
    // the normal geometry first, so that a restore returns there. It is set
    // on the native window too, which marks the place as the program's own;
    // otherwise a window manager places a window mapped again by its own
    // rule, and restores a maximised one to that place (openbox: the corner).
    const MainPlace& place = lastMainPlace();
    if (place.known) {
        setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        setGeometry(place.normal);
        if (QWindow* handle = windowHandle()) {
            handle->setGeometry(place.normal);
        }
    } else {
        move(centredOnScreen(*this));
    }
    if (place.known && place.maximized) {
        showMaximized();
    } else {
        show();
    }
}

void FormWidget::noteNormalPlace() {
    constexpr qsizetype kKept = 4;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized) ||
        !isVisible() || (!m_normalPlaces.isEmpty() && m_normalPlaces.last() == geometry())) {
        return;
    }
    m_normalPlaces.append(geometry());
    if (m_normalPlaces.size() > kKept) {
        m_normalPlaces.removeFirst();
    }
}

void FormWidget::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    noteNormalPlace();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    noteNormalPlace();
}

void FormWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Maximised after the resize was told: the places noted last may already
    // have the maximised size; the normal place is the last before them.
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        while (m_normalPlaces.size() > 1 && m_normalPlaces.last().size() == size()) {
            m_normalPlaces.removeLast();
        }
    }
}

void FormWidget::closeEvent(QCloseEvent* event) {
    if (m_ending || m_detached) {
        event->accept();
        return;
    }
    if (m_window.userRequestedClose()) {
        event->accept();
        m_window.userClosed();
    } else {
        event->ignore();
    }
}

bool FormWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuBar() && event->type() == QEvent::ToolTip) {
        return showsMenuTip(*menuBar(), event);
    }
    if (watched != m_canvas || m_detached) {
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Resize) {
        m_window.userResized(toTwips(m_canvas->width()), toTwips(m_canvas->height()));
        orderTabsByReading();
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const controls::MouseButton button =
            mouse->button() == Qt::RightButton  ? controls::MouseButton::Right
            : mouse->button() == Qt::LeftButton ? controls::MouseButton::Left
                                                : controls::MouseButton::Middle;
        m_window.userMouseDown(button, toTwips(mouse->position().toPoint().x()),
                               toTwips(mouse->position().toPoint().y()));
    }
    return QMainWindow::eventFilter(watched, event);
}

void FormWidget::end() {
    m_ending = true;
    for (auto& timer : m_timers) {
        timer->stop();
    }
}

void FormWidget::detach() {
    m_detached = true;
    end();
    // The controls may already be gone: cut every path from a widget to them.
    for (QWidget* widget : std::as_const(m_widgets)) {
        widget->disconnect();
        if (auto* field = dynamic_cast<FieldEdit*>(widget)) {
            field->unbind();
        } else if (auto* picture = dynamic_cast<PictureBox*>(widget)) {
            picture->unbind();
        } else if (auto* list = dynamic_cast<ChoiceList*>(widget)) {
            list->unbind();
        }
    }
    for (QAction* action : findChildren<QAction*>()) {
        action->disconnect(this);
    }
    m_widgets.clear();
    hide();
}

}  // namespace ui
