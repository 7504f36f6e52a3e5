// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

#include "numbers.h"

namespace lesson {

namespace {

constexpr double kFullSizeMargin = 50;
// Stores of `Grafika_W`: none, the sponsor's, the information picture.
constexpr int kNoPicture = 1;
constexpr int kSponsorPicture = 2;
constexpr int kInformationPicture = 3;
constexpr int kSponsorPage = 1;

}  // namespace

void Dulem::Sydyrv_pla_Click(int Index) {
    Text_U[1].setText(QString());
    Text_U[1].setText(m_tables.ofDulem_Dis.Dopyln_M(Index).value());
    const model::PictureFamily& further = m_tables.ofDulem_Gra.Grafika_W;
    if (further(kInformationPicture).ref != further(kNoPicture).ref) {
        Picture_Ur_0.setPicture(further(kInformationPicture));
        PictureIndex = kInformationPicture;
        PictureShown = PictureStore::Further;
    }
}

void Dulem::awtori_Click(int Index) {
    Text_U[1].setText(m_tables.ofDulem_Dis.Reklama_Par(Index).value());
    if (Index == kSponsorPage) {
        Picture_Ur_0.setPicture(m_tables.ofDulem_Gra.Grafika_W(kSponsorPicture));
        PictureIndex = kSponsorPicture;
        PictureShown = PictureStore::Further;
    }
}

// The store the picture field's picture came from, or null when there is
// nothing to enlarge.
const model::Picture* Dulem::shownPictureSource() const {
    const model::Tables::DulemGraGroup& store = m_tables.ofDulem_Gra;
    const model::PictureFamily* family = PictureShown == PictureStore::Lesson    ? &store.Grafika_G
                                         : PictureShown == PictureStore::Further ? &store.Grafika_W
                                                                                 : nullptr;
    if (PictureIndex < 1 || !family || PictureIndex >= family->size()) {
        return nullptr;
    }
    return &(*family)(static_cast<int>(PictureIndex));
}

// Opens the picture at its own size, unless the field already shows it whole.
void Dulem::Picture_Ur_Click() {
    const model::Picture* source = shownPictureSource();
    if (!source) {
        return;
    }
    const double w = model::toInt16(source->widthTwips);
    const double h = model::toInt16(source->heightTwips);
    if (Picture_Ur_0.width() > w && Picture_Ur_0.height() > h) {
        return;
    }
    openFullSizePicture({source->ref, w, h}, w + 2 * kFullSizeMargin, h + 2 * kFullSizeMargin);
}

}  // namespace lesson
