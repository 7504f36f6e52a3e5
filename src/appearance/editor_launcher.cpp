// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_launcher.h"

#include "capture_apply.h"

namespace appearance {

EditorLauncher::EditorLauncher(model::Tables& tables, platform::Platform& platform,
                               controls::WindowHost* host)
    : m_tables(tables), m_platform(platform), m_host(host) {}

void EditorLauncher::CaptureAppearance(lesson::Dulem& lessonScreen) {
    // The look is captured into the table before the editor opens, so that Form_Load of a newly
    // created editor reads this capture. An editor that is already open keeps what it loaded.
    captureLook(m_tables.ofDulem_n.List_Un(2), lessonScreen);
    Cwiat& editor = m_editor.open([&] {
        auto created = std::make_unique<Cwiat>(m_tables, m_platform, lessonScreen, m_host);
        created->Form_Load();
        return created;
    });
    editor.show();
    editor.raise();
}

}  // namespace appearance
