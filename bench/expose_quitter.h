// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

namespace bench {

// Ends the process once the widget's window has been exposed (drawn), after
// `lastWords`: the start-up ends there, and neither what a program does once
// its window is up nor its teardown belongs to it.
inline void quitOnFirstExpose(QWidget* widget, std::function<void()> lastWords = {}) {
    struct Filter : QObject {
        std::function<void()> lastWords;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose) {
                if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed()) {
                    if (lastWords) {
                        lastWords();
                    }
                    std::fflush(stdout);
                    std::_Exit(0);
                }
            }
            return QObject::eventFilter(watched, event);
        }
    };
    auto* filter = new Filter;
    filter->lastWords = std::move(lastWords);
    widget->winId();
    widget->windowHandle()->installEventFilter(filter);
}

}  // namespace bench
