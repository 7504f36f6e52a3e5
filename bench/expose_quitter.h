// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

namespace bench {

// Ends the event loop once the widget's window has been exposed (drawn).
inline void quitOnFirstExpose(QWidget* widget) {
    struct Filter : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose) {
                if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                    QCoreApplication::exit(0);
                }
            }
            return QObject::eventFilter(watched, event);
        }
    };
    widget->winId();
    widget->windowHandle()->installEventFilter(new Filter);
}

}  // namespace bench
