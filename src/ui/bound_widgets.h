#pragma once

#include <QLabel>
#include <QPlainTextEdit>

#include "picture_field.h"
#include "text_field.h"

namespace ui {

// A text field's widget: reports the focus it receives to the field. An
// editable field keeps Tab as a character; Ctrl+Tab and Ctrl+Shift+Tab move
// the keyboard on, so that no field traps it.
class FieldEdit : public QPlainTextEdit {
  public:
    FieldEdit(controls::TextField& field, QWidget* parent);
    void unbind() { m_field = nullptr; }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    controls::TextField* m_field;
};

// A picture field's widget: shows the picture from its top-left corner and
// reports clicks. It takes the keyboard focus too, where Space or Enter
// counts as a left click.
class PictureBox : public QLabel {
  public:
    PictureBox(controls::PictureField& field, QWidget* parent);
    void unbind() { m_field = nullptr; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    controls::PictureField* m_field;
};

// Line breaks are CR LF in the logic and LF in the widgets.
QString toWidgetText(const QString& text);
QString toLogicText(const QString& text);

}  // namespace ui
