// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include <functional>
#include <map>

namespace setup {

// The editors of a table's cells: a number field for the number columns, a
// line for the others. Each editor is named for a screen reader by its column
// and row; Tab takes what is typed and leaves the table, the arrows move in it.
class CellEditors : public QStyledItemDelegate {
  public:
    struct Range {
        int low = 0;
        int high = 0;
    };
    CellEditors(std::map<int, Range> numberColumns, QObject* parent);

    // Told what was typed in a number cell and refused there, with the cell's range.
    void onRefused(std::function<void(const QString& typed, const QString& range)> refused) {
        m_refused = std::move(refused);
    }
    // Told on every key typed in a cell, before it is taken.
    void onTyped(std::function<void()> typed) { m_typed = std::move(typed); }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

  private:
    std::map<int, Range> m_numberColumns;
    std::function<void(const QString&, const QString&)> m_refused;
    std::function<void()> m_typed;
};

}  // namespace setup
