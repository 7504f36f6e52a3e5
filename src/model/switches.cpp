// SPDX-License-Identifier: GPL-3.0-or-later
#include "switches.h"

namespace model {

namespace {

using enum SwitchScreen;

constexpr SwitchMeaning unused(int k) {
    return {k, "unused", None, {}, "не се използва", {}};
}

constexpr std::array<SwitchMeaning, kSwitchCount> kTable = {{
    {kTaskListSwitch, "TaskList", Tasks, "списък със задачи",
     "списъкът със задачи може да се ползва",
     "списъкът е затворен; отваря се след всеки запис от менюто „Запис“"},
    unused(2),
    {kTaskClockSwitch, "TaskClock", Tasks, "часовник на задачата",
     "часовникът на задачата се вижда", "часовникът е скрит (времето тече)"},
    {kDictionarySwitch, "Dictionary", Tasks, "речник",
     "речникът може да се ползва; при старт е избран първият термин по азбучен ред",
     "речникът е затворен: „Достъпът до речника е забранен!“"},
    {kTimedHintSwitch, "TimedHint", Tasks, "подсказка по време на решаването",
     "подсказката се дава по време на решаването, след зададеното време",
     "подсказка по време на решаването няма; показва се, когато задача с изтекло време се "
     "отвори отново"},
    {kAuthorSolutionSwitch, "AuthorSolution", Tasks, "решение на автора",
     "след изтичане на времето се показва решението на автора",
     "решението се отказва: „Нямате достъп за раглеждане на решението!“ (задача 1 винаги се "
     "показва)"},
    {kColourFontSwitch, "ColourFontMenu", Lesson, "„Цвят/шрифт“", "менюто „Цвят/шрифт“ е достъпно",
     "затворено"},
    {kLevelListSwitch, "LevelList", Tasks, "списък по сложност",
     "списъкът по сложност в „Ниво/Вид на задачи“ може да се ползва", "затворен"},
    {kAdditionalMaterialSwitch, "AdditionalMaterial", Lesson, "„Допълнителен материал“",
     "„Допълнителен материал“ е достъпен", "затворен"},
    {kPlanSwitch, "Plan", Lesson, "план и учебен материал",
     "планът и текстовете на точките могат да се ползват",
     "затворени: „Достъпът до учебния материал е забранен!“"},
    {kSaveAnswerOnlySwitch, "SaveAnswerOnly", Tasks, "„Запис само решение“",
     "„Запис само решение“ е достъпен", "затворен"},
    {kRecordAnswersSwitch, "RecordAnswers", Lesson, "запис на отговорите",
     "отговорите се записват, докато урокът върви, и при изход (в папка на локален диск или "
     "флашка)",
     "не се записват"},
    {kPointBarSwitch, "PointBar", Lesson, "лента за времето на точката",
     "вертикалната лента показва времето на точката; докато тече точка, „Задачи/Речник“ е "
     "затворено",
     "лентата е скрита, „Задачи/Речник“ не се затваря"},
    {kExtraTasksSwitch, "ExtraTasksMenu", Tasks, "меню „+ N задачи“",
     "менюто „+ N задачи“ на екрана със задачите е отворено и добавя задачите след `listed`",
     "затворено: задачите след `listed` не могат да се добавят"},
    {kSaveConditionSwitch, "SaveConditionAndAnswer", Tasks, "„Запис условие+решение“",
     "„Запис условие+решение“ се вижда в менюто „Запис“", "скрит"},
    {kTasksMenuSwitch, "TasksMenu", Lesson, "„Задачи/Речник“ от началото",
     "„Задачи/Речник“ е отворено от началото и след всяка завършена точка",
     "затворено, докато не завършат всички точки"},
    {kPlanDuringPointSwitch, "PlanDuringPoint", Lesson, "план, докато тече точка",
     "планът може да се ползва, докато тече точка", "планът се заключва, докато точката не свърши"},
    {kResumePointSwitch, "ResumePoint", Lesson, "продължаване на точка",
     "незавършена точка продължава с оставащото време", "започва отначало с пълното време"},
    {kFirstInformationSwitch, "Information3And5", Lesson,
     "страници „Държавни образователни изисквания“ и „Цел на урока“, лента на напредъка",
     "страниците „Държавни образователни изисквания“ и „Цел на урока“ се отварят; хоризонталната "
     "лента на напредъка "
     "се вижда",
     "затворени; лентата на напредъка изчезва при първата завършена точка"},
    {kInformation4And6Switch, "Information4And6", Lesson,
     "страници „Продължителност на урока“ и „Междупредметни връзки“",
     "страниците „Продължителност на урока“ и „Междупредметни връзки“ се отварят", "затворени"},
    {kInformation5And7Switch, "Information5And7", Lesson,
     "страници „Цел на урока“ и „Вътрешно предметни връзки“",
     "страниците „Цел на урока“ и „Вътрешно предметни връзки“ се отварят", "затворени"},
    {kInformation6And8Switch, "Information6And8", Lesson,
     "страници „Междупредметни връзки“ и „Необходими пособия“",
     "страниците „Междупредметни връзки“ и „Необходими пособия“ се отварят", "затворени"},
    {kInformation7And9Switch, "Information7And9", Lesson,
     "страници „Вътрешно предметни връзки“ и „Ход на урока“",
     "страниците „Вътрешно предметни връзки“ и „Ход на урока“ се отварят", "затворени"},
    {kFocusSwitch, "FocusMenus", Both, "менюта „Фокус“", "двете менюта „Фокус“ са достъпни",
     "затворени"},
    {kAskHardTaskSwitch, "AskBeforeHardTask", Tasks, "въпрос преди трудна задача",
     "преди задача с ниво 2 или повече се пита „Задачата е с повишена трудност!“", "не се пита"},
    {kTypeListSwitch, "TypeList", Tasks, "списък по вид решение",
     "списъкът по вид решение в „Ниво/Вид на задачи“ може да се ползва", "затворен"},
    unused(27),
    unused(28),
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
    for (int k = 1; k <= kSwitchCount; ++k) {
        if (kTable[static_cast<size_t>(k - 1)].number != k) {
            return false;
        }
    }
    return true;
}
static_assert(numberedInOrder());

}  // namespace

const std::array<SwitchMeaning, kSwitchCount>& switchTable() {
    return kTable;
}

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
