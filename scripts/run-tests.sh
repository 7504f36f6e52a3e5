#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (widget and
# whole-program tests under a private X server).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/with-display.sh ctest --test-dir build --output-on-failure -j2 --timeout 600
