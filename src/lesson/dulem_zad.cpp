// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_zad.h"

#include "numbers.h"
#include "selection_record.h"

#include <cmath>

namespace lesson {

namespace {

// Appearance entries: window background, text background, text colour.
constexpr int kWindowBackEntry = 3;
constexpr int kFieldBackEntry = 7;
constexpr int kTextColourEntry = 11;

}  // namespace

// The text field's changes reach the caller only while a taker is set, so a window opened without
// one, or after endEditing, forwards nothing.
Dulem_Zad::Dulem_Zad(model::Tables& tables, controls::WindowHost* host)
    : Window(QStringLiteral("Dulem_Zad"),
             QStringLiteral("Изберете желана стойност за размер на шрифта"), host),
      List_font(QStringLiteral("List_font"), tables.ofDulem_Zad.List_font),
      Obsho_Pole(QStringLiteral("Obsho_Pole")),
      m_tables(tables) {
    setClientSize(kDesignClientWidth, kDesignClientHeight);
    List_font.move(120, 120, 1815, 330);
    List_font.setToolTip(QStringLiteral(" Изберете желан размер на шрифта"));
    Obsho_Pole.move(120, 600, 11500, 6315);
    Obsho_Pole.setToolTip(QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
    addControl(List_font);
    addControl(Obsho_Pole);
    List_font.onClick = [this] { List_font_Click(); };
    Obsho_Pole.onChange = [this] {
        if (m_takeEdit) {
            m_takeEdit(Obsho_Pole.text());
        }
    };
    onResize = [this] { Form_Resize(); };
    attachToHost();
}

void Dulem_Zad::Form_Load() {
    setFocusFontSize(List_font.selectedIndex() + 1);
    applyAppearance();
    FitFocusText();
}

void Dulem_Zad::Form_Resize() {
    FitFocusText();
}

void Dulem_Zad::List_font_Click() {
    // The chosen entry's text and position go to the selection record, and showText restores that
    // position at the next opening.
    const int a = List_font.selectedIndex();
    setFocusFontSize(a);
    model::SelectionRecord(m_tables).setFocusFont(List_font.list().entry(a), a);
}

// The window's size is its client area as the toolkit reports it; the list
// above the text keeps its place and size.
void Dulem_Zad::FitFocusText() {
    // Four list heights are kept clear above the text. With a 330-high list the reserve is 1320,
    // so a 6915-high client area gives the text 5595. A client area no taller than the reserve
    // leaves the height as it was, while the width is always 95% of the client width, floored.
    const int reserve = 4 * model::toInt16(List_font.height());
    const double width = std::floor(scaleWidth() * 0.95);
    double height = Obsho_Pole.height();
    if (scaleHeight() > reserve) {
        height = std::floor(scaleHeight() - reserve);
    }
    Obsho_Pole.move(Obsho_Pole.left(), Obsho_Pole.top(), width, height);
}

// The new text is put in before its taker, so showing it is not an edit.
void Dulem_Zad::showText(const QString& text, TakeEdit takeEdit) {
    m_takeEdit = nullptr;
    Obsho_Pole.setText(text);
    Obsho_Pole.setReadOnly(!takeEdit);
    m_takeEdit = std::move(takeEdit);
    // Selects the font position stored by the last List_font_Click.
    List_font.setSelectedIndex(model::SelectionRecord(m_tables).focusFontPosition());
    show();
    raise();
}

void Dulem_Zad::endEditing() {
    m_takeEdit = nullptr;
    Obsho_Pole.setReadOnly(true);
}

void Dulem_Zad::applyAppearance() {
    const model::List& appearance = m_tables.ofDulem_n.List_Un(2);
    const auto colour = [&appearance](int entry) {
        // Each colour is the leading number of its appearance entry, converted to a 32-bit
        // integer.
        return model::toInt32(model::leadingNumber(appearance.entry(entry)));
    };
    Obsho_Pole.setBackColor(colour(kFieldBackEntry));
    Obsho_Pole.setForeColor(colour(kTextColourEntry));
    setBackColor(colour(kWindowBackEntry));
}

void Dulem_Zad::setFocusFontSize(int sizeIndex) {
    // The size is the leading number of the list entry at sizeIndex.
    Obsho_Pole.setFontSize(model::leadingNumber(List_font.list().entry(sizeIndex)));
}

}  // namespace lesson
