// SPDX-License-Identifier: GPL-3.0-or-later
#include "cwiat.h"

#include "appearance_table.h"
#include "capture_apply.h"
#include "numbers.h"

namespace appearance {

// Form_Load must call Opredeli_cwqt before setting the sliders, because the sliders read the
// per-component entries that Opredeli_cwqt writes. The size list keeps the last entry whose text
// equals the stored size; with no match nothing is selected.
void Cwiat::Form_Load() {
    model::List& table = settings();
    const QString face = table.entry(kFontFaceEntry);
    setFontName(face);
    // Until a face is chosen the preview shows what the system makes of the
    // stored face, and that is the face a save then stores.
    Text_Cv_0.setFontName(m_platform.shownFontFace(face));
    FillFontList();
    Text_Cv_0.setFontSize(fontSizeAt(table));
    const QString size = table.entry(kFontSizeEntry);
    for (int i = 0; i < List_font_1.count(); ++i) {
        if (List_font_1.list().entry(i) == size) {
            List_font_1.setSelectedIndex(i);
        }
    }
    Opredeli_cwqt();
    for (int k = 0; k < 3; ++k) {
        Slider1[k].setValue(model::wholeNumber16(table.entry(componentEntry(kFormBackTarget, k))));
    }
}

void Cwiat::FillFontList() {
    m_fontFaces.assign(m_platform.screenFonts());
    for (int i = 0; i < List_font_0.count(); ++i) {
        // The entry matched is the face set on the form by Form_Load, not the one shown in the
        // preview.
        if (List_font_0.list().entry(i) == font().face) {
            List_font_0.setSelectedIndex(i);
        }
    }
}

// Red is the low byte, green the next and blue the third. For example, 0x00336699 gives 153, 102
// and 51.
void Cwiat::cwetowe_RGB(controls::Color colour) {
    RedValue = colour & 0xFF;
    GreenValue = (colour >> 8) & 0xFF;
    BlueValue = (colour >> 16) & 0xFF;
}

// The component entries are always rebuilt from each target's stored colour. For example, a colour
// of 255 gives the texts "255", "0" and "0".
void Cwiat::Opredeli_cwqt() {
    model::List& table = settings();
    picColor.setBackColor(colourAt(table, colourEntry(kFormBackTarget)));
    for (int t = 0; t < kTargetCount; ++t) {
        paintTarget(t, colourAt(table, colourEntry(t)));
    }
    for (int t = 0; t < kTargetCount; ++t) {
        cwetowe_RGB(colourAt(table, colourEntry(t)));
        table.setEntry(componentEntry(t, 0), QString::number(RedValue));
        table.setEntry(componentEntry(t, 1), QString::number(GreenValue));
        table.setEntry(componentEntry(t, 2), QString::number(BlueValue));
    }
}

void Cwiat::Option1_Click(int Index) {
    TargetIndex = static_cast<quint8>(Index);
    for (int k = 0; k < 3; ++k) {
        // The sliders take the stored components of the chosen target, so CurrentColour is then
        // composed from that target and not from the previous one.
        Slider1[k].setValue(model::wholeNumber16(settings().entry(componentEntry(Index, k))));
    }
    composeCurrentColour();
    Otdelni_Update();
}

// Index is the component, from 0 to 2. Both the component and the composed colour are written, so
// the two entries of the target agree.
void Cwiat::Slider1_Change(int Index) {
    model::List& table = settings();
    table.setEntry(componentEntry(TargetIndex, Index), QString::number(Slider1[Index].value()));
    composeCurrentColour();
    table.setEntry(colourEntry(TargetIndex), colourText(CurrentColour));
    Otdelni_Update();
}

void Cwiat::Otdelni_Update() {
    for (int k = 0; k < 3; ++k) {
        Label_ST[k].setCaption(QString::number(Slider1[k].value()));
    }
    if (TargetIndex == kFormBackTarget) {
        setBackColor(CurrentColour);
    }
    paintTarget(TargetIndex, CurrentColour);
    picColor.setBackColor(CurrentColour);
    // A non-negative value gets a leading space in place of a minus sign. For example, 255 reads "
    // 255 /HFF", and -1 is shown in hex as FFFFFFFF.
    const QString decimal = CurrentColour < 0
                                ? QString::number(CurrentColour)
                                : QStringLiteral(" ") + QString::number(CurrentColour);
    Label_Cv[3].setCaption(QStringLiteral("Цвят в 10/16-тичен код =") + decimal +
                           QStringLiteral(" /H") +
                           QString::number(static_cast<quint32>(CurrentColour), 16).toUpper());
}

void Cwiat::List_font_Click(int Index) {
    // Index 0 is the face list; any other index is the size list.
    if (Index == 0) {
        Text_Cv_0.setFontName(List_font_0.text());
        settings().setEntry(kFontFaceEntry, List_font_0.text());
        return;
    }
    Text_Cv_0.setFontSize(model::leadingNumber(List_font_1.text()));
    // The stored size comes from the preview font rounded by model::roundHalfEven, not from the
    // list's text.
    settings().setEntry(kFontSizeEntry,
                        QString::number(model::roundHalfEven(Text_Cv_0.font().size)));
}

void Cwiat::mnu_zapis_Click() {
    model::List& table = settings();
    const Screens screens = screensOf(m_lessonScreen);
    applyColours(table, screens);
    // The face must be stored before applyFont so that the font applied is the one in the preview.
    table.setEntry(kFontFaceEntry, Text_Cv_0.font().face);
    applyFont(table, screens);
    closeEditor();
}

// Nothing is applied and nothing in the table is undone.
void Cwiat::mnu_Otkaz_Click() {
    closeEditor();
}

void Cwiat::composeCurrentColour() {
    CurrentColour = controls::rgbColor(Slider1[0].value(), Slider1[1].value(), Slider1[2].value());
}

// The preview and the target's selector show the target's colour.
void Cwiat::paintTarget(int target, controls::Color colour) {
    switch (target) {
        case kFieldBackTarget:
            Text_Cv_0.setBackColor(colour);
            break;
        case kTextColourTarget:
            Text_Cv_0.setForeColor(colour);
            break;
        // Other targets colour only their selector.
        default:
            break;
    }
    Option1[target].setBackColor(colour);
}

void Cwiat::closeEditor() {
    hide();
    // onClosed may be unset; the editor is hidden either way.
    if (onClosed) {
        onClosed();
    }
}

}  // namespace appearance
