// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "message_catalogue.h"

#include <QString>
#include <QStringList>

namespace platform {

// Type of the drive that holds a directory.
enum class DriveType { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CdRom = 4, RamDisk = 5 };

enum class MessageButton { Ok, Yes, No, Closed };

// What the lesson asks of the system. The Qt binding implements it; tests
// use a double that records messages and answers questions from a script.
class Platform {
  public:
    virtual ~Platform() = default;

    // Modal; returns the button pressed (Closed when the box was closed
    // without one).
    virtual MessageButton showMessage(const model::CatalogueMessage& message) = 0;
    virtual void clearClipboard() = 0;
    virtual DriveType currentDriveType() = 0;
    virtual QStringList screenFonts() = 0;
    // The face the screen shows when `face` is asked for: the system puts a
    // face of its own in place of one it lacks.
    virtual QString shownFontFace(const QString& face) { return face; }
    // Ends the program at once: every window closes, no further event runs.
    virtual void quit() = 0;
};

// A catalogue message shown through the platform: "Yes" when Yes was
// pressed, "No" in every other case.
QString askCatalogue(Platform& platform, const model::CatalogueMessage& message);

}  // namespace platform
