// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_loader.h"
#include "dulem_n.h"
#include "selection_record.h"

#include <memory>

// The tasks screen as the lesson screen's start-up leaves it: the shipped
// lesson, both copies of the switch table rebuilt as the configuration
// reader rebuilds them with every switch at `switchValue`, the first
// `listed` tasks in the task list, the current-task entry at "0", and the
// screen created and loaded. A test changes the tables between the two steps
// when the screen's load must see the change.
inline void prepareTasksScreenTables(model::Tables& tables, int listed,
                                     const QString& switchValue = QStringLiteral("0")) {
    constexpr int kSwitches = 40;
    model::ContentLoader().load(tables);
    model::List& mirror = tables.ofDulem_n.List_Un(4);
    mirror.assign({QStringLiteral(" ")});
    for (int k = 1; k <= kSwitches; ++k) {
        mirror.append(switchValue);
        tables.Otgowori(2).setEntry(k, switchValue);
    }
    const model::List& labels = tables.ofDulem_Zad.Uslowie_L(0);
    for (int n = 1; n <= listed && n < labels.count(); ++n) {
        tables.ofDulem_n.List_Un(1).append(labels.entry(n));
    }
    model::SelectionRecord(tables).restartTaskAt(0);
}

inline std::unique_ptr<tasks::Dulem_n> loadTasksScreen(model::Tables& tables,
                                                       platform::Platform& platform,
                                                       controls::WindowHost* host) {
    auto screen = std::make_unique<tasks::Dulem_n>(tables, platform, host);
    screen->Form_Load();
    return screen;
}
