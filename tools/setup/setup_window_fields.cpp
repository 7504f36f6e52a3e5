// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup_window.h"

#include "number_box.h"
#include "tool_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace setup {

namespace {

using config_tool::utf8;

// Column numbers of the task table; kLevel is 1, the same value as the header's kLevelColumn.
enum TaskColumn { kTitle, kLevel, kHint, kTime };
enum PointColumn { kPointTitle, kRate, kPointMinutes };

// Only the editable flag is cleared, so the cell can still be selected and read by a screen reader
// but opens no editor.
QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// Joins the numbers with a comma and a space, e.g. {7, 9} gives "7, 9"; an empty list gives an
// empty string.
QString numbers(const QList<int>& list) {
    QStringList texts;
    for (const int n : list) {
        texts.append(QString::number(n));
    }
    return texts.join(QStringLiteral(", "));
}

// The int is stored under Qt::EditRole rather than as text, so the default delegate edits it as a
// number and editTaskCell reads it back with toInt().
QTableWidgetItem* numberItem(int value) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, value);
    return item;
}

// The sentence for one task or for several, with their numbers in %1.
QString aboutTasks(const QList<int>& list, const QString& one, const QString& several) {
    // Only a list of exactly one task picks the singular sentence. QString::arg fills the lowest
    // placeholder, %1, so a %2 in the sentence is left for the caller, as editTaskCount does with
    // the new count.
    return (list.size() == 1 ? one : several).arg(numbers(list));
}

}  // namespace

// Redraws every field from the form. The signal blockers keep these programmatic changes from
// reaching the fields' own change handlers, which would otherwise write the same values back into
// the form as edits. Boxes for switches without a widget (null) are skipped.
void SetupWindow::showAll() {
    const config_tool::LessonSettings& s = m_form.settings();
    for (int k = 1; k <= model::kSwitchCount; ++k) {
        if (QCheckBox* check = m_switchBoxes[k - 1]) {
            const QSignalBlocker block(check);
            check->setChecked(m_form.switchOn(k));
        }
    }
    // These blockers last until the end of the function, so they also cover showTasks, showPoints
    // and showDerived below.
    const QSignalBlocker blockCount(m_taskCount);
    const QSignalBlocker blockListed(m_listedTasks);
    const QSignalBlocker blockIdentity(m_identity);
    const QSignalBlocker blockVersion(m_version);
    const QSignalBlocker blockDate(m_date);
    const QSignalBlocker blockText(m_withSettingsText);
    m_taskCount->setMaximum(m_form.mostTasks());
    m_taskCount->setValue(s.taskCount);
    // Each range label is read after its box has its new maximum, so it shows the current limits.
    // The listed box's maximum is the task count, because no more tasks can be listed than the
    // lesson has.
    m_taskCountRange->setText(m_taskCount->rangeText());
    m_listedTasks->setMaximum(s.taskCount);
    m_listedTasks->setValue(s.listedTasks);
    m_listedRange->setText(m_listedTasks->rangeText());
    // QLineEdit::setText moves the cursor to the end and clears the field's undo history, so the
    // text is replaced only when it actually differs, for example after undo or open, and not
    // while the teacher is typing there.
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

// Rebuilds every row from the form; setItem deletes the item it replaces. Blocking the table's
// signals stops the filled cells from counting as the teacher's edits.
void SetupWindow::showTasks() {
    const QSignalBlocker block(m_tasks);
    const auto rows = static_cast<int>(m_form.settings().tasks.size());
    m_tasks->setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const config_tool::TaskSettings& t = m_form.settings().tasks[static_cast<std::size_t>(row)];
        m_tasks->setItem(row, kTitle, readOnlyItem(m_form.taskTitle(row)));
        m_tasks->setItem(row, kLevel, numberItem(t.level));
        // The hint and countdown cells show realSeconds, the time the lesson will really give
        // after rounding to the level's multiplier, so a rounded entry shows its rounded value
        // here.
        m_tasks->setItem(
            row, kHint,
            new QTableWidgetItem(durationText(m_form.realSeconds(row, TaskTime::Hint))));
        m_tasks->setItem(
            row, kTime,
            new QTableWidgetItem(durationText(m_form.realSeconds(row, TaskTime::Countdown))));
    }
}

