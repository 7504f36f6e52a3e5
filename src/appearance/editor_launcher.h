// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cwiat.h"
#include "window_slot.h"

namespace appearance {

// Opens the colour and font editor from the lesson screen: the screen's
// look is captured first, then the editor is created (which loads it) or,
// when it is already open, only brought to the front.
class EditorLauncher {
  public:
    EditorLauncher(model::Tables& tables, platform::Platform& platform, controls::WindowHost* host);

    void CaptureAppearance(lesson::Dulem& lessonScreen);
    // The open editor, or null.
    Cwiat* editor() { return m_editor.get(); }

  private:
    model::Tables& m_tables;
    platform::Platform& m_platform;
    controls::WindowHost* m_host;
    controls::WindowSlot<Cwiat> m_editor{m_host};
};

}  // namespace appearance
