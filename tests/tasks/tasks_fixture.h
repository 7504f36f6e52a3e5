// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fake_platform.h"
#include "tasks_screen_start.h"

#include <gtest/gtest.h>

#include <memory>

#include "qt_print.h"

// The shipped lesson with its task list filled and the tasks screen loaded,
// as the lesson screen's start-up leaves it. Every switch is off until a test
// turns it on.
class TasksScreenTest : public ::testing::Test {
  protected:
    static constexpr int kAllTasks = 20;  // in the shipped lesson

    void SetUp() override {
        prepareTasksScreenTables(tables, kAllTasks);
        screen = loadTasksScreen(tables, fake, &host);
    }

    // Both copies of the switch table hold the same values.
    void setSwitch(int k, bool on) {
        const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
        tables.ofDulem_n.List_Un(4).setEntry(k, value);
        tables.Otgowori(2).setEntry(k, value);
    }

    // The lesson screen's "Задачи/Речник".
    void openScreen() { screen->openFromLesson(); }

    void setTask(int n, const QString& level, const QString& seconds, const QString& hintSeconds) {
        tables.ofDulem_Glos.Wremena(4).setEntry(n, level);
        tables.ofDulem_Glos.Wremena(1).setEntry(n, seconds);
        tables.ofDulem_Glos.Wremena(0).setEntry(n, hintSeconds);
    }

    // Chooses task n as the student does, answering the questions in order.
    void chooseTask(int n, std::initializer_list<platform::MessageButton> answers = {}) {
        fake.answers.assign(answers);
        screen->List_Un_1.setSelectedIndex(n - 1);
    }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            screen->Timer_n.tick();
        }
    }

    // Ticks until the answer is locked; the number of ticks it took.
    int ticksUntilLocked(int limit) {
        int ticks = 0;
        while (!screen->isAnswerLocked() && ticks < limit) {
            tick();
            ++ticks;
        }
        return ticks;
    }

    // The hint field once task n's hint is given: the announcement, an empty
    // line and the hint, line 0 of the task (the lesson is not scrambled).
    QString hintOf(int n) const {
        return QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n") +
               tables.ofDulem_Zad.Uslowie_L(n).entry(0);
    }

    model::SelectionRecord record() { return model::SelectionRecord(tables); }
    QString text(int field) const { return screen->Text_Un[static_cast<size_t>(field)].text(); }
    QString wremena(int k, int n) const { return tables.ofDulem_Glos.Wremena(k).entry(n); }

    model::Tables tables;
    FakePlatform fake;
    NullWindowHost host;
    std::unique_ptr<tasks::Dulem_n> screen;
};
