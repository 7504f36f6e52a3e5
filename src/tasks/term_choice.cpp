// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_n.h"

#include "selection_record.h"

#include <limits>

namespace tasks {

// A chosen name is found again by its exact text; the last match wins, and
// without one the definition and the term stay as they were.
void Dulem_n::chooseTerm() {
    model::SelectionRecord(m_tables).setTermPosition(List_Un_0.selectedIndex());
    const QString name = List_Un_0.text();
    const model::List& names = m_tables.ofDulem_Glos.glos_All(0);
    const model::TextFamily& definitions = m_tables.ofDulem_Glos.Glos;
    for (int i = 0; i < names.count() && i <= std::numeric_limits<quint8>::max(); ++i) {
        if (names.entry(i) == name) {
            Text_Un[kDefinitionField].setText(definitions.has(i) ? definitions(i).value()
                                                                 : QString());
            CurrentTerm = static_cast<quint8>(i);
        }
    }
    PictureSource = PictureList::Terms;
    ShowPicture(CurrentTerm);
}

void Dulem_n::ShowPicture(int p) {
    Picture_Un_0.setPicture(numberedPicture(pictureNumber(PictureSource, p)));
}

// The picture is opened at its own size unless the box already shows it whole.
void Dulem_n::Picture_Un_Click() {
    if (Picture_Un_0.picture().isEmpty()) {
        return;
    }
    const int p = PictureSource == PictureList::Terms ? CurrentTerm : selectedTaskNumber();
    EnlargePictureNumber = pictureNumber(PictureSource, p);
    const model::Picture picture = numberedPicture(EnlargePictureNumber);
    if (Picture_Un_0.width() > picture.widthTwips && Picture_Un_0.height() > picture.heightTwips) {
        return;
    }
    if (openFullSizePicture) {
        openFullSizePicture(picture, picture.widthTwips + 100, picture.heightTwips + 150);
    }
}

}  // namespace tasks
