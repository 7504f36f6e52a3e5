#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the hicolor PNG icons (committed under packaging/icons/) from
# packaging/dulem.svg; run it after changing the SVG. Needs rsvg-convert
# (Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  folder="icons/hicolor/${size}x${size}/apps"
  mkdir -p "$folder"
  rsvg-convert --width "$size" --height "$size" dulem.svg --output "$folder/dulem.png"
done
