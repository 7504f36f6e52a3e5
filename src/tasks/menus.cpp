// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_n.h"

#include "export_file.h"
#include "selection_record.h"

#include <array>
#include <cstddef>

namespace tasks {

namespace {

const QString kNoExtraTasks = QStringLiteral("+0 задачи");

// The save command of each entry of the save menu, entries 1..3 in order.
files::ExportMode saveModeOfEntry(int entry) {
    constexpr std::array kModes{files::ExportMode::ConditionAndAnswer,
                                files::ExportMode::AnswerOnly, files::ExportMode::AuthorSolution};
    return kModes.at(static_cast<std::size_t>(entry - 1));
}

}  // namespace

void Dulem_n::wireMenus() {
    mnu_IzhodN.onClick = [this] { mnu_IzhodN_Click(); };
    mnu_Tip_Wid.onClick = [this] { mnu_Tip_Wid_Click(); };
    mnu_Pylen_Ekran.onClick = [this] { mnu_Pylen_Ekran_Click(); };
    mnu_All_zadachi.onClick = [this] { mnu_All_zadachi_Click(); };
    mnu_Proweri.onClick = [this] { checkAnswer(); };
    for (int i = 1; i <= 3; ++i) {
        mnu_ZapReshen[i].onClick = [this, i] { mnu_ZapReshen_Click(i); };
    }
    onCloseRequest = [this] { return Form_QueryUnload(); };
}

// Without a chosen task the first is chosen; its position, "0", then makes
// its next display restart the countdown over whatever the choice wrote.
void Dulem_n::openFromLesson() {
    Timer_n.setEnabled(true);
    if (List_Un_1.selectedIndex() < 0) {
        List_Un_1.setSelectedIndex(0);
        if (List_Un_1.selectedIndex() >= 0) {
            model::SelectionRecord(m_tables).restartTaskAt(List_Un_1.selectedIndex());
        }
    }
    show();
}

// The position, one less than the task number, makes the next display of the
// task restart its countdown.
void Dulem_n::mnu_IzhodN_Click() {
    const int position = List_Un_1.selectedIndex();
    stopFocusEditing();
    storeAnswer(position + 1);
    model::SelectionRecord(m_tables).restartTaskAt(position);
    if (returnToLesson) {
        returnToLesson();
    }
}

// The screen is only hidden, never closed, so closing it by its frame is a
// return to the lesson that keeps the answer typed.
bool Dulem_n::Form_QueryUnload() {
    mnu_IzhodN_Click();
    return false;
}

// Built anew at every opening from the tasks listed at that moment.
void Dulem_n::mnu_Tip_Wid_Click() {
    Dulem_Glos& window = m_levelWindow.open([this] {
        auto created =
            std::make_unique<Dulem_Glos>(m_tables, m_host, levelListEnabled, typeListEnabled);
        created->onTaskPicked = [this](int position) { takePickedTask(position); };
        return created;
    });
    window.open(List_Un_1.count());
}

// The window goes before the task choice, which may ask its questions.
void Dulem_n::takePickedTask(int position) {
    m_levelWindow.close();
    List_Un_1.setSelectedIndex(position);
}

// Only an answer still open may be edited there; its edits reach the answer
// as they are typed, so nothing typed there is lost when the window goes.
void Dulem_n::mnu_Pylen_Ekran_Click() {
    const int field = LastFocusedField;
    Text_Un[kHiddenField].setText(Text_Un[field].text());
    m_answerInFocus = field == kAnswerField && !isAnswerLocked() && selectedTaskNumber() >= 1;
    m_focusText = Text_Un[kHiddenField].text();
    if (!openFocusWindow) {
        return;
    }
    FocusEdit takeEdit;
    if (m_answerInFocus) {
        takeEdit = [this](const QString& text) { takeFocusEdit(text); };
    }
    openFocusWindow(Text_Un[kHiddenField].text(), takeEdit);
}

void Dulem_n::takeFocusEdit(const QString& text) {
    if (!m_answerInFocus) {
        return;
    }
    m_focusText = text;
    Text_Un[kAnswerField].setText(text);
    storeAnswer(CurrentTask);
}

// Typing in the answer field itself, or another task's answer put there,
// ends the focus window's editing: its copy would overwrite the newer text.
void Dulem_n::answerFieldEdited() {
    if (m_answerInFocus && Text_Un[kAnswerField].text() != m_focusText) {
        stopFocusEditing();
    }
    tellAnswersEdited();
}

void Dulem_n::stopFocusEditing() {
    if (!m_answerInFocus) {
        return;
    }
    m_answerInFocus = false;
    if (endFocusEditing) {
        endFocusEditing();
    }
}

void Dulem_n::storeAnswer(int n) {
    m_tables.ofDulem_n.List_Un(3).setEntry(n, Text_Un[kAnswerField].text());
    tellAnswersEdited();
}

// Selecting the same position again in the refilled list shows the same task
// without a question, its answer and countdown kept.
void Dulem_n::mnu_All_zadachi_Click() {
    const int position = List_Un_1.selectedIndex();
    model::List& tasks = List_Un_1.list();
    const model::List& labels = m_tables.ofDulem_Zad.Uslowie_L(0);
    tasks.clear();
    for (int n = 1; n < labels.count(); ++n) {
        tasks.append(labels.entry(n));
    }
    List_Un_1.setSelectedIndex(position);
    mnu_All_zadachi.setEnabled(false);
    mnu_All_zadachi.setCaption(kNoExtraTasks);
}

// After a save the student may move on to other tasks.
void Dulem_n::mnu_ZapReshen_Click(int Index) {
    BuildExportFileName();
    if (!List_Un_1.isEnabled()) {
        List_Un_1.setEnabled(true);
    }
    const files::Result saved = WriteExportFile(saveModeOfEntry(Index));
    if (!saved) {
        m_platform.showMessage(model::saveFailedMessage(ExportFileName, saved.cause));
    }
}

void Dulem_n::BuildExportFileName() {
    ExportFileName =
        files::exportFileName(m_tables.ofDulem_Gra.Spi_GR(2).entry(0), selectedTaskNumber());
}

files::Result Dulem_n::WriteExportFile(files::ExportMode mode) {
    return files::saveExportFile(ExportFileName, mode,
                                 {Text_Un[kConditionField].text(), Text_Un[kAnswerField].text(),
                                  Text_Un[kSolutionField].text()});
}

}  // namespace tasks
