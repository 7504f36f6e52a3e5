// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

namespace lesson {

// A further picture replaces the one shown.
void Dulem::openFullSizePicture(const model::Picture& picture, double windowWidth,
                                double windowHeight) {
    m_tables.ofDulem_Gra.Grafika_G(0) = picture;
    m_fullSizeWindow.open([this] { return std::make_unique<Dulem_Gra>(m_tables, m_host); })
        .showDisplayPicture(windowWidth, windowHeight);
}

// Created anew after every close, so its load applies the appearance table
// of the moment before the remembered size is chosen.
void Dulem::openFocusWindow(const QString& text, Dulem_Zad::TakeEdit takeEdit) {
    Dulem_Zad& window = m_focusWindow.open([this] {
        auto created = std::make_unique<Dulem_Zad>(m_tables, m_host);
        created->Form_Load();
        return created;
    });
    window.showText(text, std::move(takeEdit));
}

void Dulem::mnu_Fokus_Click() {
    Text_U[2].setText(Text_U[1].text());
    openFocusWindow(Text_U[2].text());
}

}  // namespace lesson
