// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection_record.h"

#include "numbers.h"

namespace model {

namespace {

// These are indices into the record List_Ur(1); entries 0 and 3 have no accessor here.
constexpr int kTermPositionEntry = 1;
constexpr int kCurrentTaskEntry = 2;
constexpr int kFocusFontSizeEntry = 4;
constexpr int kFocusFontPositionEntry = 5;

}  // namespace

int SelectionRecord::termPosition() const {
    // An index past the record's end reads as empty and so as 0; a fraction is rounded half to
    // even.
    return wholeNumber16(m_record.entry(kTermPositionEntry));
}

void SelectionRecord::setTermPosition(int position) {
    m_record.setEntry(kTermPositionEntry, QString::number(position));
}

double SelectionRecord::currentTask() const {
    // Unlike termPosition, the number is returned unrounded.
    return leadingNumber(m_record.entry(kCurrentTaskEntry));
}

void SelectionRecord::setCurrentTask(int n) {
    m_record.setEntry(kCurrentTaskEntry, QString::number(n));
}

void SelectionRecord::restartTaskAt(int position) {
    // This writes the same entry as setCurrentTask; only the value the caller passes differs.
    m_record.setEntry(kCurrentTaskEntry, QString::number(position));
}

double SelectionRecord::focusFontSize() const {
    return leadingNumber(m_record.entry(kFocusFontSizeEntry));
}

int SelectionRecord::focusFontPosition() const {
    return wholeNumber16(m_record.entry(kFocusFontPositionEntry));
}

void SelectionRecord::setFocusFont(const QString& size, int position) {
    // The size text is stored as given. Writing entry 4 before entry 5 lets a short record grow in
    // index order, and any gap is padded with empty entries.
    m_record.setEntry(kFocusFontSizeEntry, size);
    m_record.setEntry(kFocusFontPositionEntry, QString::number(position));
}

}  // namespace model
