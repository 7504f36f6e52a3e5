// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"
#include "window.h"

#include <QtGlobal>

#include <array>
#include <map>
#include <vector>

namespace layout {

// The members of each control array that the layout places, by group number.
using ControlArrays = std::map<int, std::vector<controls::Control*>>;

// A row of the layout named by its control: member `index` of the array of
// group `group`.
struct Row {
    int group;
    int index;
};

// A place on the client area, at the single precision of the fractions.
struct Place {
    float left;
    float top;
    float width;
    float height;

    bool operator==(const Place&) const = default;
};

// Keeps the controls of both main screens in proportion to the lesson
// screen's client area: measured once against it, placed again at the same
// fractions whenever it changes size.
class ProportionalLayout {
  public:
    static constexpr int kRows = 71;
    static constexpr int kGroups = 15;

    // Group numbers of the control arrays laid out.
    static constexpr int kTextU = 1;
    static constexpr int kLabelU = 2;
    static constexpr int kPictureUr = 3;
    static constexpr int kListUr = 4;
    static constexpr int kShapeLenta = 5;
    static constexpr int kTextUn = 11;
    static constexpr int kChasownikLabel = 12;
    static constexpr int kPictureUn = 13;
    static constexpr int kListUn = 14;

    // Takes every fraction from the controls' current places on `frame`'s
    // client area and remembers the controls for placing them later.
    void MeasureLayout(const controls::Window& frame, const ControlArrays& arrays);
    // Places every measured control at its fractions of `frame`'s client
    // area; does nothing before the layout has been measured.
    void place(const controls::Window& frame) const;

    // Where `row`'s control stands at its fractions of `frame`'s client area
    // now: what place() gives it, for whoever draws over that place.
    Place placeOf(Row row, const controls::Window& frame) const;

    bool isMeasured() const { return !m_rows.empty(); }
    // The row of the first member of a group (its array index 0).
    int firstRowOf(int group) const;

    // Columns: left / width, top / height, width / width, height / height.
    std::array<std::array<float, 4>, kRows> LayoutRatios{};
    std::array<quint8, kGroups> LayoutGroupEnd{};

  private:
    Place placeOfRow(size_t k, const controls::Window& frame) const;

    std::vector<controls::Control*> m_rows;
};

}  // namespace layout
