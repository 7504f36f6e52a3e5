// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Loads the system's font configuration (its files and the font caches),
// which the toolkit loads at its first font unless it is loaded already.
// It is the longest single step of a start; any thread may take it.
void loadFontConfiguration();

}  // namespace platform