void SetupWindow::showPoints() {
    const QSignalBlocker block(m_points);
    const std::vector<PointRow> points = m_form.points();
    m_points->setRowCount(static_cast<int>(points.size()));
    for (int row = 0; row < m_points->rowCount(); ++row) {
        const PointRow& p = points[static_cast<std::size_t>(row)];
        m_points->setItem(row, kPointTitle, readOnlyItem(p.title));
        m_points->setItem(row, kRate, numberItem(p.rate));
        m_points->setItem(
            row, kPointMinutes,
            readOnlyItem(durationText(static_cast<int>(std::lround(p.minutes * 60)))));
    }
}

// Redraws everything that follows from the settings, as opposed to what the teacher types: the
// switch meanings, the points and checks, the title, the modified mark and the undo state.
// m_meanings and m_switchBoxes are indexed by switch number minus one.
void SetupWindow::showDerived() {
    for (const model::SwitchMeaning& s : model::switchTable()) {
        if (QLabel* meaning = m_meanings[s.number - 1]) {
            // The table's meanings are Markdown for the guide; names stay, marks go.
            const QString text =
                utf8(m_form.switchOn(s.number) ? s.whenOn : s.whenOff)
                    .replace(QStringLiteral("`listed`"), QStringLiteral("„В списъка при старт“"))
                    .remove(u'`');
            meaning->setText(text);
            // The box's description follows the label, so a screen reader on the box hears the
            // meaning that fits its new state.
            m_switchBoxes[s.number - 1]->setAccessibleDescription(text);
        }
    }
    showPoints();
    showChecks();
    m_file->setText(QStringLiteral("Файл: %1").arg(m_form.fileTitle()));
    // "[*]" is where Qt puts the modified mark that setWindowModified turns on in showModified.
    setWindowTitle(QStringLiteral("%1[*] — Дулем — настройка на урока").arg(m_form.fileTitle()));
    showModified();
    m_undo->setEnabled(m_form.canUndo());
    m_redo->setEnabled(m_form.canRedo());
}

// The label's text is its accessible name; the description repeats it so
// that a screen reader that reads only descriptions hears each change too.
void SetupWindow::showChecks() {
    // The text is compared first, so a redraw that changes nothing does not set the text and
    // description again.
    const QString summary = m_form.summaryLine();
    if (m_summary->text() != summary) {
        m_summary->setText(summary);
        m_summary->setAccessibleDescription(summary);
    }
    QStringList warnings;
    QStringList known;
    // A warning that the settings already had when they were opened goes under the "Бележка" lead;
    // every other warning goes under the "Внимание" lead.
    for (const QString& warning : m_form.warnings()) {
        (m_form.openingWarnings().contains(warning) ? known : warnings).append(warning);
    }
    const auto show = [](QLabel* label, const QStringList& lines, const QString& lead) {
        // Each line gets the lead: lines {a, b} with lead L give "La\nLb". With no lines the text
        // is empty and the label is hidden.
        const QString text = lines.isEmpty() ? QString() : lead + lines.join(u'\n' + lead);
        if (label->text() != text) {
            label->setText(text);
            label->setAccessibleDescription(text);
        }
        label->setVisible(!lines.isEmpty());
    };
    show(m_warnings, warnings, QStringLiteral("Внимание: "));
    show(m_known, known, QStringLiteral("Бележка: "));
}

void SetupWindow::showModified() {
    setWindowModified(m_form.isModified() || hasTyping());
}

// Typing counts as pending when the focused NumberBox reports it, or when the focus is in a line
// editor inside the task table whose text differs from the current cell's text.
bool SetupWindow::hasTyping() const {
    QWidget* field = QApplication::focusWidget();
    if (const auto* box = qobject_cast<NumberBox*>(field)) {
        return box->hasTyping();
    }
    const auto* line = qobject_cast<QLineEdit*>(field);
    const QTableWidgetItem* cell = m_tasks->currentItem();
    return line && cell && m_tasks->isAncestorOf(line) && line->text() != cell->text();
}

// Setting m_refused makes the running commitTyping return false, so the save, trial or close that
// asked for it stops. The note names what was typed, what it was for and the allowed range.
void SetupWindow::refuse(QLabel* note, const QString& typed, const QString& what,
                         const QString& range) {
    m_refused = true;
    note->setText(
        QStringLiteral("„%1“ не е взето: „%2“ е %3; остава предишното.").arg(typed, what, range));
    note->setVisible(true);
}

// Hides all four refusal notes. It is called after open and after starting from a shipped setup,
// since old notes would refer to settings that are gone.
void SetupWindow::clearRefusals() {
    for (QLabel* note : {m_countsNote, m_tasksNote, m_pointsNote, m_advancedNote}) {
        note->clear();
        note->setVisible(false);
    }
}

