// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

namespace model {

// The switches the program reads, by name; the number is the switch's place
// in `Otgowori(2)` and `List_Un(4)`.
inline constexpr int kTaskListSwitch = 1;
inline constexpr int kTaskClockSwitch = 3;
inline constexpr int kDictionarySwitch = 4;
inline constexpr int kTimedHintSwitch = 5;
inline constexpr int kAuthorSolutionSwitch = 6;
inline constexpr int kColourFontSwitch = 7;
inline constexpr int kLevelListSwitch = 8;
inline constexpr int kAdditionalMaterialSwitch = 9;
inline constexpr int kPlanSwitch = 10;
inline constexpr int kSaveAnswerOnlySwitch = 11;
inline constexpr int kRecordAnswersSwitch = 12;
inline constexpr int kPointBarSwitch = 13;
inline constexpr int kExtraTasksSwitch = 14;
inline constexpr int kSaveConditionSwitch = 15;
inline constexpr int kTasksMenuSwitch = 16;
inline constexpr int kPlanDuringPointSwitch = 17;
inline constexpr int kResumePointSwitch = 18;
// Switches 19 to 23 each close two information pages, i and i + 2 for
// i = 3 to 7; switch 19 also hides the plan's progress ribbon.
inline constexpr int kFirstInformationSwitch = 19;
inline constexpr int kInformation4And6Switch = 20;
inline constexpr int kInformation5And7Switch = 21;
inline constexpr int kInformation6And8Switch = 22;
inline constexpr int kInformation7And9Switch = 23;
inline constexpr int kFocusSwitch = 24;
inline constexpr int kAskHardTaskSwitch = 25;
inline constexpr int kTypeListSwitch = 26;
// Not among the lesson's original switches: a student checks a program on
// its task's example, and an exam's time limit per task.
inline constexpr int kCheckAnswerSwitch = 27;
inline constexpr int kKeepTaskTimeSwitch = 28;
inline constexpr int kScrambledSwitch = 31;

inline constexpr int kSwitchCount = 40;

// Where a switch takes effect.
enum class SwitchScreen { None, Lesson, Tasks, Both };

// One row of the switch table: what the teacher's tool writes beside the
// switch and what the teacher's guide lists. Texts are UTF-8.
struct SwitchMeaning {
    int number = 0;
    std::string_view name;  // the code name; "unused" for a free switch
    SwitchScreen screen = SwitchScreen::None;
    std::string_view label;    // a short Bulgarian name for summaries
    std::string_view whenOn;   // what 1 does
    std::string_view whenOff;  // what 0 does
};

// Switches 1 to 40, switch k at k - 1.
const std::array<SwitchMeaning, kSwitchCount>& switchTable();

// The Bulgarian name of a screen, as the guide and the tool print it.
std::string_view screenName(SwitchScreen screen);

}  // namespace model
