// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "tool_text.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>

#include <limits>

namespace setup {

namespace {

using config_tool::minutesText;
using config_tool::utf8;

enum TaskColumn { kTitle, kLevel, kHint, kTime, kStored };
enum PointColumn { kPointTitle, kRate, kPointMinutes };

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A number cell as a spin box: it takes only what the file can hold.
QSpinBox* numberCell(int low, int high, const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setRange(low, high);
    box->setKeyboardTracking(false);
    box->setFrame(false);
    box->setAccessibleName(name);
    return box;
}

// What the file holds for a task: "120 s и 360 s", "24 × 10 s и 60 × 10 s".
QString storedText(const config_tool::TaskSettings& task) {
    const int multiplier = levelMultiplier(task.level);
    const auto seconds = [multiplier](int stored) {
        return multiplier == 1 ? QStringLiteral("%1 s").arg(stored)
                               : QStringLiteral("%1 × %2 s").arg(stored).arg(multiplier);
    };
    return QStringLiteral("%1 и %2").arg(seconds(task.hintSeconds), seconds(task.countdownSeconds));
}

QString numbers(const QList<int>& list) {
    QStringList texts;
    for (const int n : list) {
        texts.append(QString::number(n));
    }
    return texts.join(QStringLiteral(", "));
}

}  // namespace

void SetupWindow::showAll() {
    const config_tool::LessonSettings& s = m_form.settings();
    for (int k = 1; k <= model::kSwitchCount; ++k) {
        if (QCheckBox* check = m_switchBoxes[k - 1]) {
            const QSignalBlocker block(check);
            check->setChecked(m_form.switchOn(k));
        }
    }
    const QSignalBlocker blockCount(m_taskCount);
    const QSignalBlocker blockListed(m_listedTasks);
    const QSignalBlocker blockIdentity(m_identity);
    const QSignalBlocker blockVersion(m_version);
    const QSignalBlocker blockDate(m_date);
    const QSignalBlocker blockText(m_withSettingsText);
    m_taskCount->setValue(s.taskCount);
    m_listedTasks->setMaximum(s.taskCount);
    m_listedTasks->setValue(s.listedTasks);
    if (m_identity->text() != s.identity) {
        m_identity->setText(s.identity);
    }
    m_version->setValue(s.version);
    m_date->setValue(s.date);
    m_withSettingsText->setChecked(m_form.withSettingsText());
    showTasks();
    showPoints();
    showDerived();
}

void SetupWindow::showTasks() {
    const QSignalBlocker block(m_tasks);
    const auto rows = static_cast<int>(m_form.settings().tasks.size());
    m_tasks->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const config_tool::TaskSettings& t = m_form.settings().tasks[static_cast<std::size_t>(row)];
        m_tasks->setItem(row, kTitle, readOnlyItem(m_form.taskTitle(row)));
        auto* level = qobject_cast<QSpinBox*>(m_tasks->cellWidget(row, kLevel));
        if (!level) {
            level = numberCell(1, 4, QStringLiteral("Ниво на задача %1").arg(row + 1), m_tasks);
            m_tasks->setCellWidget(row, kLevel, level);
            connect(level, &QSpinBox::valueChanged, this,
                    [this, row](int value) { editLevel(row, value); });
        }
        const QSignalBlocker blockLevel(level);
        level->setValue(t.level);
        m_tasks->setItem(
            row, kHint,
            new QTableWidgetItem(durationText(m_form.realSeconds(row, TaskTime::Hint))));
        m_tasks->setItem(
            row, kTime,
            new QTableWidgetItem(durationText(m_form.realSeconds(row, TaskTime::Countdown))));
        m_tasks->setItem(row, kStored, readOnlyItem(storedText(t)));
    }
}

void SetupWindow::showPoints() {
    const std::vector<PointRow> points = m_form.points();
    m_points->setRowCount(static_cast<int>(points.size()));
    for (int row = 0; row < m_points->rowCount(); ++row) {
        const PointRow& p = points[static_cast<std::size_t>(row)];
        m_points->setItem(row, kPointTitle, readOnlyItem(p.title));
        auto* rate = qobject_cast<QSpinBox*>(m_points->cellWidget(row, kRate));
        if (!rate) {
            rate =
                numberCell(0, std::numeric_limits<qint16>::max(),
                           QStringLiteral("Скорост на четене на точка %1").arg(row + 1), m_points);
            m_points->setCellWidget(row, kRate, rate);
            connect(rate, &QSpinBox::valueChanged, this,
                    [this, row](int value) { editRate(row, value); });
        }
        const QSignalBlocker block(rate);
        rate->setValue(p.rate);
        m_points->setItem(row, kPointMinutes, readOnlyItem(minutesText(p.minutes)));
    }
}

