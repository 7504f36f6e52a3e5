// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "content_loader.h"
#include "dulem.h"
#include "fake_platform.h"
#include "numbers.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <memory>

#include "qt_print.h"

// The shipped lesson in an empty scratch directory (so no configuration
// file is found), with switches set by the test before start-up.
class LessonFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        model::ContentLoader().load(tables);
    }
    void TearDown() override { dulem.reset(); }

    // Both switch lists hold the same values.
    void setSwitch(int k, int value) {
        tables.Otgowori(2).setEntry(k, QString::number(value));
        tables.ofDulem_n.List_Un(4).setEntry(k, QString::number(value));
    }
    void setPointSeconds(int n, int seconds) {
        tables.ofDulem_Glos.Wremena(2).setEntry(n, QString::number(seconds));
    }

    lesson::Dulem& startLesson() {
        dulem.reset();
        dulem = std::make_unique<lesson::Dulem>(tables, fake, &host);
        dulem->Form_Load();
        dulem->start();
        return *dulem;
    }
    void choosePoint(int index) { dulem->List_Ur_0.setSelectedIndex(index); }
    void tickSeconds(int seconds) {
        for (int i = 0; i < seconds * 10; ++i) {
            dulem->Timer1.tick();
        }
    }

    ScratchDirectory scratch;
    model::Tables tables;
    FakePlatform fake;
    NullWindowHost host;
    std::unique_ptr<lesson::Dulem> dulem;
};
