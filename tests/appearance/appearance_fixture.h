// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "appearance_table.h"
#include "content_loader.h"
#include "dulem.h"
#include "editor_launcher.h"
#include "fake_platform.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include "scratch_directory.h"

// The shipped lesson started in a scratch directory, in the Bulgarian number
// format the program runs with (decimal comma), with the colour and font
// editor's launcher. Closed editors are destroyed when the test says.
class AppearanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_scratch.isValid());
        QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
        model::ContentLoader().load(tables);
        lesson = std::make_unique<lesson::Dulem>(tables, fake, &host);
        lesson->Form_Load();
        lesson->start();
    }
    void TearDown() override {
        destroyClosedEditors();
        QLocale::setDefault(QLocale::c());
    }

    appearance::Cwiat& openEditor() {
        launcher.CaptureAppearance(*lesson);
        return *launcher.editor();
    }
    void destroyClosedEditors() { host.runLater(); }

    model::List& settings() { return tables.ofDulem_n.List_Un(2); }
    QString entry(int i) { return settings().entry(i); }
    static void moveSlider(appearance::Cwiat& editor, int k, int value) {
        editor.Slider1[k].userMoved(value);
    }
    // The editor's target t chosen as the user does.
    static void chooseTarget(appearance::Cwiat& editor, int t) { editor.Option1[t].userChose(); }

    model::Tables tables;
    FakePlatform fake;
    NullWindowHost host;
    std::unique_ptr<lesson::Dulem> lesson;
    appearance::EditorLauncher launcher{tables, fake, &host};

  private:
    ScratchDirectory m_scratch;
};
