// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform.h"

namespace ui {

class DesktopWindowHost;

// The platform as the desktop provides it: Qt message boxes (in Bulgarian),
// the system clipboard, the screen's fonts, the drive of the current
// directory, and the end of the process.
class DesktopPlatform : public platform::Platform {
  public:
    explicit DesktopPlatform(DesktopWindowHost& host) : m_host(host) {}

    platform::MessageButton showMessage(const model::CatalogueMessage& message) override;
    void clearClipboard() override;
    platform::DriveType currentDriveType() override;
    QStringList screenFonts() override;
    QString shownFontFace(const QString& face) override;
    void quit() override;

  private:
    DesktopWindowHost& m_host;
};

}  // namespace ui
