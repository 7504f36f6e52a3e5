#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as the unprivileged user "nobody" (exit 77: skipped
# when not run by root, or when "nobody" cannot reach the program).
set -euo pipefail
[ "$(id -u)" -eq 0 ] || { echo "skipped: not run by root"; exit 77; }
runuser -u nobody -- test -x "$1" || { echo "skipped: nobody cannot run $1"; exit 77; }
cd /tmp
exec runuser -u nobody -- env HOME=/tmp TMPDIR=/tmp QT_QPA_PLATFORM=offscreen "$@"
