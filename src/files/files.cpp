// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration reader and the two writers live here.
