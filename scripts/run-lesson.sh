#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs only what the lesson needs (when missing), builds the lesson and
# its tool without tests or benchmarks in build-lesson/, writes the classroom
# configuration into demo/ and starts the lesson there on this display.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Няма графичен екран (DISPLAY, WAYLAND_DISPLAY): урокът не може да се покаже. / No display: the lesson cannot be shown." >&2
  exit 1
fi
scripts/setup.sh --lesson
mkdir -p demo
build-lesson/tools/config/dulem-config write content/config/classroom.toml demo/KRAG4.DLM
# „Провери“ runs the class's programs through the sandbox's runner, which a
# program of the build tree is told the place of.
export DULEM_RUNNER="$PWD/build-lesson/src/check/dulem-runner"
cd demo
exec ../build-lesson/app/dulem
