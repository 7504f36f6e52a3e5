// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

namespace controls {

// A filled rectangle; its fill is the back colour.
class Shape : public Control {
  public:
    Shape(QString name, Color fill) : Control(std::move(name)) { setBackColor(fill); }
};

}  // namespace controls
