// SPDX-License-Identifier: GPL-3.0-or-later
#include "bound_widgets.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace ui {

namespace {

// Follows the platform's standard shortcut bindings rather than fixed keys, so every binding for
// copy, cut or paste is caught.
bool isClipboardKey(const QKeyEvent* event) {
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut) ||
           event->matches(QKeySequence::Paste);
}

}  // namespace

FieldEdit::FieldEdit(controls::TextField& field, QWidget* parent)
    : QPlainTextEdit(parent), m_field(&field) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    // The text edit takes drag events on its viewport, so drops are closed there as well as on the
    // widget.
    viewport()->setAcceptDrops(false);
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    // After unbind nothing is reported, but the widget still takes the focus.
    if (m_field) {
        m_field->userFocused();
    }
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    // Qt delivers Shift+Tab as Backtab, so Ctrl+Shift+Tab arrives as Backtab with Ctrl and moves
    // the focus backwards.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool backwards =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The text edit refuses to pass the focus on while editable.
        QWidget::focusNextPrevChild(!backwards);
        return;
    }
    if (isClipboardKey(event)) {
        // Cut would delete text that goes nowhere.
        event->accept();
        return;
    }
    // The flag is true only while the base class handles this key and is restored on return, so
    // any text change made inside that call counts as typing.
    const QScopedValueRollback typing(m_typing, true);
    QPlainTextEdit::keyPressEvent(event);
}

void FieldEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QScopedValueRollback typing(m_typing, true);
    QPlainTextEdit::inputMethodEvent(event);
}

bool FieldEdit::isInSelection(QPoint point) const {
    const QTextCursor selection = textCursor();
    if (!selection.hasSelection()) {
        return false;
    }
    const int at = cursorForPosition(point).position();
    // The selection end is exclusive: with characters 3 to 6 selected (start 3, end 7), a press at
    // position 7 is outside.
    return at >= selection.selectionStart() && at < selection.selectionEnd();
}

void FieldEdit::mousePressEvent(QMouseEvent* event) {
    // Only a plain left press can start a drag; a Shift press extends the selection instead.
    m_pressedInSelection = event->button() == Qt::LeftButton &&
                           !(event->modifiers() & Qt::ShiftModifier) &&
                           isInSelection(event->position().toPoint());
    QPlainTextEdit::mousePressEvent(event);
}

void FieldEdit::mouseMoveEvent(QMouseEvent* event) {
    // Moves are swallowed until release, so the base class never starts dragging the selected
    // text.
    if (m_pressedInSelection) {
        return;
    }
    QPlainTextEdit::mouseMoveEvent(event);
}

void FieldEdit::mouseReleaseEvent(QMouseEvent* event) {
    m_pressedInSelection = false;
    QPlainTextEdit::mouseReleaseEvent(event);
}

// Copies and the primary selection get an empty parcel.
QMimeData* FieldEdit::createMimeDataFromSelection() const {
    // The caller owns the returned object.
    return new QMimeData;
}

bool FieldEdit::canInsertFromMimeData(const QMimeData* /*source*/) const {
    // Refusing every source, and ignoring any insertion, closes paste, middle click and drops
    // alike.
    return false;
}

void FieldEdit::insertFromMimeData(const QMimeData* /*source*/) {}

ChoiceList::ChoiceList(controls::ListBox& box, QWidget* parent) : QListWidget(parent), m_box(&box) {
    // Single selection keeps selectedItems to at most one entry.
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void ChoiceList::showSelection() {
    // Blocks the list's own selection signals while it redraws the box's choice.
    const QSignalBlocker blocker(this);
    const int row = m_box ? m_box->selectedIndex() : -1;
    if (row >= 0) {
        setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        // NoUpdate drops the current item without touching the selection just cleared.
        setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    }
}

// The logic may ask a question here, refuse the row, or close the window
// (which unbinds this list before the call returns).
void ChoiceList::handOverChoice() {
    if (!m_box) {
        return;
    }
    const QList<QListWidgetItem*> picked = selectedItems();
    const int row = picked.isEmpty() ? -1 : this->row(picked.front());
    // An empty pick gives -1, and a row already chosen is not handed over again, so drag moves
    // over the same row ask nothing.
    if (row >= 0 && row != m_box->selectedIndex()) {
        m_box->setSelectedIndex(row);
    }
    if (m_box) {
        // Puts back the box's row when the logic refused the one Qt selected.
        showSelection();
    }
}

void ChoiceList::mousePressEvent(QMouseEvent* event) {
    // Qt updates the selection first, so handOverChoice reads the new row.
    QListWidget::mousePressEvent(event);
    handOverChoice();
}

void ChoiceList::mouseMoveEvent(QMouseEvent* event) {
    QListWidget::mouseMoveEvent(event);
    // Plain hovering chooses nothing; only a drag with a button held does.
    if (event->buttons() != Qt::NoButton) {
        handOverChoice();
    }
}

void ChoiceList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    handOverChoice();
}

void ChoiceList::keyPressEvent(QKeyEvent* event) {
    QListWidget::keyPressEvent(event);
    handOverChoice();
}

PictureBox::PictureBox(controls::PictureField& field, QWidget* parent)
    : QLabel(parent), m_field(&field) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::showPicture(const QString& ref) {
    // A later reference replaces a pending one; an empty reference clears the picture at once,
    // even in a hidden window.
    m_pending.clear();
    if (!ref.isEmpty() && !window()->isVisible()) {
        m_pending = ref;
        return;
    }
    setPixmap(ref.isEmpty() ? QPixmap() : QPixmap(ref));
}

void PictureBox::showEvent(QShowEvent* event) {
    if (!m_pending.isEmpty()) {
        // Decoded before the base handler so the first paint already shows the picture.
        setPixmap(QPixmap(m_pending));
        m_pending.clear();
    }
    QLabel::showEvent(event);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (m_field && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        m_field->userClicked(controls::MouseButton::Left);
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (!m_field) {
        return;
    }
    switch (event->button()) {
        case Qt::LeftButton:
            m_field->userClicked(controls::MouseButton::Left);
            break;
        case Qt::RightButton:
            m_field->userClicked(controls::MouseButton::Right);
            break;
        default:
            // Any button other than left or right counts as middle.
            m_field->userClicked(controls::MouseButton::Middle);
            break;
    }
}

QString toWidgetText(const QString& text) {
    QString out = text;
    // A lone CR stays as it is.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString toLogicText(const QString& text) {
    QString out = text;
    // Round trip: "a\r\nb" becomes "a\nb" in the widget and "a\r\nb" again here.
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

}  // namespace ui
