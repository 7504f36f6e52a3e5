// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture_field.h"
#include "tables.h"
#include "window.h"

namespace lesson {

// The full-size picture window: shows the display picture `Grafika_G(0)`
// at its own size. Created when opened and destroyed when closed.
class Dulem_Gra : public controls::Window {
  public:
    static constexpr double kDisplayLeft = 20;
    static constexpr double kDisplayTop = 20;

    Dulem_Gra(model::Tables& tables, controls::WindowHost* host);

    // Shows the display picture in a window of this outer size (twips).
    void showDisplayPicture(double windowWidth, double windowHeight);

    controls::PictureField Grafika_G_0;

  private:
    model::Tables& m_tables;
};

}  // namespace lesson
