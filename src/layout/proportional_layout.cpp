// SPDX-License-Identifier: GPL-3.0-or-later
#include "proportional_layout.h"

namespace layout {

namespace {

// One step of the walk: a group number and the highest member index laid out, inclusive, so an end
// of 1 means members 0 and 1.
struct GroupEnd {
    int group;
    quint8 end;
};

// The groups in the order both walks take them, with the last index laid out.
constexpr std::array<GroupEnd, 9> kWalk{{{ProportionalLayout::kTextU, 1},
                                         {ProportionalLayout::kTextUn, 4},
                                         {ProportionalLayout::kLabelU, 3},
                                         {ProportionalLayout::kChasownikLabel, 0},
                                         {ProportionalLayout::kPictureUr, 0},
                                         {ProportionalLayout::kPictureUn, 0},
                                         {ProportionalLayout::kListUr, 0},
                                         {ProportionalLayout::kListUn, 1},
                                         {ProportionalLayout::kShapeLenta, 3}}};

// A client area of no size gives no fraction rather than a division by zero.
float fraction(double part, double whole) {
    return whole > 0 ? static_cast<float>(part / whole) : 0.0F;
}

// Null when the group is absent or has too few members. Such a row still takes its place in m_rows
// and LayoutRatios, so the rows after it keep their numbers.
controls::Control* member(const ControlArrays& arrays, int group, int index) {
    const auto found = arrays.find(group);
    if (found == arrays.end() || index >= static_cast<int>(found->second.size())) {
        return nullptr;
    }
    return found->second[static_cast<size_t>(index)];
}

}  // namespace

// The group ends are written first because firstRowOf reads them. The walk then gives
// 2+5+4+1+1+1+1+2+4 = 21 rows, numbered in walk order.
void ProportionalLayout::MeasureLayout(const controls::Window& frame, const ControlArrays& arrays) {
    for (const GroupEnd& g : kWalk) {
        LayoutGroupEnd[static_cast<size_t>(g.group)] = g.end;
    }
    // Cleared so that a second measure numbers its rows from 0 again instead of appending past the
    // earlier ones.
    m_rows.clear();
    for (const GroupEnd& g : kWalk) {
        for (int i = 0; i <= LayoutGroupEnd[static_cast<size_t>(g.group)]; ++i) {
            controls::Control* control = member(arrays, g.group, i);
            // The row number is the count of rows pushed so far, which keeps LayoutRatios aligned
            // with m_rows. A missing control leaves the fractions the row already held.
            std::array<float, 4>& ratios = LayoutRatios[m_rows.size()];
            if (control) {
                const double w = frame.scaleWidth();
                const double h = frame.scaleHeight();
                ratios = {fraction(control->left(), w), fraction(control->top(), h),
                          fraction(control->width(), w), fraction(control->height(), h)};
            }
            m_rows.push_back(control);
        }
    }
}

void ProportionalLayout::place(const controls::Window& frame) const {
    for (size_t k = 0; k < m_rows.size(); ++k) {
        // Rows with no control are skipped here, although placeOf still returns their fractions.
        if (!m_rows[k]) {
            continue;
        }
        const Place p = placeOfRow(k, frame);
        m_rows[k]->move(p.left, p.top, p.width, p.height);
    }
}

Place ProportionalLayout::placeOf(Row row, const controls::Window& frame) const {
    // For example, group kLabelU at index 2 starts at row 2+5 = 7, so k is 9. A group outside the
    // walk starts at row 21, past every measured row.
    const int k = firstRowOf(row.group) + row.index;
    if (row.index < 0 || k >= kRows) {
        return {};
    }
    return placeOfRow(static_cast<size_t>(k), frame);
}

// Products are taken at single precision, as the fractions are kept.
Place ProportionalLayout::placeOfRow(size_t k, const controls::Window& frame) const {
    // For example, a client width of 800 and a left fraction of 0.25 give a left of 200.
    const auto w = static_cast<float>(frame.scaleWidth());
    const auto h = static_cast<float>(frame.scaleHeight());
    const std::array<float, 4>& r = LayoutRatios[k];
    return {w * r[0], h * r[1], w * r[2], h * r[3]};
}

int ProportionalLayout::firstRowOf(int group) const {
    int row = 0;
    for (const GroupEnd& g : kWalk) {
        if (g.group == group) {
            return row;
        }
        // Each group walked before the one asked for adds its end plus one rows.
        row += LayoutGroupEnd[static_cast<size_t>(g.group)] + 1;
    }
    return row;
}

}  // namespace layout
