#pragma once

#include <QLabel>
#include <QPlainTextEdit>

#include "picture_field.h"
#include "text_field.h"

namespace ui {

// A text field's widget: reports the focus it receives to the field.
class FieldEdit : public QPlainTextEdit {
  public:
    FieldEdit(controls::TextField& field, QWidget* parent);
    void unbind() { m_field = nullptr; }

  protected:
    void focusInEvent(QFocusEvent* event) override;

  private:
    controls::TextField* m_field;
};

// A picture field's widget: shows the picture from its top-left corner and
// reports clicks.
class PictureBox : public QLabel {
  public:
    PictureBox(controls::PictureField& field, QWidget* parent);
    void unbind() { m_field = nullptr; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    controls::PictureField* m_field;
};

// Line breaks are CR LF in the logic and LF in the widgets.
QString toWidgetText(const QString& text);
QString toLogicText(const QString& text);

}  // namespace ui
