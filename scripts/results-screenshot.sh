#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The class report of the fixture class, opened in headless Chromium, into
# docs/screenshots/results-report.png at 1280x800 and results-report-1920.png at
# 1920 px (a cell that does not compile shown open).
# Needs Debian's chromium. Usage: scripts/results-screenshot.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build}")"
cmake --build "$build" --target dulem-results
# A program of the build tree finds the sandbox's runner through this.
export DULEM_RUNNER="$build/src/check/dulem-runner"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/results/dulem-results" --name 9б --out "$work" tests/results/fixture_class
# The first cell that does not compile is opened, as a teacher's click would.
python3 - "$work/9б.html" <<'PY'
import sys
page = open(sys.argv[1], encoding="utf-8").read()
at = page.index("<td class=\"cerr\"")
open(sys.argv[1], "w", encoding="utf-8").write(page[:at] + page[at:].replace("<details>", "<details open>", 1))
PY
for size in 1280,800 1920,1080; do
  name=results-report.png
  [ "$size" = 1280,800 ] || name="results-report-${size%%,*}.png"
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$size" \
    --screenshot="$PWD/docs/screenshots/$name" "file://$work/9б.html" 2>/dev/null
  echo "docs/screenshots/$name"
done
