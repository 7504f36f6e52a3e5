#pragma once

#include "label.h"
#include "list_box.h"
#include "menu_entry.h"
#include "picture_field.h"
#include "platform.h"
#include "tables.h"
#include "text_field.h"
#include "timer.h"
#include "window.h"

#include <array>
#include <functional>

namespace tasks {

// The tasks-and-dictionary screen. Created once during the lesson screen's
// start-up and afterwards only shown and hidden, so its state survives.
class Dulem_n : public controls::Window {
  public:
    static constexpr double kDesignClientWidth = 11910;
    static constexpr double kDesignClientHeight = 8220;

    Dulem_n(model::Tables& tables, platform::Platform& platform, controls::WindowHost* host);

    // Runs once, when the screen is first created.
    void Form_Load();

    QString Greska_Otgowor2(quint8 code);
    int GetSwitch(int k) const;

    // What this screen asks of the lesson screen; wired by its owner.
    std::function<void()> returnToLesson;

    // Controls
    controls::ListBox List_Un_0;
    controls::ListBox List_Un_1;
    std::array<controls::TextField, 6> Text_Un;
    controls::PictureField Picture_Un_0;
    controls::Label Chasownik_Label_0;
    controls::Timer Timer_n;

    // Menus
    controls::MenuEntry mnu_IzhodN;
    controls::MenuEntry mnu_Tip_Wid;
    controls::MenuEntry mnu_Pylen_Ekran;
    controls::MenuEntry mnu_All_zadachi;
    controls::MenuEntry zap_resheshenie;
    std::array<controls::MenuEntry, 4> mnu_ZapReshen;  // 1..3 used

    // Screen state
    qint16 CurrentTask = 0;
    quint8 CurrentTerm = 0;
    int PictureSource = 0;
    double EnlargePictureNumber = 0;
    double TaskSecondsLeft = 0;
    double HintSeconds = 0;
    quint8 LastFocusedField = 0;

  private:
    void placeDesignGeometry();
    void buildMenus();
    void wireEvents();

    model::Tables& m_tables;
    platform::Platform& m_platform;
};

}  // namespace tasks
