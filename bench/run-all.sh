#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the whole benchmark suite on a Release build and writes the figures,
# each against its floor measured in the same run, to docs/performance.md.
# Usage: bench/run-all.sh [build-dir]   (default: build-bench)
# Needs hyperfine, /usr/bin/time and Xvfb (scripts/setup.sh installs them);
# installs Debian's chromium for the browser comparison when it is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${1:-build-bench}"

# One display for every windowed measure.
if [ -z "${LESSON_BENCH_DISPLAY:-}" ]; then
  if ! command -v chromium >/dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq \
      --no-install-recommends chromium
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLESSON_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j"$(nproc)" --target dulem dulem-config bench_startup_harness \
    bench_empty_window bench_bare_widgets bench_lesson bench_tasks bench_floor_operations \
    bench_lesson_timer_drift bench_task_timer_drift bench_qtimer_drift bench_check_harness
  LESSON_BENCH_DISPLAY=1 exec scripts/with-display.sh "$0" "$@"
fi

build="$(cd "$build" && pwd)"
bin="$build/bench"
# Programs of the build tree find the sandbox's runner through this.
export DULEM_RUNNER="$build/src/check/dulem-runner"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/config/dulem-config" write content/config/classroom.toml "$work/KRAG4.DLM" >/dev/null
# Raw results stay in the build directory: bench/report.py can rewrite the
# page from them.
results="$build/bench-results"
rm -rf "$results"
# The in-process harnesses set their own point and task times, which a
# configuration file would override: they run where there is none.
bare="$work/no-configuration"
mkdir -p "$results" "$bare"

echo "start-up" >&2
(cd "$work" && python3 "$root/bench/first_map.py" --until-exit 60 "$bin/bench_bare_widgets" \
  "$bin/bench_empty_window" "$bin/bench_startup_harness") >"$results/startup"

# The program as a class starts it, timed from outside to its first mapped window.
(cd "$work" && python3 "$root/bench/first_map.py" 40 "$bin/bench_bare_widgets" \
  "$build/app/dulem") >"$results/first_map"

# What each step of the start took, so that a slower start shows its step.
for _ in $(seq 15); do (cd "$work" && "$bin/bench_startup_harness" --steps); done \
  >"$results/start_steps"

echo "peak memory" >&2
peak() { (cd "$work" && /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -1); }
for name in bench_bare_widgets bench_empty_window bench_startup_harness; do
  for _ in 1 2 3 4 5; do peak "$bin/$name"; done >"$results/peak_$name"
done

echo "operations" >&2
for name in bench_lesson bench_tasks bench_floor_operations; do
  (cd "$bare" && QT_QPA_PLATFORM=offscreen "$bin/$name" --benchmark_min_time=1 \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$results/$name.json")
done

echo "timer drift (a minute)" >&2
(cd "$bare" && "$bin/bench_lesson_timer_drift" 10 --busy >"$results/drift_lesson")
(cd "$bare" && "$bin/bench_qtimer_drift" 10 --busy >"$results/drift_floor_10")
(cd "$bare" && "$bin/bench_task_timer_drift" --busy >"$results/drift_tasks")
(cd "$bare" && "$bin/bench_qtimer_drift" 20 --busy >"$results/drift_floor_20")

echo "„Провери“" >&2
(cd "$bare" && QT_QPA_PLATFORM=offscreen "$bin/bench_check_harness" >"$results/check")

echo "headless chromium" >&2
python3 bench/lesson_page.py content "$work/lesson.html"
chromium_cmd="chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
--disable-background-networking --disable-component-update --disable-sync \
--user-data-dir=$work/chromium --window-size=792,566 --screenshot=$work/lesson.png \
file://$work/lesson.html"
hyperfine --warmup 2 --runs 10 -N --export-json "$results/chromium.json" "$chromium_cmd" \
  >/dev/null 2>&1
for _ in 1 2 3; do peak $chromium_cmd; done >"$results/peak_chromium"

python3 bench/report.py "$results" "bench/run-all.sh $*" >docs/performance.md
echo "wrote docs/performance.md" >&2
