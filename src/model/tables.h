// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "switches.h"
#include "table.h"

namespace model {

// Every table of the lesson, grouped by the window that carries it. A group
// is named `of` + the window, so `ofDulem_Glos` (tables) never reads as the
// level and type window `Dulem_Glos`. One object lives for the whole run;
// windows hold a reference and never copy.
struct Tables {
    struct DulemGroup {
        ListFamily List_Ur{4};
    } ofDulem;

    struct DulemDisGroup {
        ListFamily Plan_Dulem{1};
        TextFamily Podtochki{24};
        TextFamily Dopyln_M{10};
        TextFamily Reklama_Par{4};
    } ofDulem_Dis;

    struct DulemGlosGroup {
        ListFamily Wremena{7};
        ListFamily glos_All{1};
        TextFamily Glos{31};
    } ofDulem_Glos;

    struct DulemZadGroup {
        ListFamily Uslowie_L{36};
        ListFamily Redowe_L{3};
        List List_font;
    } ofDulem_Zad;

    struct DulemGraGroup {
        PictureFamily Grafika_G{24};
        PictureFamily Grafika_W{4};
        ListFamily Spi_GR{4};
    } ofDulem_Gra;

    struct DulemNGroup {
        ListFamily List_Un{5};
    } ofDulem_n;

    // The switch table; only member 2 of the family exists in the lesson.
    ListFamily Otgowori{3};

    Tables();
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
};

// What `Wremena(k)` holds for task n, by k.
enum class TaskValue { HintSeconds = 0, TaskSeconds = 1, Level = 4 };
inline int wremenaOf(TaskValue value) {
    return static_cast<int>(value);
}
// That value of task n read as a number; beyond the table it reads 0.
double taskValue(const Tables& tables, TaskValue value, int n);

// Switch k as the lesson screen reads it, from `Otgowori(2)`: the first
// character of entry k read as a number; beyond the end reads 0.
int switchFromOtgowori(const Tables& tables, int k);
// Switch k as the tasks screen reads it, by the same rule from the mirror
// `List_Un(4)`.
int switchFromListUn(const Tables& tables, int k);

}  // namespace model
