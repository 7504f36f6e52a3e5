// SPDX-License-Identifier: GPL-3.0-or-later
#include "colors.h"

#include <QApplication>
#include <QPalette>

namespace ui {

namespace {

QPalette::ColorRole roleOfSystemColor(int index) {
    switch (index) {
        case 5:  // window background
            return QPalette::Base;
        case 6:  // window frame
            return QPalette::Dark;
        case 8:  // window text
            return QPalette::Text;
        case 13:  // highlight
            return QPalette::Highlight;
        case 14:  // highlighted text
            return QPalette::HighlightedText;
        case 18:  // button text
            return QPalette::ButtonText;
        case 9:  // caption text
        case 7:  // menu text
            return QPalette::WindowText;
        case 17:  // grey (disabled) text
            return QPalette::PlaceholderText;
        case 4:   // menu
        case 30:  // menu bar
            return QPalette::Window;
        case 12:  // application workspace
            return QPalette::Dark;
        case 29:  // menu highlight
            return QPalette::Highlight;
        case 26:  // hot-tracked item
            return QPalette::Link;
        case 22:  // 3-D light
            return QPalette::Midlight;
        case 20:  // button highlight
            return QPalette::Light;
        case 16:  // button shadow
            return QPalette::Mid;
        case 21:  // dark shadow
            return QPalette::Shadow;
        case 23:  // tooltip text
            return QPalette::ToolTipText;
        case 24:  // tooltip background
            return QPalette::ToolTipBase;
        default:  // button face and the rest
            return QPalette::Button;
    }
}

}  // namespace

QColor resolveColor(controls::Color value) {
    if (controls::isSystemColor(value)) {
        return QApplication::palette().color(roleOfSystemColor(value & 0xFF));
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

}  // namespace ui
