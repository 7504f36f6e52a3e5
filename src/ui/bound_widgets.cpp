#include "bound_widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

FieldEdit::FieldEdit(controls::TextField& field, QWidget* parent)
    : QPlainTextEdit(parent), m_field(&field) {}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (m_field) {
        m_field->userFocused();
    }
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        const bool backwards =
            event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        // The text edit refuses to pass the focus on while editable.
        QWidget::focusNextPrevChild(!backwards);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

PictureBox::PictureBox(controls::PictureField& field, QWidget* parent)
    : QLabel(parent), m_field(&field) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (m_field && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        m_field->userClicked(controls::MouseButton::Left);
        return;
    }
    QLabel::keyPressEvent(event);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (!m_field) {
        return;
    }
    switch (event->button()) {
        case Qt::LeftButton:
            m_field->userClicked(controls::MouseButton::Left);
            break;
        case Qt::RightButton:
            m_field->userClicked(controls::MouseButton::Right);
            break;
        default:
            m_field->userClicked(controls::MouseButton::Middle);
            break;
    }
}

QString toWidgetText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

QString toLogicText(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

}  // namespace ui
