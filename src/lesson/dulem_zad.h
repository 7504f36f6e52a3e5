// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list_box.h"
#include "tables.h"
#include "text_field.h"
#include "window.h"

#include <functional>

namespace lesson {

// The focus window: one text of a screen enlarged, in a font size chosen
// from a list and remembered for the next opening. Created when opened and
// destroyed when closed; the tables it carries outlive it.
class Dulem_Zad : public controls::Window {
  public:
    static constexpr double kDesignClientWidth = 11715;
    static constexpr double kDesignClientHeight = 6915;

    Dulem_Zad(model::Tables& tables, controls::WindowHost* host);

    // Runs once, when the window is created.
    void Form_Load();
    void Form_Resize();
    void List_font_Click();
    void FitFocusText();

    // Every edit of the focus text, as typed; a window without one is read-only.
    using TakeEdit = std::function<void(const QString& text)>;

    // Shows `text` and applies the remembered font size.
    void showText(const QString& text, TakeEdit takeEdit);
    // The text stays, read-only, and its edits go nowhere any more.
    void endEditing();

    controls::ListBox List_font;
    controls::TextField Obsho_Pole;

  private:
    void applyAppearance();
    void setFocusFontSize(int sizeIndex);

    model::Tables& m_tables;
    TakeEdit m_takeEdit;
};

}  // namespace lesson
