// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cwiat.h"

#include <functional>
#include <memory>
#include <vector>

namespace appearance {

// Opens the colour and font editor from the lesson screen: the screen's
// look is captured first, then the editor is created (which loads it) or,
// when it is already open, only brought to the front. A closed editor is
// destroyed by a job handed to `later` (or with the launcher), so it never
// goes away inside its own handler; `later` must not run a job after the
// launcher is gone.
class EditorLauncher {
  public:
    using Deferred = std::function<void(std::function<void()>)>;

    EditorLauncher(model::Tables& tables, platform::Platform& platform, controls::WindowHost* host,
                   Deferred later);
    ~EditorLauncher();

    void CaptureAppearance(lesson::Dulem& lessonScreen);
    // The open editor, or null.
    Cwiat* editor() { return m_editor.get(); }

  private:
    void editorClosed();

    model::Tables& m_tables;
    platform::Platform& m_platform;
    controls::WindowHost* m_host;
    Deferred m_later;
    std::unique_ptr<Cwiat> m_editor;
    std::vector<std::unique_ptr<Cwiat>> m_closed;
};

}  // namespace appearance
