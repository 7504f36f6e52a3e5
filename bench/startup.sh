#!/usr/bin/env bash
# Start-up to the first shown window and peak memory of the lesson against
# an empty Qt window with the same menu bar, measured in one run.
# Usage: bench/startup.sh [build-dir]   (needs hyperfine, /usr/bin/time, Xvfb)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if [ -x "$build/tools/dulem-config" ]; then
  "$build/tools/dulem-config" write "$root/content/config/classroom.toml" "$work/KRAG4.DLM" >/dev/null
fi
cd "$work"
lesson="$build/bench/bench_startup_harness"
floor="$build/bench/bench_empty_window"

hyperfine --warmup 3 --runs 20 --export-json times.json -N "$floor" "$lesson" >/dev/null
peak() { /usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -1; }
python3 - "$(peak "$floor")" "$(peak "$lesson")" <<'PY'
import json, sys
runs = json.load(open("times.json"))["results"]
floor, lesson = runs[0]["mean"], runs[1]["mean"]
fk, lk = int(sys.argv[1]), int(sys.argv[2])
print("| measure | empty window | lesson | ratio / difference |")
print("|---|---|---|---|")
print(f"| start-up to first expose | {floor*1000:.1f} ms | {lesson*1000:.1f} ms | {lesson/floor:.2f}x |")
print(f"| peak memory (RSS) | {fk/1024:.1f} MiB | {lk/1024:.1f} MiB | +{(lk-fk)/1024:.1f} MiB |")
PY
