// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "list_box.h"
#include "picture_field.h"
#include "text_field.h"

namespace ui {

// A text field's widget: reports the focus it receives to the field. An
// editable field keeps Tab as a character; Ctrl+Tab and Ctrl+Shift+Tab move
// the keyboard on, so that no field traps it. No text leaves or enters it
// other than by typing: copy, cut and paste (keys, middle click, primary
// selection), drag and drop and the context menu are all closed.
class FieldEdit : public QPlainTextEdit {
  public:
    FieldEdit(controls::TextField& field, QWidget* parent);
    void unbind() { m_field = nullptr; }
    // Whether the text is changing because the student types (a key or an
    // input method's text, in an editable field). Any other change (the
    // accessibility interface's editable-text calls, which ignore the
    // read-only state and the paste block) is not the student's.
    bool isTyping() const { return m_typing && !isReadOnly(); }

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    bool isInSelection(QPoint point) const;

    controls::TextField* m_field;
    // A press inside the selection would drag the selected text away.
    bool m_pressedInSelection = false;
    bool m_typing = false;
};

// A list box's widget. Only a person's mouse or keys choose: once Qt has
// handled such an event, a newly selected row is handed to the list box, and
// the list box's selection, kept or refused by the logic, is shown again. A
// row that Qt makes current by itself (when the list gains the focus, when a
// window opens) chooses nothing.
class ChoiceList : public QListWidget {
  public:
    ChoiceList(controls::ListBox& box, QWidget* parent);
    void unbind() { m_box = nullptr; }
    // Highlights the list box's selected entry and nothing else.
    void showSelection();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void handOverChoice();

    controls::ListBox* m_box;
};

// A picture field's widget: shows the picture from its top-left corner and
// reports clicks. It takes the keyboard focus too, where Space or Enter
// counts as a left click.
class PictureBox : public QLabel {
  public:
    PictureBox(controls::PictureField& field, QWidget* parent);
    void unbind() { m_field = nullptr; }
    // The picture stored at ref, or none for an empty ref. A box whose window
    // is not shown yet decodes it when it is first shown: the hidden tasks
    // screen's picture is then off the path to the lesson's first window.
    void showPicture(const QString& ref);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    controls::PictureField* m_field;
    QString m_pending;  // a picture to decode when shown
};

// Line breaks are CR LF in the logic and LF in the widgets.
QString toWidgetText(const QString& text);
QString toLogicText(const QString& text);

}  // namespace ui
