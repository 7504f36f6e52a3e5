// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor_launcher.h"

#include "capture_apply.h"

namespace appearance {

EditorLauncher::EditorLauncher(model::Tables& tables, platform::Platform& platform,
                               controls::WindowHost* host, Deferred later)
    : m_tables(tables), m_platform(platform), m_host(host), m_later(std::move(later)) {}

EditorLauncher::~EditorLauncher() = default;

void EditorLauncher::CaptureAppearance(lesson::Dulem& lessonScreen) {
    captureLook(m_tables.ofDulem_n.List_Un(2), lessonScreen);
    if (!m_editor) {
        m_editor = std::make_unique<Cwiat>(m_tables, m_platform, lessonScreen, m_host);
        m_editor->onClosed = [this] { editorClosed(); };
        m_editor->Form_Load();
    }
    m_editor->show();
    m_editor->raise();
}

void EditorLauncher::editorClosed() {
    m_closed.push_back(std::move(m_editor));
    m_later([this] { m_closed.clear(); });
}

}  // namespace appearance
