// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_binding.h"

#include <QPixmap>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include "bound_widgets.h"
#include "caption_label.h"
#include "colors.h"
#include "label.h"
#include "list_box.h"
#include "option_button.h"
#include "shape.h"
#include "slider.h"
#include "twips.h"

namespace ui {

namespace {

using controls::Property;

// Screen readers announce a control other than a label by its tooltip; a
// label (CaptionLabel) is named by what it shows.
QString accessibleNameOf(const controls::Control& control) {
    // An empty name is returned for a label so that any name set before is cleared, and the screen
    // reader falls back to the text the label shows.
    return dynamic_cast<const controls::Label*>(&control) != nullptr ? QString()
                                                                     : control.toolTip().trimmed();
}

void applyColors(const controls::Control& control, QWidget* widget, QPalette::ColorRole back,
                 QPalette::ColorRole fore) {
    // The widget's own palette is copied first so that every role except the two passed in keeps
    // its current colour.
    QPalette palette = widget->palette();
    palette.setColor(back, resolveColor(control.backColor()));
    palette.setColor(fore, resolveColor(control.foreColor()));
    widget->setPalette(palette);
}

QWidget* bindTextField(controls::TextField& field, QWidget* parent) {
    auto* edit = new FieldEdit(field, parent);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setPlainText(toWidgetText(field.text()));
    edit->setReadOnly(field.isReadOnly());
    // A field outside the tab order can still take the focus by a click.
    if (!field.isTabStop()) {
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    // textChanged fires both for typing and for text set by code; isTyping tells the two apart, so
    // only real typing reaches the logic as userEdited.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&field, edit] {
        if (edit->isTyping()) {
            field.userEdited(toLogicText(edit->toPlainText()));
        } else {
            // Not the student's typing: the field's own text is put back once
            // the change that is under way has finished.
            QMetaObject::invokeMethod(
                edit,
                [&field, edit] {
                    // Without the blocker, this reset would raise textChanged again, reach the
                    // else branch, and queue another reset without end.
                    const QSignalBlocker blocker(edit);
                    edit->setPlainText(toWidgetText(field.text()));
                },
                Qt::QueuedConnection);
        }
    });
    // Every case runs under the blocker, so text the logic sets here never comes back to it as a
    // user edit through textChanged.
    field.setObserver([&field, edit](Property p) {
        const QSignalBlocker blocker(edit);
        switch (p) {
            case Property::Text:
                edit->setPlainText(toWidgetText(field.text()));
                break;
            case Property::ReadOnly:
                edit->setReadOnly(field.isReadOnly());
                break;
            case Property::Focus:
                edit->setFocus(Qt::OtherFocusReason);
                break;
            case Property::Colors:
                applyColors(field, edit, QPalette::Base, QPalette::Text);
                break;
            default:
                applyCommonProperty(field, edit, p);
        }
    });
    // The observer reports only later changes, so the colours the field has at creation are
    // applied once here.
    applyColors(field, edit, QPalette::Base, QPalette::Text);
    return edit;
}

void fillListWidget(const controls::ListBox& box, ChoiceList* widget) {
    {
        // The blocker ends with this inner block: clear and addItems raise no signals, while
        // showSelection runs unblocked unless the caller holds its own blocker, as the observer
        // below does.
        const QSignalBlocker blocker(widget);
        widget->clear();
        widget->addItems(box.list().entries());
    }
    widget->showSelection();
}

QWidget* bindListBox(controls::ListBox& box, QWidget* parent) {
    auto* widget = new ChoiceList(box, parent);
    fillListWidget(box, widget);
    box.setObserver([&box, widget](Property p) {
        const QSignalBlocker blocker(widget);
        switch (p) {
            case Property::Items:
                fillListWidget(box, widget);
                break;
            case Property::Selection:
                widget->showSelection();
                break;
            case Property::Colors:
                applyColors(box, widget, QPalette::Base, QPalette::Text);
                break;
            default:
                applyCommonProperty(box, widget, p);
        }
    });
    applyColors(box, widget, QPalette::Base, QPalette::Text);
    return widget;
}

QWidget* bindLabel(controls::Label& label, QWidget* parent) {
    auto* widget = new CaptionLabel(label.caption(), parent);
    // Without autoFillBackground, a label does not paint its Window role, so the back colour set
    // by applyColors would not show.
    widget->setAutoFillBackground(true);
    widget->setWordWrap(true);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setObserver([&label, widget](Property p) {
        switch (p) {
            case Property::Text:
                widget->showCaption(label.caption());
                break;
            case Property::Colors:
                applyColors(label, widget, QPalette::Window, QPalette::WindowText);
                break;
            default:
                applyCommonProperty(label, widget, p);
        }
    });
    applyColors(label, widget, QPalette::Window, QPalette::WindowText);
    return widget;
}

void showPicture(const controls::PictureField& field, PictureBox* widget) {
    const model::Picture& picture = field.picture();
    // An empty picture passes a null string, and any other picture passes its ref, so the widget
    // never gets a ref from an empty picture.
    widget->showPicture(picture.isEmpty() ? QString() : picture.ref);
}

QWidget* bindPictureField(controls::PictureField& field, QWidget* parent) {
    auto* widget = new PictureBox(field, parent);
    widget->setAutoFillBackground(true);
    widget->setFrameShape(QFrame::StyledPanel);
    showPicture(field, widget);
    field.setObserver([&field, widget](Property p) {
        switch (p) {
            case Property::Picture:
                showPicture(field, widget);
                break;
            case Property::Colors:
                applyColors(field, widget, QPalette::Window, QPalette::WindowText);
                break;
            default:
                applyCommonProperty(field, widget, p);
        }
    });
    applyColors(field, widget, QPalette::Window, QPalette::WindowText);
    return widget;
}

QWidget* bindShape(controls::Shape& shape, QWidget* parent) {
    // A shape has no widget class of its own: it is a plain widget shown only by its filled Window
    // colour.
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    shape.setObserver([&shape, widget](Property p) {
        if (p == Property::Colors) {
            applyColors(shape, widget, QPalette::Window, QPalette::WindowText);
        } else {
            applyCommonProperty(shape, widget, p);
        }
    });
    applyColors(shape, widget, QPalette::Window, QPalette::WindowText);
    return widget;
}

QWidget* bindSlider(controls::Slider& slider, QWidget* parent) {
    auto* widget = new QSlider(Qt::Horizontal, parent);
    // The widget takes its range and steps from the Slider constants, so its values are the
    // logic's own; a value outside the range is clamped by setValue.
    widget->setRange(controls::Slider::kMinimum, controls::Slider::kMaximum);
    widget->setSingleStep(controls::Slider::kSmallStep);
    widget->setPageStep(controls::Slider::kLargeStep);
    widget->setValue(slider.value());
    // valueChanged also fires for setValue, but the observer blocks signals around its setValue,
    // so only the user's moves reach userMoved.
    QObject::connect(widget, &QSlider::valueChanged, widget,
                     [&slider](int value) { slider.userMoved(value); });
    slider.setObserver([&slider, widget](Property p) {
        const QSignalBlocker blocker(widget);
        if (p == Property::Value) {
            widget->setValue(slider.value());
        } else {
            applyCommonProperty(slider, widget, p);
        }
    });
    return widget;
}

// The logic decides which selector of a group is checked, so Qt's own
// exclusivity is off; the background shows the selector's colour.
QWidget* bindOptionButton(controls::OptionButton& option, QWidget* parent) {
    auto* widget = new QRadioButton(parent);
    widget->setAutoExclusive(false);
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
    widget->setChecked(option.isChecked());
    // When this lambda runs, Qt has already toggled the button; with exclusivity off, a checked
    // selector that is clicked would be unchecked. The logic's state is put back under the blocker
    // before userChose, and any change the logic then makes arrives as Value.
    QObject::connect(widget, &QRadioButton::clicked, widget, [&option, widget] {
        const QSignalBlocker blocker(widget);
        widget->setChecked(option.isChecked());
        option.userChose();
    });
    option.setObserver([&option, widget](Property p) {
        const QSignalBlocker blocker(widget);
        switch (p) {
            case Property::Value:
                widget->setChecked(option.isChecked());
                break;
            case Property::Colors:
                applyColors(option, widget, QPalette::Window, QPalette::WindowText);
                break;
            default:
                applyCommonProperty(option, widget, p);
        }
    });
    applyColors(option, widget, QPalette::Window, QPalette::WindowText);
    return widget;
}

}  // namespace

