// SPDX-License-Identifier: GPL-3.0-or-later
#include "cwiat.h"

#include "appearance_table.h"

namespace appearance {

namespace {

using controls::Label;
using controls::OptionButton;
using controls::Slider;

// Each row is 300 high and rows start 400 apart, leaving a 100-unit gap between them.
constexpr double kRowHeight = 300;
constexpr double kRowPitch = 400;

}  // namespace

// m_fontFaces and m_fontSizes are declared before the controls, so they are built first and
// List_font_0/List_font_1 can bind to them. The size list starts with "8" through "14", and the
// face list starts empty here.
Cwiat::Cwiat(model::Tables& tables, platform::Platform& platform, lesson::Dulem& lessonScreen,
             controls::WindowHost* host)
    : Window(QStringLiteral("Cwiat"), QStringLiteral("Формиране на цвят/избор на шрифт"), host),
      m_fontSizes({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                   QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                   QStringLiteral("14")}),
      Slider1{Slider(QStringLiteral("Slider1_0")), Slider(QStringLiteral("Slider1_1")),
              Slider(QStringLiteral("Slider1_2"))},
      Label_Cv{Label(QStringLiteral("Label_Cv_0"), QStringLiteral("Ч")),
               Label(QStringLiteral("Label_Cv_1"), QStringLiteral("З")),
               Label(QStringLiteral("Label_Cv_2"), QStringLiteral("С")),
               Label(QStringLiteral("Label_Cv_3"), QStringLiteral("Цвят")),
               Label(QStringLiteral("Label_Cv_4"), QStringLiteral("Размер  шрифт")),
               Label(QStringLiteral("Label_Cv_5"), QStringLiteral("Цвят форма")),
               Label(QStringLiteral("Label_Cv_6"), QStringLiteral("Фон текст")),
               Label(QStringLiteral("Label_Cv_7"), QStringLiteral("Цвят текст")),
               Label(QStringLiteral("Label_Cv_8"), QStringLiteral("Цвят бутон"))},
      Label_ST{Label(QStringLiteral("Label_ST_0"), QStringLiteral("R")),
               Label(QStringLiteral("Label_ST_1"), QStringLiteral("G")),
               Label(QStringLiteral("Label_ST_2"), QStringLiteral("B"))},
      picColor(QStringLiteral("picColor")),
      Option1{OptionButton(QStringLiteral("Option1_0")), OptionButton(QStringLiteral("Option1_1")),
              OptionButton(QStringLiteral("Option1_2")), OptionButton(QStringLiteral("Option1_3"))},
      List_font_0(QStringLiteral("List_font_0"), m_fontFaces),
      List_font_1(QStringLiteral("List_font_1"), m_fontSizes),
      Text_Cv_0(QStringLiteral("Text_Cv_0")),
      mnu_zapis(QStringLiteral("mnu_zapis"), QStringLiteral("Запис")),
      mnu_Otkaz(QStringLiteral("mnu_Otkaz"), QStringLiteral("Отказ")),
      m_tables(tables),
      m_platform(platform),
      m_lessonScreen(lessonScreen) {
    // attachToHost comes last, after every control has been placed, titled and wired.
    setClientSize(kDesignClientWidth, kDesignClientHeight);
    placeDesignGeometry();
    setTexts();
    wireEvents();
    // Checks the form-background option, which matches TargetIndex starting at 0.
    Option1[kFormBackTarget].setChecked(true);
    attachToHost();
}

void Cwiat::placeDesignGeometry() {
    // Slider rows start at 120, 520 and 920; each row has a caption at 120, a slider from 480 to
    // 4080, and a value label from 4200 to 4800.
    for (int k = 0; k < 3; ++k) {
        const double top = 120 + k * kRowPitch;
        Label_Cv[k].move(120, top, 300, kRowHeight);
        Slider1[k].move(480, top, 3600, kRowHeight);
        Label_ST[k].move(4200, top, 600, kRowHeight);
    }
    // The colour value label sits at 1380, below the third slider row, which ends at 1220; the
    // swatch beside it covers the slider rows.
    Label_Cv[3].move(120, 1380, 4680, kRowHeight);
    picColor.move(4920, 120, 1920, 1560);
    // Target rows start at 1860, 2260, 2660 and 3060; Option1[t] is paired with caption Label_Cv[5
    // + t].
    for (int t = 0; t < kTargetCount; ++t) {
        const double top = 1860 + t * kRowPitch;
        Option1[t].move(120, top, 600, kRowHeight);
        Label_Cv[5 + t].move(780, top, 1620, kRowHeight);
    }
    List_font_0.move(2520, 1860, 2640, 1800);
    Label_Cv[4].move(5280, 1860, 1560, kRowHeight);
    List_font_1.move(5280, 2220, 1560, 1440);
    // The sample field reaches x = 6840, inside the 6960-wide client area.
    Text_Cv_0.move(120, 3780, 6720, 960);

    // Every placed control is registered through this one list; a control left out would be
    // positioned but never added to the window.
    for (controls::Control* c : std::initializer_list<controls::Control*>{
             &Label_Cv[0], &Label_Cv[1], &Label_Cv[2], &Slider1[0],  &Slider1[1],  &Slider1[2],
             &Label_ST[0], &Label_ST[1], &Label_ST[2], &Label_Cv[3], &picColor,    &Option1[0],
             &Option1[1],  &Option1[2],  &Option1[3],  &Label_Cv[5], &Label_Cv[6], &Label_Cv[7],
             &Label_Cv[8], &List_font_0, &Label_Cv[4], &List_font_1, &Text_Cv_0}) {
        addControl(*c);
    }
    addMenu(mnu_zapis);
    addMenu(mnu_Otkaz);
}

void Cwiat::setTexts() {
    const std::array<QString, 3> sliderTips{
        QStringLiteral("Промяна на стойн остта на червената съставка"),
        QStringLiteral("Промяна на стойн остта на зелената съставка"),
        QStringLiteral("Промяна на стойн остта на синята съставка")};
    const std::array<QString, 3> valueTips{
        QStringLiteral("Цифрова стойност на червения цвят в обхвата [0 - 255]"),
        QStringLiteral("Цифрова стойност на зеления цвят в обхвата [0 - 255]"),
        QStringLiteral("Цифрова стойност на синия цвят в обхвата [0 - 255]")};
    // Tip k goes to both the slider and the value label for the same component (0 red, 1 green, 2
    // blue).
    for (int k = 0; k < 3; ++k) {
        Slider1[k].setToolTip(sliderTips[k]);
        Label_ST[k].setToolTip(valueTips[k]);
    }
    Label_Cv[3].setToolTip(
        QStringLiteral("Показва цифровата стойност на формирания цвят в 16-ична бройна система"));
    picColor.setToolTip(QStringLiteral("Получен изходен цвят"));
    const std::array<QString, kTargetCount> targetTips{
        QStringLiteral("За настройване цвета на фона на формата"),
        QStringLiteral("За настройване цвета на фона в текстовите полета"),
        QStringLiteral("За настройване цвета на текста в текстовите полета"),
        QStringLiteral("За настройване цвета на фона на бутоните")};
    // Each target's tip is shared by its option and its caption label.
    for (int t = 0; t < kTargetCount; ++t) {
        Option1[t].setToolTip(targetTips[t]);
        Label_Cv[5 + t].setToolTip(targetTips[t]);
    }
    List_font_0.setToolTip(QStringLiteral("Определя избрания шрифт"));
    List_font_1.setToolTip(QStringLiteral("Определя размера на буквите"));
    Label_Cv[4].setToolTip(QStringLiteral("Показва размера на буквите във формирания текст"));
    Text_Cv_0.setText(QStringLiteral("Шрифт"));
    Text_Cv_0.setToolTip(
        QStringLiteral("Полето илюстрира шрифт, размер на букви, цвят и фон на букви"));
}

void Cwiat::wireEvents() {
    for (int k = 0; k < 3; ++k) {
        // k is captured by value, so each slider reports its own index.
        Slider1[k].onChange = [this, k] { Slider1_Change(k); };
    }
    for (int t = 0; t < kTargetCount; ++t) {
        // checkOption runs first, so only the clicked option is checked before Option1_Click
        // handles the target.
        Option1[t].onClick = [this, t] {
            checkOption(t);
            Option1_Click(t);
        };
    }
    // Both lists share one handler; index 0 is the face list and index 1 the size list.
    List_font_0.onClick = [this] { List_font_Click(0); };
    List_font_1.onClick = [this] { List_font_Click(1); };
    mnu_zapis.onClick = [this] { mnu_zapis_Click(); };
    mnu_Otkaz.onClick = [this] { mnu_Otkaz_Click(); };
}

void Cwiat::checkOption(int target) {
    // Exactly one option ends up checked; a target outside 0 to 3 leaves all of them unchecked.
    for (int t = 0; t < kTargetCount; ++t) {
        Option1[t].setChecked(t == target);
    }
}

// The appearance settings live in list 2 of the ofDulem_n tables, so every edit here writes
// straight into that shared list.
model::List& Cwiat::settings() {
    return m_tables.ofDulem_n.List_Un(2);
}

}  // namespace appearance
