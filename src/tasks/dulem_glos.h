// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "list_box.h"
#include "tables.h"
#include "window.h"

#include <functional>

namespace tasks {

// The level and type window: every listed task once by its level and once by
// its kind of solution, both lists in alphabetical order. Created when opened
// and destroyed when closed; the tables it shows outlive it.
class Dulem_Glos : public controls::Window {
  public:
    static constexpr double kDesignClientWidth = 9000;
    static constexpr double kDesignClientHeight = 4300;
    // The two shown lists, named as the tables they show.
    static constexpr int kLevelList = 3;
    static constexpr int kTypeList = 5;

    // The lists' enabled state comes from the access rules of the start-up.
    Dulem_Glos(model::Tables& tables, controls::WindowHost* host, bool levelListEnabled,
               bool typeListEnabled);

    // Rebuilds both lists for tasks 1 to taskCount, leaves them without a
    // selection and shows the window.
    void open(int taskCount);
    // An entry picked in the level list (3) or the type list (5).
    void Wremena_Click(int Index);

    // The task list position of the picked task; the owner closes the window
    // and selects that task.
    std::function<void(int position)> onTaskPicked;

    controls::ListBox Wremena_3;
    controls::ListBox Wremena_5;

  private:
    controls::ListBox& list(int index) { return index == kLevelList ? Wremena_3 : Wremena_5; }

    model::Tables& m_tables;
};

}  // namespace tasks
