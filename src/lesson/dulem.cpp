// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

namespace lesson {

namespace {

using controls::Label;
using controls::MenuEntry;
using controls::rgbColor;
using controls::Shape;
using controls::TextField;

}  // namespace

// Each control and menu entry is built with its object name and, where it has one, its caption,
// and the plan list is bound to the table list List_Ur(0). The body then sizes the client area,
// places the controls, builds the menus, wires the handlers and attaches to the host, in that
// order, so everything exists before the window reaches its host. Entry 0 of Sydyrv_pla and of
// awtori gets no caption and is never added to a menu.
Dulem::Dulem(model::Tables& tables, platform::Platform& platform, controls::WindowHost* host)
    : Window(QStringLiteral("Dulem"), QStringLiteral("Дулем - урочно съдържание."), host),
      Text_U{TextField(QStringLiteral("Text_U_0")), TextField(QStringLiteral("Text_U_1")),
             TextField(QStringLiteral("Text_U_2"))},
      Label_U{Label(QStringLiteral("Label_U_0"), QStringLiteral("План")),
              Label(QStringLiteral("Label_U_1")), Label(QStringLiteral("Label_U_2")),
              Label(QStringLiteral("Label_U_3"), QStringLiteral("Тема"))},
      List_Ur_0(QStringLiteral("List_Ur_0"), tables.ofDulem.List_Ur(0)),
      Picture_Ur_0(QStringLiteral("Picture_Ur_0")),
      Shape_Lenta{Shape(QStringLiteral("Shape_Lenta_0"), rgbColor(192, 192, 0)),
                  Shape(QStringLiteral("Shape_Lenta_1"), rgbColor(224, 224, 224)),
                  Shape(QStringLiteral("Shape_Lenta_2"), rgbColor(192, 0, 0)),
                  Shape(QStringLiteral("Shape_Lenta_3"), rgbColor(0, 192, 0))},
      Timer1(QStringLiteral("Timer1")),
      Timer_Zapis(QStringLiteral("Timer_Zapis")),
      mnu_Izhod(QStringLiteral("mnu_Izhod"), QStringLiteral("Изход")),
      mnu_Fokus(QStringLiteral("mnu_Fokus"), QStringLiteral("Фокус")),
      mnu_Cwqt(QStringLiteral("mnu_Cwqt"), QStringLiteral("Цвят/шрифт")),
      mnu_Wyprosi(QStringLiteral("mnu_Wyprosi"), QStringLiteral("Задачи/Речник")),
      mnu_Sydyrv_plan(QStringLiteral("mnu_Sydyrv_plan"), QStringLiteral("Информация за урока")),
      Sydyrv_pla{
          MenuEntry(QStringLiteral("Sydyrv_pla_0")),
          MenuEntry(QStringLiteral("Sydyrv_pla_1"), QStringLiteral("Допълнителен материал")),
          MenuEntry(QStringLiteral("Sydyrv_pla_2"),
                    QStringLiteral("Използвана литература & Internet site")),
          MenuEntry(QStringLiteral("Sydyrv_pla_3"),
                    QStringLiteral("Държавни образователни изисквания")),
          MenuEntry(QStringLiteral("Sydyrv_pla_4"), QStringLiteral("Продължителност на урока")),
          MenuEntry(QStringLiteral("Sydyrv_pla_5"), QStringLiteral("Цел на урока")),
          MenuEntry(QStringLiteral("Sydyrv_pla_6"), QStringLiteral("Междупредметни връзки")),
          MenuEntry(QStringLiteral("Sydyrv_pla_7"), QStringLiteral("Вътрешно предметни връзки")),
          MenuEntry(QStringLiteral("Sydyrv_pla_8"), QStringLiteral("Необходими пособия")),
          MenuEntry(QStringLiteral("Sydyrv_pla_9"), QStringLiteral("Ход на урока"))},
      awtor0(QStringLiteral("awtor0"), QStringLiteral("Автори")),
      awtori{MenuEntry(QStringLiteral("awtori_0")),
             MenuEntry(QStringLiteral("awtori_1"), QStringLiteral("За урока")),
             MenuEntry(QStringLiteral("awtori_2"), QStringLiteral("Автор на урока")),
             MenuEntry(QStringLiteral("awtori_3"), QStringLiteral("За програмата"))},
      m_tables(tables),
      m_platform(platform),
      m_host(host) {
    // The design client area is 11880 by 8190, and every position set below is in these units.
    setClientSize(kDesignClientWidth, kDesignClientHeight);
    placeDesignGeometry();
    buildMenus();
    wireEvents();
    attachToHost();
}

Dulem::~Dulem() = default;

void Dulem::placeDesignGeometry() {
    Text_U[0].move(1150, 160, 10000, 900);
    Text_U[1].move(1845, 2505, 9360, 4305);
    Text_U[2].move(0, 0, 100, 100);
    Text_U[2].setVisible(false);
    Label_U[0].move(100, 1200, 735, 420);
    Label_U[1].move(360, 7200, 11000, 355);
    Label_U[2].move(11400, 495, 1195, 5000);
    Label_U[3].move(100, 165, 735, 420);
    Picture_Ur_0.move(150, 2520, 1545, 2160);
    List_Ur_0.move(1150, 1200, 10000, 1200);
    // The countdown bar stands at x 11500, inside the time label (x 11400, width 1195), and shares
    // its top of 495 and its height of 5000. It therefore ends at 5495, just above the 15-high
    // line at 5500.
    Shape_Lenta[0].move(11500, 495, 195, 5000);
    Shape_Lenta[1].move(11500, 5500, 195, 15);
    // The plan ribbon lies on Label_U[1] at 360, 7200 with the same 11000 width; Shape_Lenta[3] is
    // a 15-wide marker at its left end.
    Shape_Lenta[2].move(360, 7200, 11000, 195);
    Shape_Lenta[3].move(360, 7200, 15, 195);

    Text_U[0].setReadOnly(true);
    Text_U[1].setReadOnly(true);
    Text_U[2].setReadOnly(true);
    Text_U[1].setText(QStringLiteral("Съдържание на избраната точка/подточка от урока"));
    Label_U[3].setToolTip(
        QStringLiteral(" Ако нямате къде или с какво да пишете, моля заповядайте на дъската. "
                       "Там има и място, и тебешир."));
    Text_U[0].setToolTip(QStringLiteral(" Тема на урока"));
    Label_U[0].setToolTip(QStringLiteral(" Планът на урока, трябва да бъде записан. "));
    List_Ur_0.setToolTip(QStringLiteral("План на урока - точка/подточка "));
    Text_U[1].setToolTip(
        QStringLiteral(" Имате ограничено време да запишете темата и плана на урока! Използвайте "
                       "бутон \"Фокус\""));
    Label_U[2].setToolTip(
        QStringLiteral("Показва оставащащото време, за което трябва да се напише заглавието и "
                       "плана на урока"));

    // Underlays first so that the bars are drawn above them.
    for (controls::Control* c : std::initializer_list<controls::Control*>{
             &Label_U[1], &Label_U[2], &Label_U[0], &Label_U[3], &Text_U[0], &Text_U[1], &Text_U[2],
             &List_Ur_0, &Picture_Ur_0, &Shape_Lenta[0], &Shape_Lenta[1], &Shape_Lenta[2],
             &Shape_Lenta[3]}) {
        addControl(*c);
    }
    // Timer_Zapis is only registered here; scheduleAnswersSave enables it and writeAnswersRecord
    // disables it again.
    addTimer(Timer1);
    addTimer(Timer_Zapis);
}

void Dulem::buildMenus() {
    // Entries 1 to 9 go under the lesson-information menu in index order, and the same index later
    // picks the text Dopyln_M(k) in Sydyrv_pla_Click.
    for (int k = 1; k <= 9; ++k) {
        mnu_Sydyrv_plan.addChild(Sydyrv_pla[k]);
    }
    for (int k = 1; k <= 3; ++k) {
        awtor0.addChild(awtori[k]);
    }
    // The top-level menus appear in the order of this list.
    for (MenuEntry* m :
         {&mnu_Izhod, &mnu_Fokus, &mnu_Cwqt, &mnu_Wyprosi, &mnu_Sydyrv_plan, &awtor0}) {
        addMenu(*m);
    }
}

void Dulem::wireEvents() {
    mnu_Izhod.onClick = [this] { mnu_Izhod_Click(); };
    Timer_Zapis.onTimer = [this] { Timer_Zapis_Timer(); };
    // The close request takes Form_QueryUnload's boolean result as its answer.
    onCloseRequest = [this] { return Form_QueryUnload(); };
    List_Ur_0.onClick = [this] { List_Ur_Click(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    onResize = [this] { Form_Resize(); };
    // The position arguments are dropped, so Form_MouseDown sees only the button.
    onMouseDown = [this](controls::MouseButton button, double, double) { Form_MouseDown(button); };
    for (int k = 1; k <= 9; ++k) {
        // k is captured by value, so each entry calls its handler with its own index from 1 to 9;
        // the author entries below work the same way with 1 to 3.
        Sydyrv_pla[k].onClick = [this, k] { Sydyrv_pla_Click(k); };
    }
    for (int k = 1; k <= 3; ++k) {
        awtori[k].onClick = [this, k] { awtori_Click(k); };
    }
    // Only a left click asks for the enlarged picture; other buttons do nothing.
    Picture_Ur_0.onClick = [this](controls::MouseButton button) {
        if (button == controls::MouseButton::Left) {
            Picture_Ur_Click();
        }
    };
    mnu_Wyprosi.onClick = [this] { mnu_Wyprosi_Click(); };
    mnu_Cwqt.onClick = [this] { mnu_Cwqt_Click(); };
    mnu_Fokus.onClick = [this] { mnu_Fokus_Click(); };
}

// The code picks a message text, and the returned string is whatever askCatalogue returns for it.
// ReadConfigFile passes its configuration message value cast to quint8.
QString Dulem::Greska_Otgowor1(quint8 code) {
    return platform::askCatalogue(m_platform, model::lessonMessage(code));
}

// Callers treat a value below 1 as off, so any value of 1 or more opens the item.
int Dulem::GetSwitch(int k) const {
    return model::switchFromOtgowori(m_tables, k);
}

}  // namespace lesson
