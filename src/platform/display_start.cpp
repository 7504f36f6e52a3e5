// SPDX-License-Identifier: GPL-3.0-or-later
#include "display_start.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// A message is kept back here for replay; its category text is copied so the record does not
// depend on the context after the handler returns.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// This state is shared by the handler and the destructor; the mutex covers messages logged from
// other threads.
std::mutex s_mutex;
std::vector<HeldMessage> s_held;
QtMessageHandler s_previous = nullptr;

// Which display was asked for, as the user set it.
QByteArray displaysNamed() {
    // The result reads, for example, "DISPLAY=:0, WAYLAND_DISPLAY=wayland-0"; unset or empty
    // variables are left out.
    QByteArray named;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            named += (named.isEmpty() ? "" : ", ") + QByteArray(variable) + '=' + qgetenv(variable);
        }
    }
    return named;
}

[[noreturn]] void sayThereIsNoDisplay() {
    const QByteArray named = displaysNamed();
    const QByteArray line =
        named.isEmpty() ? QByteArrayLiteral("Няма графичен екран (DISPLAY, WAYLAND_DISPLAY)")
                        : QByteArrayLiteral("Графичният екран не отговаря (") + named + ')';
    std::fprintf(stderr, "%s: урокът не може да се покаже.\n", line.constData());
    std::fflush(stderr);
    // std::_Exit skips destructors and exit handlers, so no held message is printed and Qt never
    // reaches its own abort.
    std::_Exit(1);
}

// The only fatal message while the application object is made is the one
// that no platform could be started.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        sayThereIsNoDisplay();
    }
    const std::lock_guard<std::mutex> lock(s_mutex);
    s_held.push_back({type, QByteArray(context.category), text});
}

}  // namespace

DisplayStart::DisplayStart() {
    s_previous = qInstallMessageHandler(holdMessage);
}

DisplayStart::~DisplayStart() {
    // The previous handler is restored first, so the replay below goes to it rather than back into
    // holdMessage. The list is swapped out under the lock and printed outside it, with a context
    // that has a category but no file, line or function.
    qInstallMessageHandler(s_previous);
    std::vector<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        held.swap(s_held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace platform
