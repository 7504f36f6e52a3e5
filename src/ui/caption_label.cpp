// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {

// Qt's own label interface (6.4) has no text interface, so a screen reader
// could read the name but not the text. Name and text are the caption
// without the blanks around it, which a screen reader would only spell out.
class CaptionAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit CaptionAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                return widget()->accessibleName().isEmpty() ? caption()
                                                            : widget()->accessibleName();
            case QAccessible::Description:
                return widget()->accessibleDescription().isEmpty()
                           ? widget()->toolTip().trimmed()
                           : widget()->accessibleDescription();
            default:
                return QAccessibleWidget::text(t);
        }
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(int startOffset, int endOffset) const override {
        return caption().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(caption().size()); }

    // Nothing to select, no cursor, no places to point at.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

  private:
    QString caption() const { return static_cast<const QLabel*>(widget())->text().trimmed(); }
};

QAccessibleInterface* captionAccessible(const QString& className, QObject* object) {
    auto* label = dynamic_cast<CaptionLabel*>(object);
    if (label == nullptr || className != QStringLiteral("QLabel")) {
        return nullptr;
    }
    return new CaptionAccessible(label);
}

// Before the label exists, and its text is set only once it is a
// CaptionLabel: an interface asked for earlier would be Qt's, and kept.
bool installFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(captionAccessible);
        return true;
    }();
    return installed;
}

}  // namespace

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent)
    : QLabel((installFactoryOnce(), parent)) {
    setText(caption);
}

void CaptionLabel::showCaption(const QString& caption) {
    const QString before = text();
    if (caption == before) {
        return;
    }
    setText(caption);
    // The name is the caption, and the text interface's text too.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleTextUpdateEvent changed(this, 0, before.trimmed(), caption.trimmed());
    QAccessible::updateAccessibility(&changed);
}

}  // namespace ui
