// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace ui {

// A label's widget. Assistive tools name it by the text it shows and read
// that text through their text interface; its tooltip is the description.
// The logic sets the caption at every tick; a screen reader hears of it
// only when the shown text is another.
class CaptionLabel : public QLabel {
  public:
    CaptionLabel(const QString& caption, QWidget* parent);
    void showCaption(const QString& caption);
};

}  // namespace ui
