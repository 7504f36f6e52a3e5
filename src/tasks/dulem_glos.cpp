// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_glos.h"

#include "numbers.h"
#include "selection_record.h"

namespace tasks {

namespace {

const QString kForTask = QStringLiteral(" за задача ");

}  // namespace

Dulem_Glos::Dulem_Glos(model::Tables& tables, controls::WindowHost* host, bool levelListEnabled,
                       bool typeListEnabled)
    : Window(QStringLiteral("Dulem_Glos"), QStringLiteral("Тип и сложност на задачи"), host),
      Wremena_3(QStringLiteral("Wremena_3"), tables.ofDulem_Glos.Wremena(kLevelList)),
      Wremena_5(QStringLiteral("Wremena_5"), tables.ofDulem_Glos.Wremena(kTypeList)),
      m_tables(tables) {
    setClientSize(kDesignClientWidth, kDesignClientHeight);
    Wremena_3.move(120, 120, 3600, 4060);
    Wremena_5.move(3840, 120, 5040, 4060);
    Wremena_3.setToolTip(QStringLiteral(" Описва във възходящ ред сложността на задачите "));
    Wremena_5.setToolTip(
        QStringLiteral("  Описва във във взъходящ ред типа решение  на задачите "));
    Wremena_3.setEnabled(levelListEnabled);
    Wremena_5.setEnabled(typeListEnabled);
    Wremena_3.onClick = [this] { Wremena_Click(kLevelList); };
    Wremena_5.onClick = [this] { Wremena_Click(kTypeList); };
    addControl(Wremena_3);
    addControl(Wremena_5);
    attachToHost();
}

// The lists keep alphabetical order as entries are added, so the tasks come
// grouped by level or type, their numbers in text order (1, 10, 11, 2, ...).
void Dulem_Glos::open(int taskCount) {
    model::List& levels = Wremena_3.list();
    model::List& types = Wremena_5.list();
    levels.clear();
    types.clear();
    const model::ListFamily& wremena = m_tables.ofDulem_Glos.Wremena;
    for (int n = 1; n <= taskCount; ++n) {
        const QString number = QString::number(n);
        levels.append(QStringLiteral("Сложност ") + wremena(4).entry(n) + kForTask + number);
        types.append(wremena(6).entry(n) + kForTask + number);
    }
    Wremena_3.clearSelection();
    Wremena_5.clearSelection();
    show();
}

// Only the last two characters carry the task number; a one-digit number is
// preceded by a blank, which reads as nothing.
void Dulem_Glos::Wremena_Click(int Index) {
    const QString picked = list(Index).text();
    list(Index == kLevelList ? kTypeList : kLevelList).clearSelection();
    const int position = static_cast<int>(model::leadingNumber(picked.right(2))) - 1;
    // One less than the task number: the coming display restarts its countdown.
    model::SelectionRecord(m_tables).restartTaskAt(position);
    if (onTaskPicked) {
        onTaskPicked(position);
    }
}

}  // namespace tasks
