// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace platform {

void loadFontConfiguration() {
    // Loaded once per process: the toolkit's own call then finds it loaded.
    FcInit();
}

}  // namespace platform
