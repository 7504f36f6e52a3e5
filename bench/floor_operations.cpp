// SPDX-License-Identifier: GPL-3.0-or-later
// The floors of the per-operation costs, on bare widgets: what Qt alone
// spends to deliver a timer tick that updates a countdown label, to resize
// both screens, and to put a task's texts into the tasks screen's fields.
#include <QCoreApplication>
#include <QTimerEvent>

#include <benchmark/benchmark.h>

#include "bare_screens.h"

namespace {

// Counts a second down in a label on every tenth delivered timer event.
class Countdown : public QObject {
  public:
    explicit Countdown(QLabel* label) : m_label(label) {}

  protected:
    void timerEvent(QTimerEvent*) override {
        if (++m_ticks % 10 == 0) {
            m_label->setText(QString::number(m_ticks / 10));
        }
    }

  private:
    QLabel* m_label;
    int m_ticks = 0;
};

void BM_BareSecondOfTicks(benchmark::State& state) {
    bench::BareScreens screens;
    screens.lesson.show();
    Countdown countdown(screens.countdown);
    QTimerEvent event(1);
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::sendEvent(&countdown, &event);
        }
    }
    state.SetItemsProcessed(state.iterations() * 10);
}

void BM_BareResizeBothScreens(benchmark::State& state) {
    bench::BareScreens screens;
    screens.lesson.show();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        screens.scaleTo(wide ? 2.0 : 1.0);
    }
}

void BM_BareTaskDisplay(benchmark::State& state) {
    bench::BareScreens screens;
    screens.tasks.show();
    const QString condition = QStringLiteral(
        "\r\nНапишете рекурсивна функция, която пресмята n! за дадено естествено число n.");
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        screens.taskList->setCurrentRow(row);
        for (QPlainTextEdit* field : screens.taskFields) {
            field->setPlainText(row == 0 ? condition : QString());
        }
    }
}

BENCHMARK(BM_BareSecondOfTicks)->Name("LessonSecondOfTicks/floor");
BENCHMARK(BM_BareResizeBothScreens)->Name("ResizeBothScreens/floor");
BENCHMARK(BM_BareTaskDisplay)->Name("TaskDisplay/floor");

}  // namespace