// Properties that are not shared by every control kind fall through to the default branch and are
// ignored here, so each bind function handles its own before it calls this one.
void applyCommonProperty(controls::Control& control, QWidget* widget, controls::Property p) {
    switch (p) {
        case Property::Geometry:
            widget->setGeometry(toPixelRect(control.geometry()));
            break;
        case Property::Visible:
            widget->setVisible(control.isVisible());
            break;
        case Property::Enabled:
            widget->setEnabled(control.isEnabled());
            break;
        case Property::ToolTip:
            widget->setToolTip(control.toolTip());
            // The tooltip text also feeds the accessible name, so both change together whenever
            // the tooltip changes.
            widget->setAccessibleName(accessibleNameOf(control));
            break;
        case Property::Font: {
            // The face name and a fractional point size come from the control's font, so a size
            // such as 8.25 is kept as given rather than rounded.
            QFont font(control.font().face);
            font.setPointSizeF(control.font().size);
            widget->setFont(font);
            break;
        }
        default:
            break;
    }
}

QWidget* createBoundWidget(controls::Control& control, QWidget* parent) {
    QWidget* widget = nullptr;
    // The casts are tried in this order and the first match wins; a control of any other kind
    // returns nullptr before a widget is made or named.
    if (auto* field = dynamic_cast<controls::TextField*>(&control)) {
        widget = bindTextField(*field, parent);
    } else if (auto* box = dynamic_cast<controls::ListBox*>(&control)) {
        widget = bindListBox(*box, parent);
    } else if (auto* label = dynamic_cast<controls::Label*>(&control)) {
        widget = bindLabel(*label, parent);
    } else if (auto* picture = dynamic_cast<controls::PictureField*>(&control)) {
        widget = bindPictureField(*picture, parent);
    } else if (auto* shape = dynamic_cast<controls::Shape*>(&control)) {
        widget = bindShape(*shape, parent);
    } else if (auto* slider = dynamic_cast<controls::Slider*>(&control)) {
        widget = bindSlider(*slider, parent);
    } else if (auto* option = dynamic_cast<controls::OptionButton*>(&control)) {
        widget = bindOptionButton(*option, parent);
    } else {
        return nullptr;
    }
    widget->setObjectName(control.name());
    // The bind functions' observers react only to later changes, so the shared properties are
    // applied once here to give the new widget its place, visibility, state, tooltip and font.
    for (Property p : {Property::Geometry, Property::Visible, Property::Enabled, Property::ToolTip,
                       Property::Font}) {
        applyCommonProperty(control, widget, p);
    }
    return widget;
}

}  // namespace ui
