// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWheelEvent>

namespace setup {

// Only Ctrl+Z undoes. NumberBox::event lets these sequences pass to the window.
QList<QKeySequence> undoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

// Both Ctrl+Shift+Z and Ctrl+Y redo.
QList<QKeySequence> redoKeys() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

NumberBox::NumberBox(QWidget* parent) : QSpinBox(parent) {
    // A wheel passing over the field scrolls the page; a click gives it the focus.
    setFocusPolicy(Qt::StrongFocus);
    // textEdited fires only for user edits, not for setValue, so m_typed hears typing alone.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (m_typed) {
            m_typed();
        }
    });
}

// The check comes before interpretText, because interpretText puts an out-of-range text back to
// the value, after which the input would always look acceptable and the refusal would be lost.
bool NumberBox::commit() {
    const bool fits = hasAcceptableInput();
    if (!fits) {
        refuseOutOfRange();
    }
    interpretText();
    return fits;
}

// The shown text is compared with the text the current value would give, so digits typed but not
// yet interpreted make this true.
bool NumberBox::hasTyping() const {
    return text() != textFromValue(value());
}

// Setting the same value rewrites the text from it, dropping whatever was typed.
void NumberBox::discardTyping() {
    setValue(value());
}

QString NumberBox::rangeText() const {
    return QStringLiteral("от %1 до %2").arg(minimum()).arg(maximum());
}

// A number past the range is kept on the screen, so that it can be told and
// corrected, rather than cut to its first digits.
QValidator::State NumberBox::validate(QString& text, int& pos) const {
    // Any optionally signed run of 1 to 9 digits, with spaces around it, that the spin box calls
    // Invalid becomes Intermediate instead. With range 1 to 4, "12" then stays shown rather than
    // being cut back. Nine digits keep the number within int.
    const QValidator::State state = QSpinBox::validate(text, pos);
    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d{1,9}\\s*$"));
    return state == QValidator::Invalid && number.match(text).hasMatch() ? QValidator::Intermediate
                                                                         : state;
}

// Ignoring the ShortcutOverride for undo and redo keeps the line edit from claiming them, so the
// window's shortcuts fire instead.
bool NumberBox::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        if (undoKeys().contains(pressed) || redoKeys().contains(pressed)) {
            event->ignore();
            return true;
        }
    }
    return QSpinBox::event(event);
}

// An ignored wheel event goes on to the parent, which scrolls the page.
void NumberBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QSpinBox::wheelEvent(event);
    } else {
        event->ignore();
    }
}

// Enter is told as a refusal before the base class interprets the text and puts the value back.
void NumberBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        refuseOutOfRange();
    }
    QSpinBox::keyPressEvent(event);
}

// Leaving the field tells the refusal before the base class resets the text.
void NumberBox::focusOutEvent(QFocusEvent* event) {
    refuseOutOfRange();
    QSpinBox::focusOutEvent(event);
}

// Nothing is told when no listener is set or the text fits. The listener gets the typed text
// without surrounding spaces.
void NumberBox::refuseOutOfRange() {
    if (!hasAcceptableInput() && m_refused) {
        m_refused(text().trimmed());
    }
}

}  // namespace setup
