// SPDX-License-Identifier: GPL-3.0-or-later
#include "cell_editors.h"

#include "number_box.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace setup {

// Maps a column index to the range of its number editor. Every other column gets the default
// editor.
CellEditors::CellEditors(std::map<int, Range> numberColumns, QObject* parent)
    : QStyledItemDelegate(parent), m_numberColumns(std::move(numberColumns)) {}

QWidget* CellEditors::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    // Accessible name "header, ред N", with rows counted from 1.
    const QString name =
        QStringLiteral("%1, ред %2")
            .arg(index.model()->headerData(index.column(), Qt::Horizontal).toString())
            .arg(index.row() + 1);
    const auto number = m_numberColumns.find(index.column());
    if (number == m_numberColumns.end()) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        editor->setAccessibleName(name);
        // Only line-edit editors report typing through m_typed; other default editors report
        // nothing.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // textEdited fires only on user edits, not when the model fills in the value.
            connect(line, &QLineEdit::textEdited, this, [this] {
                if (m_typed) {
                    m_typed();
                }
            });
        }
        return editor;
    }
    auto* box = new NumberBox(parent);
    box->setRange(number->second.low, number->second.high);
    box->setFrame(false);
    box->setAccessibleName(name);
    // Refused text goes to m_refused together with the box's range text, if a handler is set.
    box->onRefused([this, box](const QString& typed) {
        if (m_refused) {
            m_refused(typed, box->rangeText());
        }
    });
    box->onTyped([this] {
        if (m_typed) {
            m_typed();
        }
    });
    return box;
}

// Tab in a cell would open the next cell: it takes what is typed and then
// leaves the table, as it does when no cell is open.
bool CellEditors::eventFilter(QObject* object, QEvent* event) {
    // Only Tab and Backtab key presses in an open editor are taken over; everything else goes to
    // the base delegate.
    auto* editor = qobject_cast<QWidget*>(object);
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (!editor || !key || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    // The editor's parent is the view's viewport, and its parent is the view.
    auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget());
    if (auto* box = qobject_cast<NumberBox*>(editor)) {
        // The box takes its typed text first, so commitData below stores the typed value.
        box->commit();
    }
    emit commitData(editor);
    // NoHint keeps the view from opening the neighbouring cell.
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (view) {
        QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
        // The key is sent again to the view, so focus leaves the table as it would with no cell
        // open.
        QCoreApplication::sendEvent(view, &again);
    }
    // Consumed here, so the delegate's own Tab handling never runs.
    return true;
}

}  // namespace setup
