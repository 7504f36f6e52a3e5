#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program under a private Xvfb for the given seconds (default
# an hour) with the classroom configuration, pressing keys now and then (plan
# list, Escape for any question), and logs its resident memory every minute.
# Usage: bench/soak-window.sh [seconds] [build-dir]   (log on standard output)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-3600}"
build="$(cd "${2:-$root/build-bench}" && pwd)"
work="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x1200x24 -dpi 96 -nolisten tcp &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 2
export DISPLAY="$display"
"$build/tools/config/dulem-config" write "$root/content/config/classroom.toml" "$work/KRAG4.DLM" >/dev/null
(cd "$work" && exec "$build/app/dulem") &
lesson=$!
rss() { awk '/VmRSS/ {print $2}' "/proc/$lesson/status"; }
sleep 5
# A click in the plan list gives it the keyboard.
xdotool mousemove 200 110 click 1 2>/dev/null || true
echo "t=0s rss_kib=$(rss)"
for ((t = 60; t <= seconds; t += 60)); do
  for _ in 1 2 3; do
    sleep 20
    xdotool key Escape Down Down Up 2>/dev/null || true
  done
  kill -0 "$lesson" 2>/dev/null || { echo "t=${t}s the program ended"; exit 1; }
  echo "t=${t}s rss_kib=$(rss)"
done
kill "$lesson"
