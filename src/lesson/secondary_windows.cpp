// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

namespace lesson {

// The full-size window is created at its first use and destroyed when the
// user closes it; a further picture replaces the one shown.
void Dulem::openFullSizePicture(const model::Picture& picture, double windowWidth,
                                double windowHeight) {
    m_tables.ofDulem_Gra.Grafika_G(0) = picture;
    if (!m_fullSizeWindow) {
        m_fullSizeWindow = std::make_unique<Dulem_Gra>(m_tables, m_host);
        m_fullSizeWindow->onClosed = [this] { m_fullSizeWindow.reset(); };
    }
    m_fullSizeWindow->showDisplayPicture(windowWidth, windowHeight);
}

// Created anew after every close, so its load applies the appearance table
// of the moment before the remembered size is chosen.
void Dulem::openFocusWindow(const QString& text, Dulem_Zad::TakeEdit takeEdit) {
    if (!m_focusWindow) {
        m_focusWindow = std::make_unique<Dulem_Zad>(m_tables, m_host);
        m_focusWindow->onClosed = [this] { m_focusWindow.reset(); };
        m_focusWindow->Form_Load();
    }
    m_focusWindow->showText(text, std::move(takeEdit));
}

void Dulem::mnu_Fokus_Click() {
    Text_U[2].setText(Text_U[1].text());
    openFocusWindow(Text_U[2].text());
}

}  // namespace lesson
