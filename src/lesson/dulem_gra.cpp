// SPDX-License-Identifier: GPL-3.0-or-later
#include "dulem_gra.h"

namespace lesson {

Dulem_Gra::Dulem_Gra(model::Tables& tables, controls::WindowHost* host)
    : Window(QStringLiteral("Dulem_Gra"), QStringLiteral("Пълен размер на графиката"), host),
      Grafika_G_0(QStringLiteral("Grafika_G_0")),
      m_tables(tables) {
    addControl(Grafika_G_0);
    attachToHost();
}

// The picture field shows the display picture Grafika_G(0) at its own size, placed at 20, 20. The
// window keeps its left and top and takes the given outer size, which Picture_Ur_Click sets to the
// picture's size plus 100 each way.
void Dulem_Gra::showDisplayPicture(double windowWidth, double windowHeight) {
    const model::Picture& display = m_tables.ofDulem_Gra.Grafika_G(0);
    Grafika_G_0.move(kDisplayLeft, kDisplayTop, display.widthTwips, display.heightTwips);
    Grafika_G_0.setPicture(display);
    move(left(), top(), windowWidth, windowHeight);
    show();
    raise();
}

}  // namespace lesson