void SetupWindow::showDerived() {
    for (const model::SwitchMeaning& s : model::switchTable()) {
        if (QLabel* meaning = m_meanings[s.number - 1]) {
            // The table's meanings are Markdown for the guide; names stay, marks go.
            const QString text =
                utf8(m_form.switchOn(s.number) ? s.whenOn : s.whenOff).remove(u'`');
            meaning->setText(text);
            m_switchBoxes[s.number - 1]->setAccessibleDescription(text);
        }
    }
    showPoints();
    showChecks();
    m_file->setText(QStringLiteral("Файл: %1").arg(m_form.fileTitle()));
    setWindowTitle(QStringLiteral("%1[*] — Дулем — настройка на урока").arg(m_form.fileTitle()));
    setWindowModified(m_form.isModified());
    m_undo->setEnabled(m_form.canUndo());
    m_redo->setEnabled(m_form.canRedo());
}

// The label's text is its accessible name; the description repeats it so
// that a screen reader that reads only descriptions hears each change too.
void SetupWindow::showChecks() {
    const QString summary = m_form.summaryLine();
    if (m_summary->text() != summary) {
        m_summary->setText(summary);
        m_summary->setAccessibleDescription(summary);
    }
    const QStringList warnings = m_form.warnings();
    const QString text = warnings.isEmpty() ? QString()
                                            : QStringLiteral("Внимание: ") +
                                                  warnings.join(QStringLiteral("\nВнимание: "));
    if (m_warnings->text() != text) {
        m_warnings->setText(text);
        m_warnings->setAccessibleDescription(text);
    }
    m_warnings->setVisible(!warnings.isEmpty());
}

void SetupWindow::editTaskCell(int row, int column) {
    const TaskTime which = column == kHint ? TaskTime::Hint : TaskTime::Countdown;
    const QString typed = m_tasks->item(row, column)->text();
    if (const std::optional<int> seconds = parseDuration(typed)) {
        m_form.setTaskTime(row, which, *seconds);
    } else {
        statusBar()->showMessage(
            QStringLiteral("„%1“ не е време: пишете минути:секунди, например 7:30.").arg(typed));
    }
    showTasks();
    showDerived();
}

void SetupWindow::editLevel(int row, int level) {
    m_form.setTaskLevel(row, level);
    showTasks();
    showDerived();
}

void SetupWindow::editRate(int row, int rate) {
    m_form.setReadingRate(row, static_cast<qint16>(rate));
    showDerived();
}

// A smaller count or list drops tasks from the lesson; the teacher's own
// changes to them are asked about first (they are kept either way).
void SetupWindow::editTaskCount(int count) {
    const QList<int> dropped = m_form.changedTasksFrom(count);
    if (count < m_form.settings().taskCount && !dropped.isEmpty() &&
        !ask(QStringLiteral("Задачи %1 имат ваши промени. С брой %2 те няма да са в урока "
                            "(ще се върнат, ако увеличите броя). Да се намали ли броят?")
                 .arg(numbers(dropped))
                 .arg(count))) {
        showAll();
        return;
    }
    m_form.setTaskCount(count);
    showAll();
}

void SetupWindow::editListedTasks(int listed) {
    QList<int> unlisted = m_form.changedTasksFrom(listed);
    unlisted.removeIf([this](int n) { return n > m_form.settings().listedTasks; });
    if (!unlisted.isEmpty() &&
        !ask(QStringLiteral("Задачи %1 имат ваши промени и няма да са в списъка при старт "
                            "(учениците ги добавят от „Допълнително“). Да се намали ли списъкът?")
                 .arg(numbers(unlisted)))) {
        showAll();
        return;
    }
    m_form.setListedTasks(listed);
    showDerived();
}

void SetupWindow::undo() {
    m_form.undo();
    showAll();
}

void SetupWindow::redo() {
    m_form.redo();
    showAll();
}

}  // namespace setup
