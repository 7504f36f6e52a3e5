// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem.h"

#include "selection_record.h"

namespace lesson {

namespace {

const QString kDictionaryClosed = QStringLiteral("Достъпът до речника е забранен!");
const QString kMaterialClosed = QStringLiteral("Достъпът до учебния материал е забранен!");

}  // namespace

// Each rule reads one switch and only closes its item, except the save entry
// of rule 12, which is shown again when its switch is on.
void Dulem::ApplyAccessRules() {
    tasks::Dulem_n& n = *m_dulemN;
    const auto off = [this](int k) { return GetSwitch(k) < 1; };

    if (off(model::kTaskListSwitch)) {
        n.List_Un_1.setEnabled(false);
    }
    if (off(model::kTaskClockSwitch)) {
        n.Chasownik_Label_0.setVisible(false);
    }
    FillTermList();
    if (off(model::kDictionarySwitch)) {
        n.List_Un_0.setEnabled(false);
        n.Text_Un[tasks::Dulem_n::kDefinitionField].setText(kDictionaryClosed);
    } else {
        // A position beyond the list selects nothing.
        n.List_Un_0.setSelectedIndex(model::SelectionRecord(m_tables).termPosition());
    }
    if (off(model::kColourFontSwitch)) {
        mnu_Cwqt.setEnabled(false);
    }
    if (off(model::kLevelListSwitch)) {
        n.levelListEnabled = false;
    }
    if (off(model::kTypeListSwitch)) {
        n.typeListEnabled = false;
    }
    if (off(model::kAdditionalMaterialSwitch)) {
        Sydyrv_pla[1].setEnabled(false);
    }
    if (off(model::kPlanSwitch)) {
        List_Ur_0.setEnabled(false);
        Text_U[1].setText(kMaterialClosed);
    }
    if (off(model::kSaveAnswerOnlySwitch)) {
        n.mnu_ZapReshen[2].setEnabled(false);
    }
    if (off(model::kPointBarSwitch)) {
        Shape_Lenta[0].setVisible(false);
        Shape_Lenta[1].setVisible(false);
    }
    // The tasks screen's load closed this entry before the configuration was
    // read, with every switch off; shown by its switch, it must also open,
    // unless the drive rule has closed saving altogether.
    n.mnu_ZapReshen[1].setVisible(!off(model::kSaveConditionSwitch));
    if (!off(model::kSaveConditionSwitch) && n.zap_resheshenie.isEnabled()) {
        n.mnu_ZapReshen[1].setEnabled(true);
    }
    for (int i = 3; i <= 7; ++i) {
        if (off(model::kFirstInformationSwitch + i - 3)) {
            Sydyrv_pla[i].setEnabled(false);
            Sydyrv_pla[i + 2].setEnabled(false);
        }
    }
    for (int i = 1; i <= 9; ++i) {
        if (m_tables.ofDulem_Dis.Dopyln_M(i).isEmpty()) {
            Sydyrv_pla[i].setEnabled(false);
        }
    }
    if (off(model::kFocusSwitch)) {
        mnu_Fokus.setEnabled(false);
        n.mnu_Pylen_Ekran.setEnabled(false);
    }
}

// The term list is sorted, so every name takes its alphabetical place.
void Dulem::FillTermList() {
    const model::List& names = m_tables.ofDulem_Glos.glos_All(0);
    model::List& terms = m_tables.ofDulem_n.List_Un(0);
    for (int i = 1; i < names.count(); ++i) {
        terms.append(names.entry(i));
    }
}

}  // namespace lesson
