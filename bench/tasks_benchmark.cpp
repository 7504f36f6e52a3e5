// SPDX-License-Identifier: GPL-3.0-or-later
// In-process costs of the tasks screen: one counting tick of the task timer
// and one display of a task (condition assembled, answer stored and restored).
#include <QApplication>

#include <benchmark/benchmark.h>

#include "agreeing_platform.h"
#include "desktop_window_host.h"
#include "dulem_n.h"
#include "fake_platform.h"
#include "tasks_screen_start.h"
#include "window_host.h"

namespace {

// The shipped lesson with its tasks listed and the screen opened on task 1,
// on real widgets (offscreen) or on none.
constexpr int kEveryTask = 99;

template <bool kWidgets>
struct OpenedScreen {
    OpenedScreen() {
        prepareTasksScreenTables(tables, kEveryTask);
        screen.Form_Load();
        screen.Timer_n.setEnabled(true);
        screen.List_Un_1.setSelectedIndex(0);
        screen.show();
        QApplication::processEvents();
    }
    model::Tables tables;
    AgreeingPlatform platform;
    NullWindowHost noHost;
    ui::DesktopWindowHost desktopHost;
    tasks::Dulem_n screen{tables, platform,
                          kWidgets ? static_cast<controls::WindowHost*>(&desktopHost) : &noHost};
};

template <bool kWidgets>
void BM_CountingTick(benchmark::State& state) {
    OpenedScreen<kWidgets> opened;
    constexpr double kLongTask = 30000;
    double counted = 0;
    for (auto _ : state) {
        opened.screen.TaskSecondsLeft = kLongTask;  // the task keeps running
        opened.screen.Timer_n.tick();
        counted += kLongTask - opened.screen.TaskSecondsLeft;
    }
    // 0.1 when every tick counted down, as it must.
    state.counters["seconds_counted"] = counted / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CountingTick<false>)->Name("CountingTick/logic");
BENCHMARK(BM_CountingTick<true>)->Name("CountingTick/widgets");

// Alternates between tasks 1 and 2, so every display stores one answer,
// restarts a countdown and assembles a condition.
template <bool kWidgets>
void BM_TaskDisplay(benchmark::State& state) {
    OpenedScreen<kWidgets> opened;
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        opened.screen.List_Un_1.setSelectedIndex(index);
    }
    benchmark::DoNotOptimize(opened.screen.Text_Un[tasks::Dulem_n::kConditionField].text());
}
BENCHMARK(BM_TaskDisplay<false>)->Name("TaskDisplay/logic");
BENCHMARK(BM_TaskDisplay<true>)->Name("TaskDisplay/widgets");

}  // namespace
