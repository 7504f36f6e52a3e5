// SPDX-License-Identifier: GPL-3.0-or-later
#include "switches.h"

namespace model {

namespace {

using enum SwitchScreen;

// A row for a free switch has no screen, no label and no text for 0; only the place of what 1 does
// holds the Bulgarian "not used" text, so readers of such a row meet empty views. Its number is
// the argument, so unused(27) fits only at index 26, as the check below enforces.
constexpr SwitchMeaning unused(int k) {
    return {k, "unused", None, {}, "не се използва", {}};
}

// The rows are positional, with row k - 1 holding switch k, so the initialiser must list all 40 in
// number order and put unused(k) at each free number. The named constants give the numbers of the
// used rows, and each row's screen tells where the switch acts: Lesson, Tasks, or Both, which only
// the focus menus use. Every text is a string literal viewed in place, so the table is built at
// compile time and needs no storage beyond the literals.
constexpr std::array<SwitchMeaning, kSwitchCount> kTable = {{
    {kTaskListSwitch, "TaskList", Tasks, "списък със задачи",
     "списъкът със задачи може да се ползва",
     "списъкът със задачи е затворен; отваря се след всеки запис от менюто „Запис“"},
    unused(2),
    {kTaskClockSwitch, "TaskClock", Tasks, "часовник на задачата",
     "часовникът на задачата се вижда", "часовникът на задачата е скрит (времето тече)"},
    {kDictionarySwitch, "Dictionary", Tasks, "речник",
     "речникът може да се ползва; при старт е избран първият термин по азбучен ред",
     "речникът е затворен: „Достъпът до речника е забранен!“"},
    {kTimedHintSwitch, "TimedHint", Tasks, "подсказка по време на решаването",
     "подсказката се дава по време на решаването, след зададеното време",
     "подсказка по време на решаването няма; показва се, когато задача с изтекло време се "
     "отвори отново"},
    {kAuthorSolutionSwitch, "AuthorSolution", Tasks, "решение на автора",
     "след изтичане на времето се показва решението на автора",
     "решението на автора се отказва: „Нямате достъп за раглеждане на решението!“ (задача 1 винаги "
     "се "
     "показва)"},
    {kColourFontSwitch, "ColourFontMenu", Lesson, "„Цвят/шрифт“", "менюто „Цвят/шрифт“ е достъпно",
     "менюто „Цвят/шрифт“ е затворено"},
    {kLevelListSwitch, "LevelList", Tasks, "списък по сложност",
     "списъкът по сложност в „Ниво/Вид на задачи“ може да се ползва",
     "списъкът по сложност в „Ниво/Вид на задачи“ е затворен"},
    {kAdditionalMaterialSwitch, "AdditionalMaterial", Lesson, "„Допълнителен материал“",
     "„Допълнителен материал“ е достъпен", "„Допълнителен материал“ е затворен"},
    {kPlanSwitch, "Plan", Lesson, "план и учебен материал",
     "планът и текстовете на точките могат да се ползват",
     "планът и текстовете на точките са затворени: „Достъпът до учебния материал е "
     "забранен!“"},
    {kSaveAnswerOnlySwitch, "SaveAnswerOnly", Tasks, "„Запис само решение“",
     "„Запис само решение“ е достъпен", "„Запис само решение“ е затворен"},
    {kRecordAnswersSwitch, "RecordAnswers", Lesson, "запис на отговорите",
     "отговорите се записват, докато урокът върви, и при изход (в папка на локален диск или "
     "флашка)",
     "отговорите не се записват"},
    {kPointBarSwitch, "PointBar", Lesson, "лента за времето на точката",
     "вертикалната лента показва времето на точката; докато тече точка, „Задачи/Речник“ е "
     "затворено",
     "лентата за времето на точката е скрита; „Задачи/Речник“ не се затваря"},
    {kExtraTasksSwitch, "ExtraTasksMenu", Tasks, "меню „+ N задачи“",
     "менюто „+ N задачи“ на екрана със задачите е отворено и добавя задачите след `listed`",
     "менюто „+ N задачи“ е затворено: задачите след `listed` не могат да се добавят"},
    {kSaveConditionSwitch, "SaveConditionAndAnswer", Tasks, "„Запис условие+решение“",
     "„Запис условие+решение“ се вижда в менюто „Запис“",
     "„Запис условие+решение“ е скрит в менюто „Запис“"},
    {kTasksMenuSwitch, "TasksMenu", Lesson, "„Задачи/Речник“ от началото",
     "„Задачи/Речник“ е отворено от началото и след всяка завършена точка",
     "„Задачи/Речник“ е затворено, докато не завършат всички точки"},
    {kPlanDuringPointSwitch, "PlanDuringPoint", Lesson, "план, докато тече точка",
     "планът може да се ползва, докато тече точка", "планът се заключва, докато точката не свърши"},
    {kResumePointSwitch, "ResumePoint", Lesson, "продължаване на точка",
     "незавършена точка продължава с оставащото време",
     "незавършена точка започва отначало с пълното си време"},
    {kFirstInformationSwitch, "Information3And5", Lesson, "информация 3 и 5, лента на напредъка",
     "информация 3 и 5 са достъпни; хоризонталната лента на напредъка се вижда",
     "информация 3 и 5 са затворени; лентата на напредъка изчезва при първата завършена точка"},
    {kInformation4And6Switch, "Information4And6", Lesson, "информация 4 и 6",
     "информация 4 и 6 са достъпни", "информация 4 и 6 са затворени"},
    {kInformation5And7Switch, "Information5And7", Lesson, "информация 5 и 7",
     "информация 5 и 7 са достъпни", "информация 5 и 7 са затворени"},
    {kInformation6And8Switch, "Information6And8", Lesson, "информация 6 и 8",
     "информация 6 и 8 са достъпни", "информация 6 и 8 са затворени"},
    {kInformation7And9Switch, "Information7And9", Lesson, "информация 7 и 9",
     "информация 7 и 9 са достъпни", "информация 7 и 9 са затворени"},
    {kFocusSwitch, "FocusMenus", Both, "менюта „Фокус“", "двете менюта „Фокус“ са достъпни",
     "двете менюта „Фокус“ са затворени"},
    {kAskHardTaskSwitch, "AskBeforeHardTask", Tasks, "въпрос преди трудна задача",
     "преди задача с ниво 2 или повече се пита „Задачата е с повишена трудност!“",
     "задача с ниво 2 или повече се отваря без въпрос"},
    {kTypeListSwitch, "TypeList", Tasks, "списък по вид решение",
     "списъкът по вид решение в „Ниво/Вид на задачи“ може да се ползва",
     "списъкът по вид решение в „Ниво/Вид на задачи“ е затворен"},
    unused(27),
    {kKeepTaskTimeSwitch, "KeepTaskTime", Tasks, "запазено време на задача",
     "задача, показана отново, продължава с оставащите ѝ секунди (за изпит)",
     "задача, показана отново, започва отначало с пълното си време"},
    unused(29),
    unused(30),
    {kScrambledSwitch, "ScrambledTexts", Tasks, "шифровани текстове",
     "текстовете на задачите се четат като шифровани (с доставения, нешифрован урок стават "
     "нечетими); отговорите отиват в `otgowori@urok`",
     "текстовете са обикновени (така е доставеният урок); отговорите отиват в `otgowori@klas`"},
    unused(32),
    unused(33),
    unused(34),
    unused(35),
    unused(36),
    unused(37),
    unused(38),
    unused(39),
    unused(40),
}};

// Every row stands at its own number.
constexpr bool numberedInOrder() {
    // Each row, from the first to the fortieth, is compared with its expected number k.
    for (int k = 1; k <= kSwitchCount; ++k) {
        if (kTable[static_cast<size_t>(k - 1)].number != k) {
            return false;
        }
    }
    return true;
}
// A missing row leaves a zero-initialised row at the end whose number 0 fails this check. A row
// out of place fails it where it stands: dropping unused(2) would put switch 3 at index 1. Too
// many rows do not compile at all, so the build stops before any switch can be read under the
// wrong number.
static_assert(numberedInOrder());

}  // namespace

// The table is a namespace-scope constant, so the reference stays valid for the whole run. Switch
// k is at index k - 1, so a caller indexing by a switch constant must subtract 1, and std::array's
// operator[] does not check the range.
const std::array<SwitchMeaning, kSwitchCount>& switchTable() {
    return kTable;
}

// None has no name of its own; it and any value outside the four enumerators give the dash.
std::string_view screenName(SwitchScreen screen) {
    switch (screen) {
        case Lesson:
            return "урок";
        case Tasks:
            return "задачи и речник";
        case Both:
            return "урок, задачи и речник";
        case None:
            break;
    }
    return "—";
}

}  // namespace model
