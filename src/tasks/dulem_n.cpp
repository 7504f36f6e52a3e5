// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_n.h"

#include "line_scrambler.h"
#include "numbers.h"

#include <cmath>

namespace tasks {

namespace {

using controls::Label;
using controls::MenuEntry;
using controls::TextField;

}  // namespace

Dulem_n::Dulem_n(model::Tables& tables, platform::Platform& platform, controls::WindowHost* host)
    : Window(QStringLiteral("Dulem_n"), QStringLiteral("Дулем - задачи + речник"), host),
      List_Un_0(QStringLiteral("List_Un_0"), tables.ofDulem_n.List_Un(0)),
      List_Un_1(QStringLiteral("List_Un_1"), tables.ofDulem_n.List_Un(1)),
      Text_Un{TextField(QStringLiteral("Text_Un_0")), TextField(QStringLiteral("Text_Un_1")),
              TextField(QStringLiteral("Text_Un_2")), TextField(QStringLiteral("Text_Un_3")),
              TextField(QStringLiteral("Text_Un_4")), TextField(QStringLiteral("Text_Un_5"))},
      Picture_Un_0(QStringLiteral("Picture_Un_0")),
      Chasownik_Label_0(QStringLiteral("Chasownik_Label_0")),
      Timer_n(QStringLiteral("Timer_n")),
      mnu_IzhodN(QStringLiteral("mnu_IzhodN"), QStringLiteral("Връщане към урока")),
      mnu_Tip_Wid(QStringLiteral("mnu_Tip_Wid"), QStringLiteral("Ниво/Вид на задачи")),
      mnu_Pylen_Ekran(QStringLiteral("mnu_Pylen_Ekran"), QStringLiteral("Фокус")),
      mnu_All_zadachi(QStringLiteral("mnu_All_zadachi"), QStringLiteral("Допълнително")),
      zap_resheshenie(QStringLiteral("zap_resheshenie"), QStringLiteral("Запис")),
      mnu_ZapReshen{
          MenuEntry(QStringLiteral("mnu_ZapReshen_0")),
          MenuEntry(QStringLiteral("mnu_ZapReshen_1"), QStringLiteral("Запис условие+решение")),
          MenuEntry(QStringLiteral("mnu_ZapReshen_2"), QStringLiteral("Запис само решение")),
          MenuEntry(QStringLiteral("mnu_ZapReshen_3"), QStringLiteral("Решение на автора"))},
      mnu_Proweri(QStringLiteral("mnu_Proweri"), QStringLiteral("Провери")),
      Text_Proweri(QStringLiteral("Text_Proweri")),
      m_tables(tables),
      m_platform(platform),
      m_host(host) {
    // Geometry comes before the menus and handlers, and the window is attached to its host only
    // after every control, menu and handler exists.
    setClientSize(kDesignClientWidth, kDesignClientHeight);
    placeDesignGeometry();
    buildMenus();
    wireEvents();
    wireMenus();
    attachToHost();
}

void Dulem_n::placeDesignGeometry() {
    Text_Un[0].move(480, 6150, 11050, 1500);
    Text_Un[1].move(3820, 1000, 7700, 1605);
    Text_Un[2].move(1680, 2650, 9850, 1035);
    Text_Un[3].move(480, 4245, 11055, 1890);
    Text_Un[4].move(1680, 3720, 9850, 450);
    Text_Un[5].move(0, 0, 100, 100);
    // Field 5 has a place and takes part in the control list, but it is kept invisible.
    Text_Un[5].setVisible(false);
    Chasownik_Label_0.move(480, 3750, 1095, 375);
    Picture_Un_0.move(480, 50, 3300, 2580);
    List_Un_0.move(3820, 50, 7700, 915);
    List_Un_1.move(480, 2650, 1125, 915);

    // Fields 1 to 4 only show table text.
    for (int i = 1; i <= 4; ++i) {
        Text_Un[i].setReadOnly(true);
    }
    // The answer field also starts read-only, so isAnswerLocked is true until Form_Load or another
    // caller unlocks it.
    Text_Un[0].setReadOnly(true);
    List_Un_0.setToolTip(QStringLiteral(" Списък с използваната терминология "));
    List_Un_1.setToolTip(QStringLiteral(" Изберете от списъка желан номер въпрос/задача "));
    Text_Un[0].setToolTip(QStringLiteral(
        " В това поле се въвежда от обучавания отговора на поставения въпрос/задача  "));
    Text_Un[1].setToolTip(QStringLiteral(" Определения, дефиниции за използваната терминология  "));
    Text_Un[2].setToolTip(QStringLiteral(" Съдържание на въпроси/условия на задачи  "));
    Text_Un[3].setToolTip(QStringLiteral(" Решение на задача/обяснения на въпроса  "));
    Text_Un[4].setToolTip(QStringLiteral(" Указания за текущия въпрос/задача  "));
    Chasownik_Label_0.setToolTip(QStringLiteral(" Оставащо време "));
    // This must follow the moves above: followSolutionField copies the solution field's geometry,
    // so Text_Proweri lands exactly over it.
    placeCheckReport();
    Picture_Un_0.setToolTip(QStringLiteral(
        "Илюстрация към съдържанието на термините, условието/решението на задача. Щракнете с "
        "левия клавиш на мишката за мащаб."));

    for (controls::Control* c : std::initializer_list<controls::Control*>{
             &List_Un_0, &List_Un_1, &Text_Un[0], &Text_Un[1], &Text_Un[2], &Text_Un[3],
             &Text_Proweri, &Text_Un[4], &Text_Un[5], &Picture_Un_0, &Chasownik_Label_0}) {
        addControl(*c);
    }
    // Timer_n_Timer runs on each of its ticks, which count down kTickSeconds each time.
    addTimer(Timer_n);
}

void Dulem_n::buildMenus() {
    mnu_All_zadachi.setEnabled(false);
    // Entry 0 is never added to the Запис menu and has no caption. Only 1 to 3 appear.
    for (int i = 1; i <= 3; ++i) {
        zap_resheshenie.addChild(mnu_ZapReshen[i]);
    }
    // Entries 1 and 3 stay hidden. Form_Load also disables entry 1 when the save-condition switch
    // is off.
    mnu_ZapReshen[1].setVisible(false);
    mnu_ZapReshen[3].setVisible(false);
    // F5 and П are set now, but the entry stays hidden until setAnswerCheck receives a checker.
    mnu_Proweri.setKeys(QStringLiteral("F5"), QChar(u'П'));
    mnu_Proweri.setVisible(false);
    for (MenuEntry* m : {&mnu_IzhodN, &mnu_Tip_Wid, &mnu_Pylen_Ekran, &mnu_All_zadachi,
                         &zap_resheshenie, &mnu_Proweri}) {
        addMenu(*m);
    }
}

void Dulem_n::wireEvents() {
    List_Un_0.onClick = [this] { List_Un_Click(0); };
    List_Un_1.onClick = [this] { List_Un_Click(1); };
    Text_Un[kAnswerField].onChange = [this] { answerFieldEdited(); };
    // Only fields 0 to 4 colour themselves on focus. The hidden field 5 gets no handler.
    for (int i = 0; i < kHighlightedFields; ++i) {
        Text_Un[i].onGotFocus = [this, i] { Text_Un_GotFocus(i); };
    }
    Picture_Un_0.onClick = [this](controls::MouseButton) { Picture_Un_Click(); };
    Timer_n.onTimer = [this] { Timer_n_Timer(); };
}

void Dulem_n::Form_Load() {
    // selectedIndex is -1 without a selection and 0 for the first task. In both cases the screen
    // starts on task 1 with a 10-second countdown and an unlocked answer.
    if (List_Un_1.selectedIndex() <= 0) {
        CurrentTask = 1;
        TaskSecondsLeft = kFirstLoadSeconds;
        setAnswerLocked(false);
    }
    // Besides colouring the condition field, this clears the clipboard and records field 2 as the
    // last focused field.
    highlightField(kConditionField);
    if (GetSwitch(model::kSaveConditionSwitch) < 1) {
        mnu_ZapReshen[1].setEnabled(false);
    }
}

void Dulem_n::List_Un_Click(int Index) {
    if (Index == 0) {
        chooseTerm();
    } else {
        chooseTask();
    }
}

QString Dulem_n::Greska_Otgowor2(quint8 code) {
    // The result is kYes only when Yes was pressed.
    return platform::askCatalogue(m_platform, model::tasksMessage(code));
}

int Dulem_n::GetSwitch(int k) const {
    return model::switchFromListUn(m_tables, k);
}

QString Dulem_n::Fn_Decrypt(const QString& text) const {
    // Stored lines pass through unchanged while the scrambled switch is below 1.
    return GetSwitch(model::kScrambledSwitch) >= 1 ? files::descrambleLine(text) : text;
}

const model::List& Dulem_n::taskLines(int n) const {
    // A task beyond the table gets this shared empty list. It lives as long as the program, so the
    // returned reference stays valid, and callers see zero lines.
    static const model::List kNoLines;
    const model::ListFamily& lines = m_tables.ofDulem_Zad.Uslowie_L;
    return lines.has(n) ? lines(n) : kNoLines;
}

// Only the integer part names a picture; a number beyond the store has none.
model::Picture Dulem_n::numberedPicture(double number) const {
    const double p = std::floor(number);
    const model::PictureFamily& store = m_tables.ofDulem_Gra.Grafika_G;
    // Valid numbers run from 1 to size - 1. With a store of size 5, 4.9 shows picture 4, while 5.0
    // and 0.5 both get Grafika_W(1).
    if (p < 1 || p >= store.size()) {
        return m_tables.ofDulem_Gra.Grafika_W(1);
    }
    return store(static_cast<int>(p));
}

double Dulem_n::pictureNumber(PictureList list, int p) const {
    // The enum value picks the list: Terms 0, Conditions 1, Solutions 2. The entry's leading
    // number is the picture number, which numberedPicture turns into a picture.
    return model::leadingNumber(m_tables.ofDulem_Gra.Spi_GR(static_cast<int>(list)).entry(p));
}

double Dulem_n::taskValue(model::TaskValue value, int n) const {
    // The lookup is done by model::taskValue on the shared tables, so this screen keeps no copy of
    // task values.
    return model::taskValue(m_tables, value, n);
}

}  // namespace tasks
