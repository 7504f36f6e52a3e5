// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of one lesson-timer tick and of one resize of both main screens,
// in the logic alone and with the real widgets on the offscreen platform.
#include <QApplication>

#include <benchmark/benchmark.h>

#include "desktop_window_host.h"
#include "lesson_bench_support.h"

namespace {

class NullHost : public controls::WindowHost {
  public:
    void attach(controls::Window&) override {}
    void detach(controls::Window&) override {}
};

// A point long enough to keep running while measured.
constexpr qint16 kLongPoint = 30000;

template <bool kWidgets>
struct Lesson {
    Lesson() : platform(desktopHost) {
        dulem = bench::startLesson(tables, platform, kWidgets ? &desktopHost : nullptr, kLongPoint);
        dulem->List_Ur_0.setSelectedIndex(0);
        QApplication::processEvents();
    }
    model::Tables tables;
    ui::DesktopWindowHost desktopHost;
    bench::QuietDesktopPlatform platform;
    std::unique_ptr<lesson::Dulem> dulem;
};

// Ten ticks: nine that only empty the clipboard and one that counts a second.
template <bool kWidgets>
void BM_LessonSecondOfTicks(benchmark::State& state) {
    Lesson<kWidgets> lesson;
    long counted = 0;
    for (auto _ : state) {
        lesson.dulem->PointTimes[1] = kLongPoint;  // the point keeps running
        for (int i = 0; i < 10; ++i) {
            lesson.dulem->Timer1.tick();
        }
        counted += kLongPoint - lesson.dulem->PointTimes[1];
    }
    state.SetItemsProcessed(state.iterations() * 10);
    // 1 when every iteration counted its second down, as it must.
    state.counters["seconds_counted"] =
        static_cast<double>(counted) / static_cast<double>(state.iterations());
}

template <bool kWidgets>
void BM_ResizeBothScreens(benchmark::State& state) {
    Lesson<kWidgets> lesson;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        lesson.dulem->userResized(wide ? 23760 : 11880, wide ? 12285 : 8190);
    }
}

BENCHMARK(BM_LessonSecondOfTicks<false>)->Name("LessonSecondOfTicks/logic");
BENCHMARK(BM_LessonSecondOfTicks<true>)->Name("LessonSecondOfTicks/widgets");
BENCHMARK(BM_ResizeBothScreens<false>)->Name("ResizeBothScreens/logic");
BENCHMARK(BM_ResizeBothScreens<true>)->Name("ResizeBothScreens/widgets");

}  // namespace