// The level column goes to editLevel as an int. Every other column that reaches here is read as a
// time: kHint as the hint, anything else as the countdown.
void SetupWindow::editTaskCell(int row, int column) {
    if (column == kLevel) {
        editLevel(row, m_tasks->item(row, column)->data(Qt::EditRole).toInt());
        return;
    }
    const TaskTime which = column == kHint ? TaskTime::Hint : TaskTime::Countdown;
    const QString typed = m_tasks->item(row, column)->text();
    // parseDuration gives seconds, e.g. "7:30" gives 450. The form may store a rounded value, and
    // showTasks below then shows that value. On refusal, showTasks puts the previous time back
    // into the cell.
    if (const std::optional<int> seconds = parseDuration(typed)) {
        m_form.setTaskTime(row, which, *seconds);
        m_tasksNote->setVisible(false);
    } else {
        m_refused = true;
        m_tasksNote->setText(QStringLiteral("„%1“ не е време: пишете минути:секунди с две цифри "
                                            "за секундите, например 7:30 или 7:05; остава "
                                            "предишното.")
                                 .arg(typed));
        m_tasksNote->setVisible(true);
    }
    showTasks();
    showDerived();
}

// A new level changes the multiplier, so the row's times are redrawn along with it.
void SetupWindow::editLevel(int row, int level) {
    m_form.setTaskLevel(row, level);
    m_tasksNote->setVisible(false);
    showTasks();
    showDerived();
}

void SetupWindow::editRate(int row, int rate) {
    // The rate is narrowed to qint16. showDerived includes showPoints, so the row's minutes are
    // redrawn.
    m_form.setReadingRate(row, static_cast<qint16>(rate));
    m_pointsNote->setVisible(false);
    showDerived();
}

// A smaller count or list drops tasks from the lesson; the teacher's own
// changes to them are asked about first (they are kept either way).
void SetupWindow::editTaskCount(int count) {
    // The question is asked only when the count goes down and the form reports changed tasks.
    // Example: going from 10 to 6 with changed tasks {7, 9} asks about tasks "7, 9" with count 6.
    // Answering No calls showAll, which puts the box back to the form's count.
    const QList<int> dropped = m_form.changedTasksFrom(count);
    if (count < m_form.settings().taskCount && !dropped.isEmpty() &&
        !ask(aboutTasks(dropped,
                        QStringLiteral("Задача %1 има ваши промени. С брой %2 тя няма да е в "
                                       "урока (ще се върне, ако увеличите броя)."),
                        QStringLiteral("Задачи %1 имат ваши промени. С брой %2 те няма да са в "
                                       "урока (ще се върнат, ако увеличите броя)."))
                 .arg(count) +
             QStringLiteral(" Да се намали ли броят?"))) {
        showAll();
        return;
    }
    m_form.setTaskCount(count);
    m_countsNote->setVisible(false);
    // This is showAll and not showDerived, because the listed box's maximum depends on the new
    // count.
    showAll();
}

void SetupWindow::editListedTasks(int listed) {
    QList<int> unlisted = m_form.changedTasksFrom(listed);
    // Only tasks numbered up to the current listed count remain, i.e. those now in the list.
    // Example: listed at 8 and the form returns {6, 9}: only 6 is asked about.
    unlisted.removeIf([this](int n) { return n > m_form.settings().listedTasks; });
    if (!unlisted.isEmpty() &&
        !ask(aboutTasks(unlisted,
                        QStringLiteral("Задача %1 има ваши промени и няма да е в списъка при "
                                       "старт."),
                        QStringLiteral("Задачи %1 имат ваши промени и няма да са в списъка при "
                                       "старт.")) +
             QStringLiteral(" Учениците ги добавят с „+ N задачи“. Да се намали ли списъкът?"))) {
        showAll();
        return;
    }
    m_form.setListedTasks(listed);
    m_countsNote->setVisible(false);
    // On success only the derived parts are redrawn, and the listed box keeps the value the
    // teacher set.
    showDerived();
}

// Undo first drops what is typed and not yet taken, as a text field would.
void SetupWindow::undo() {
    // A first undo only discards the focused box's pending typing and leaves the form untouched;
    // the next undo reaches the form.
    if (auto* box = qobject_cast<NumberBox*>(QApplication::focusWidget());
        box && box->hasTyping()) {
        box->discardTyping();
        showModified();
        return;
    }
    m_form.undo();
    showAll();
}

void SetupWindow::redo() {
    m_form.redo();
    showAll();
}

}  // namespace setup
