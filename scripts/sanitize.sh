#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the whole suite with the address and undefined-behaviour
# sanitizers in build-asan and runs it with leak checking on. Leaks inside
# the system libraries below Qt are suppressed (tests/sanitizers/lsan.supp);
# every other leak, overflow or undefined operation fails the test.
# Usage: scripts/sanitize.sh [ctest options...]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLESSON_SANITIZE=ON \
  -DLESSON_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The whole-program runs (label e2e) drive the real window with fixed waits
# that the sanitizers' slowdown overruns; they run in the normal pass. The
# X11 run of the desktop table is left out too: the X keymap library reads a
# string with strndup past its end under the strict string checks, inside
# the system's libraries; the same table runs here on the offscreen platform.
scripts/with-display.sh ctest --test-dir build-asan --output-on-failure -j2 --timeout 900 -LE e2e \
  -E '^desktop_acts_ui_test_on_x11$' "$@"
