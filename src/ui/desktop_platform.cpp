#include "desktop_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>

#include "desktop_window_host.h"
#include "drive_type.h"

namespace ui {

platform::MessageButton DesktopPlatform::showMessage(const model::CatalogueMessage& message) {
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName(QStringLiteral("catalogueMessage"));
    box.setWindowTitle(model::kMessageTitle);
    box.setText(QString(message.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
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
    // Clearing without reading first: a read would wait on the owner.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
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
