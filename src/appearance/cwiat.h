// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dulem.h"
#include "label.h"
#include "list_box.h"
#include "menu_entry.h"
#include "option_button.h"
#include "picture_field.h"
#include "platform.h"
#include "slider.h"
#include "tables.h"
#include "text_field.h"
#include "window.h"

#include <array>

namespace appearance {

// The colour and font editor. It works directly on the appearance settings
// table: every choice is written there at once. "Запис" restyles the screens
// and closes the editor, "Отказ" only closes it. Created when opened and
// destroyed after it has closed, by its owner's window slot.
class Cwiat : public controls::Window {
    // The lists the two list boxes show; they must exist before the boxes.
    model::List m_fontFaces;
    model::List m_fontSizes;

  public:
    static constexpr double kDesignClientWidth = 6960;
    static constexpr double kDesignClientHeight = 4860;

    Cwiat(model::Tables& tables, platform::Platform& platform, lesson::Dulem& lessonScreen,
          controls::WindowHost* host);

    // Runs once, when the editor is created.
    void Form_Load();
    void FillFontList();
    void cwetowe_RGB(controls::Color colour);
    void Opredeli_cwqt();
    void Otdelni_Update();

    // Handlers
    void Option1_Click(int Index);
    void Slider1_Change(int Index);
    void List_font_Click(int Index);
    void mnu_zapis_Click();
    void mnu_Otkaz_Click();

    // Controls
    std::array<controls::Slider, 3> Slider1;
    std::array<controls::Label, 9> Label_Cv;
    std::array<controls::Label, 3> Label_ST;
    controls::PictureField picColor;
    std::array<controls::OptionButton, 4> Option1;
    controls::ListBox List_font_0;
    controls::ListBox List_font_1;
    controls::TextField Text_Cv_0;
    controls::MenuEntry mnu_zapis;
    controls::MenuEntry mnu_Otkaz;

    // Editor state
    quint8 TargetIndex = 0;
    qint32 CurrentColour = 0;
    int RedValue = 0;
    int GreenValue = 0;
    int BlueValue = 0;

  private:
    void placeDesignGeometry();
    void setTexts();
    void wireEvents();

    void composeCurrentColour();
    void paintTarget(int target, controls::Color colour);
    void checkOption(int target);
    void closeEditor();
    model::List& settings();

    model::Tables& m_tables;
    platform::Platform& m_platform;
    lesson::Dulem& m_lessonScreen;
};

}  // namespace appearance
