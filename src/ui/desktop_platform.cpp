// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QMimeData>

#include "desktop_window_host.h"
#include "drive_type.h"

namespace ui {

namespace {

// Empties one selection without reading it first (a read would wait on its
// owner). Clearing a selection that another program owns takes owning it:
// Qt's own clear() only drops what this program put there.
bool holdsEmpty(const QClipboard& clipboard, QClipboard::Mode mode) {
    const bool owned =
        mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();
    const QMimeData* data = owned ? clipboard.mimeData(mode) : nullptr;
    return data && data->formats().isEmpty();
}

void emptySelection(QClipboard& clipboard, QClipboard::Mode mode) {
    if (!holdsEmpty(clipboard, mode)) {
        clipboard.setMimeData(new QMimeData, mode);
    }
}

// A Wayland client may set the clipboard only while it holds the keyboard
// focus; trying otherwise only fills the log with warnings.
bool canSetClipboardNow() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

}  // namespace

platform::MessageButton DesktopPlatform::showMessage(const model::CatalogueMessage& message) {
    QMessageBox box(openerWindow());
    box.setObjectName(QStringLiteral("catalogueMessage"));
    box.setWindowTitle(model::kMessageTitle);
    box.setText(QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setInformativeText(message.details);
    if (message.style == model::MessageStyle::Question) {
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setIcon(QMessageBox::Critical);
        box.setStandardButtons(QMessageBox::Ok);
    }
    switch (box.exec()) {
        case QMessageBox::Yes:
            return platform::MessageButton::Yes;
        case QMessageBox::No:
            return platform::MessageButton::No;
        case QMessageBox::Ok:
            return platform::MessageButton::Ok;
        default:
            return platform::MessageButton::Closed;
    }
}

void DesktopPlatform::clearClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !canSetClipboardNow()) {
        return;
    }
    emptySelection(*clipboard, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) {
        emptySelection(*clipboard, QClipboard::Selection);
    }
}

platform::DriveType DesktopPlatform::currentDriveType() {
    return platform::driveTypeOf(QDir::currentPath());
}

QStringList DesktopPlatform::screenFonts() {
    return QFontDatabase::families();
}

QString DesktopPlatform::shownFontFace(const QString& face) {
    return QFontInfo(QFont(face)).family();
}

void DesktopPlatform::quit() {
    m_host.endAll();
    QCoreApplication::exit(0);
}

}  // namespace ui
