// In-process costs of the tasks screen: one counting tick of the task timer
// and one display of a task (condition assembled, answer stored and restored).
#include <benchmark/benchmark.h>

#include "content_loader.h"
#include "dulem_n.h"
#include "window_host.h"

namespace {

// Agrees to every question; the clipboard and the drive are not touched.
class AgreeingPlatform : public platform::Platform {
  public:
    platform::MessageButton showMessage(const model::CatalogueMessage&) override {
        return platform::MessageButton::Yes;
    }
    void clearClipboard() override {}
    platform::DriveType currentDriveType() override { return platform::DriveType::Fixed; }
    QStringList screenFonts() override { return {}; }
    void quit() override {}
};

class NoHost : public controls::WindowHost {
  public:
    void attach(controls::Window&) override {}
    void detach(controls::Window&) override {}
};

// The shipped lesson with its tasks listed and the screen opened on task 1.
struct OpenedScreen {
    OpenedScreen() {
        model::ContentLoader().load(tables);
        const model::List& labels = tables.Dulem_Zad.Uslowie_L(0);
        for (int n = 1; n < labels.count(); ++n) {
            tables.Dulem_n.List_Un(1).append(labels.entry(n));
        }
        tables.Dulem_n.List_Un(4).assign(QStringList(41, QStringLiteral("0")));
        screen.Form_Load();
        screen.Timer_n.setEnabled(true);
        screen.List_Un_1.setSelectedIndex(0);
    }
    model::Tables tables;
    AgreeingPlatform platform;
    NoHost host;
    tasks::Dulem_n screen{tables, platform, &host};
};

void BM_CountingTick(benchmark::State& state) {
    OpenedScreen opened;
    opened.tables.Dulem_Glos.Wremena(1).setEntry(1, QStringLiteral("1e12"));
    opened.screen.SetTaskTimes(tasks::Dulem_n::TaskTimesMode::Countdown);
    for (auto _ : state) {
        opened.screen.Timer_n.tick();
    }
    benchmark::DoNotOptimize(opened.screen.TaskSecondsLeft);
}
BENCHMARK(BM_CountingTick);

// Alternates between tasks 1 and 2, so every display stores one answer,
// restarts a countdown and assembles a condition.
void BM_TaskDisplay(benchmark::State& state) {
    OpenedScreen opened;
    int index = 0;
    for (auto _ : state) {
        index = 1 - index;
        opened.screen.List_Un_1.setSelectedIndex(index);
    }
    benchmark::DoNotOptimize(opened.screen.Text_Un[tasks::Dulem_n::kConditionField].text());
}
BENCHMARK(BM_TaskDisplay);

}  // namespace

BENCHMARK_MAIN();
