// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include "scratch_directory.h"

#include <memory>

#include "content_loader.h"
#include "desktop_window_host.h"
#include "dulem.h"
#include "fake_platform.h"
#include "qt_print.h"

// The lesson screen bound to real widgets on the offscreen platform, started
// with the shipped lesson in an empty scratch directory.
class LessonUiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_scratch.isValid());
        model::ContentLoader().load(tables);
        dulem = std::make_unique<lesson::Dulem>(tables, fake, &host);
        dulem->Form_Load();
        dulem->start();
        QApplication::processEvents();
    }
    void TearDown() override {
        dulem.reset();
        QApplication::processEvents();
    }

    ui::FormWidget& form(const controls::Window& window) { return *host.formOf(window); }
    template <typename W>
    W* widget(const controls::Window& window, const QString& name) {
        return form(window).findChild<W*>(name);
    }

    model::Tables tables;
    FakePlatform fake;
    ui::DesktopWindowHost host;
    std::unique_ptr<lesson::Dulem> dulem;

  private:
    ScratchDirectory m_scratch;
};
