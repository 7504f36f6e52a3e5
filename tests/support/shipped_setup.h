// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include "config_tool.h"

// Writes KRAG4.DLM in the current folder from a shipped setup, as a teacher
// does with the tool. Needs LESSON_CONFIG_DIR defined for the test target.
inline void writeShippedSetup(const char* setupFile) {
    config_tool::ToolOutput output;
    ASSERT_EQ(
        config_tool::runTool({QStringLiteral("write"),
                              QStringLiteral(LESSON_CONFIG_DIR "/") + QString::fromUtf8(setupFile),
                              QStringLiteral("KRAG4.DLM")},
                             output),
        config_tool::kDone);
}
