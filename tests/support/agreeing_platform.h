// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"

// Agrees to every question and keeps no record, so that long runs cannot
// grow it; the clipboard is left alone and the drive is fixed.
class AgreeingPlatform : public platform::Platform {
  public:
    platform::MessageButton showMessage(const model::CatalogueMessage&) override {
        return platform::MessageButton::Yes;
    }
    void clearClipboard() override {}
    platform::DriveType currentDriveType() override { return platform::DriveType::Fixed; }
    QStringList screenFonts() override { return {}; }
    void quit() override {}
};
