// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

namespace lesson {

// The tasks screen is created once, hidden, and wired to what it asks of the
// lesson screen; its load runs now, with the shipped tables, because the
// start-up uses it first before the configuration file is read.
void Dulem::createTasksScreen() {
    m_dulemN = std::make_unique<tasks::Dulem_n>(m_tables, m_platform, m_host);
    m_dulemN->returnToLesson = [this] {
        m_dulemN->Timer_n.setEnabled(false);
        Timer1.setEnabled(true);
        show();
        m_dulemN->hide();
    };
    m_dulemN->openFullSizePicture = [this](const model::Picture& picture, double width,
                                           double height) {
        openFullSizePicture(picture, width, height);
    };
    m_dulemN->openFocusWindow = [this](const QString& text, tasks::Dulem_n::FocusEdit takeEdit) {
        openFocusWindow(text, std::move(takeEdit));
    };
    m_dulemN->endFocusEditing = [this] {
        if (Dulem_Zad* focus = m_focusWindow.get()) {
            focus->endEditing();
        }
    };
    m_dulemN->Form_Load();
    m_dulemN->onAnswersEdited = [this] { scheduleAnswersSave(); };
}

}  // namespace lesson
