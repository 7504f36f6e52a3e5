#include "bound_widgets.h"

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

PictureBox::PictureBox(controls::PictureField& field, QWidget* parent)
    : QLabel(parent), m_field(&field) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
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
