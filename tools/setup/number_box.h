// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <QSpinBox>

#include <functional>

namespace setup {

// The keys of undo and redo in the setup window, wherever the cursor is.
QList<QKeySequence> undoKeys();
QList<QKeySequence> redoKeys();

// A number field that never changes what was typed without a word: digits
// beyond its range stay shown until the field is left, then the value stays
// as it was and the refusal is told. A wheel turns it only while it has the
// focus, and undo and redo go to the window, not to the text being typed.
class NumberBox : public QSpinBox {
    Q_OBJECT

  public:
    explicit NumberBox(QWidget* parent = nullptr);

    // Takes what is typed; false when it was refused.
    bool commit();
    // Whether something typed is not taken yet.
    bool hasTyping() const;
    // Puts the value back over what is typed.
    void discardTyping();
    // "от 1 до 4".
    QString rangeText() const;

    void onRefused(std::function<void(const QString& typed)> refused) {
        m_refused = std::move(refused);
    }
    void onTyped(std::function<void()> typed) { m_typed = std::move(typed); }

  protected:
    QValidator::State validate(QString& text, int& pos) const override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    // Tells a refusal before the field puts its value back.
    void refuseOutOfRange();

    std::function<void(const QString&)> m_refused;
    std::function<void()> m_typed;
};

}  // namespace setup
