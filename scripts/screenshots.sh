#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes screenshots of every window of the real program into docs/screenshots/
# (a private X server with the openbox window manager, so that frames show; no
# display needed). Builds first when needed.
# Usage: scripts/screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
[ -x "$build/app/dulem" ] || scripts/setup.sh
cmake --build "$build" --target dulem dulem-config
# A program of the build tree finds the sandbox's runner through this.
export DULEM_RUNNER="$build/src/check/dulem-runner"
exec python3 tests/e2e/take_screenshots.py --dulem "$build/app/dulem" \
  --tool "$build/tools/config/dulem-config" --source . --work "$build/screenshot-runs" \
  --out docs/screenshots
