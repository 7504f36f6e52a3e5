#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Turns the raw results of bench/run-all.sh into docs/performance.md.
Usage: report.py <results-dir> <command>   (markdown on standard output)"""
import datetime
import json
import pathlib
import platform
import statistics
import subprocess
import sys

results = pathlib.Path(sys.argv[1])
command = sys.argv[2].strip()
MIB = 1024.0


def hyperfine(name):
    return json.loads((results / f"{name}.json").read_text())["results"]


def peak_mib(name):
    return statistics.median(int(v) for v in (results / f"peak_{name}").read_text().split()) / MIB


def gbench(name):
    """Median real time in microseconds of each benchmark of one executable."""
    out = {}
    for b in json.loads((results / f"{name}.json").read_text())["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
            out[b["run_name"]] = b["real_time"] * scale
    return out


def fields(name):
    """The key=value figures a harness printed."""
    fields = dict(kv.split("=") for kv in (results / name).read_text().split())
    return {k: float(v) if "." in v else int(v) for k, v in fields.items()}


def cpu_model():
    for line in pathlib.Path("/proc/cpuinfo").read_text().splitlines():
        if line.startswith("model name"):
            return line.split(":", 1)[1].strip()
    return platform.processor()


def qt_version():
    try:
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"],
                             capture_output=True, text=True, check=True).stdout
        return out.split("+")[0]
    except (OSError, subprocess.CalledProcessError):
        return "?"


rows = []
verdicts = []


def row(measure, value, floor, relation, goal="", met=None):
    rows.append(f"| {measure} | {value} | {floor} | {relation} | {goal} | "
                f"{'' if met is None else ('met' if met else '**missed**')} |")
    if met is not None:
        verdicts.append((measure, met))


def taking_turns(name):
    """Median and standard deviation by program of a run of bench/first_map.py."""
    return {line.split()[0]: (float(line.split()[1]), float(line.split()[3]))
            for line in (results / name).read_text().splitlines()}


# Medians: a start that another process on the machine delayed moves a mean.
start = taking_turns("startup")
(bare, _), (empty, _), (lesson, spread) = (
    start[n] for n in ("bench_bare_widgets", "bench_empty_window", "bench_startup_harness"))
row("start-up to first shown window vs bare widgets, median", f"{lesson:.1f} ms ± {spread:.1f}",
    f"{bare:.1f} ms", f"{lesson / bare:.2f}x", "≤ 1.05x", lesson / bare <= 1.05)
row("start-up to first shown window vs empty window", f"{lesson:.1f} ms", f"{empty:.1f} ms",
    f"{lesson / empty:.2f}x")
# The program itself, seen from outside: from its start to its first mapped window.
mapped = taking_turns("first_map")
(outside, _), (outside_floor, _) = mapped["dulem"], mapped["bench_bare_widgets"]
row("the program (black box): start to first mapped window vs bare widgets, median",
    f"{outside:.1f} ms", f"{outside_floor:.1f} ms", f"{outside / outside_floor:.2f}x",
    "≤ 1.05x", outside / outside_floor <= 1.05)
pb, pe, pl = (peak_mib(n) for n in ("bench_bare_widgets", "bench_empty_window",
                                   "bench_startup_harness"))
row("peak memory (RSS) vs bare widgets", f"{pl:.1f} MiB", f"{pb:.1f} MiB",
    f"+{pl - pb:.1f} MiB ({pl / pb:.2f}x)", "≤ +4 MiB", pl - pb <= 4)
row("peak memory (RSS) vs empty window", f"{pl:.1f} MiB", f"{pe:.1f} MiB",
    f"+{pl - pe:.1f} MiB ({pl / pe:.2f}x)")

ops = {**gbench("bench_lesson"), **gbench("bench_tasks"), **gbench("bench_floor_operations")}
tick_floor = ops["LessonSecondOfTicks/floor"] / 10
for kind in ("logic", "widgets"):
    t = ops[f"LessonSecondOfTicks/{kind}"] / 10
    row(f"one lesson tick ({kind})", f"{t:.2f} µs", f"{tick_floor:.2f} µs",
        f"{t / tick_floor:.1f}x", "< 50 µs", t < 50)
for kind in ("logic", "widgets"):
    t = ops[f"CountingTick/{kind}"]
    row(f"one task tick ({kind})", f"{t:.2f} µs", f"{tick_floor:.2f} µs",
        f"{t / tick_floor:.1f}x", "< 50 µs", t < 50)
for label, name in (("one resize of both screens", "ResizeBothScreens"),
                    ("one task display", "TaskDisplay")):
    floor = ops[f"{name}/floor"]
    for kind in ("logic", "widgets"):
        t = ops[f"{name}/{kind}"]
        row(f"{label} ({kind})", f"{t:.1f} µs", f"{floor:.1f} µs", f"{t / floor:.2f}x")

for label, ours, floor in (("lesson point countdown, 10 s", "lesson", "floor_10"),
                           ("task countdown, 20 s", "tasks", "floor_20")):
    d, f = fields(f"drift_{ours}"), fields(f"drift_{floor}")
    row(f"timer drift, {label}, other core busy",
        f"{d['drift_ms']} ms ({d['ticks']} ticks in {d['wall_ms']} ms)",
        f"{f['drift_ms']} ms", f"{d['drift_ms'] - f['drift_ms']:+d} ms", "< 100 ms",
        abs(d["drift_ms"]) < 100)

check = fields("check")
row("„Провери“: the author's solution of task 1, command to report (after the first check)",
    f"{check['check_ms']} ms (the first: {check['first_ms']} ms)",
    f"{check['floor_ms']} ms (g++ and the program from a shell)",
    f"{check['check_ms'] / check['floor_ms']:.2f}x", "≤ 1.3x",
    check["check_ms"] <= 1.3 * check["floor_ms"])
row("„Провери“: the task tick's lateness while checks run", f"{check['tick_late_ms']} ms", "",
    "", "≤ 50 ms", check["tick_late_ms"] <= 50)

browser = hyperfine("chromium")[0]["mean"] * 1000
pc = peak_mib("chromium")
row("the lesson page in headless Chromium: process wall time to a screenshot",
    f"{browser:.1f} ms", f"{lesson:.1f} ms (lesson start-up)", f"{browser / lesson:.2f}x")
row("the lesson page in headless Chromium: peak RSS of its largest process",
    f"{pc:.1f} MiB", f"{pl:.1f} MiB (lesson)", f"{pc / pl:.2f}x")

# The start-up step by step: the median of each step over the runs.
step_runs = [dict(kv.split("=") for kv in line.split())
             for line in (results / "start_steps").read_text().splitlines() if line.strip()]
steps = [(name, statistics.median(float(run[name]) for run in step_runs))
         for name in step_runs[0]]

missed = [m for m, ok in verdicts if not ok]
notes = pathlib.Path(__file__).with_name("performance_notes.md")
print(f"""# Performance

Produced by `{command}` on {datetime.date.today().isoformat()}: {cpu_model()},
{subprocess.run(['nproc'], capture_output=True, text=True).stdout.strip()} cores, Debian
{pathlib.Path('/etc/debian_version').read_text().strip()}, Qt {qt_version()}, Release build,
windows under Xvfb at 96 dpi, the lesson started with the classroom configuration. Every
figure stands beside its floor measured in the same run:

- **bare widgets** (`bench/bare_widgets.cpp`): both main screens' widgets with the same
  kinds, geometry, font and menus, no logic; **empty window** (`bench/empty_window.cpp`): an empty
  window with the lesson screen's menu bar.
- per-operation floors (`bench/floor_operations.cpp`, Google Benchmark, offscreen): Qt
  delivering a timer event that updates a label; resizing the bare widgets of both screens;
  putting a task's texts into the bare tasks screen. "logic" runs the program's handlers
  without widgets, "widgets" on the real binding (offscreen).
- drift floor (`bench/qtimer_drift.cpp`): a bare 100 ms QTimer counted by its timeouts, as
  most programs count time. Drift = wall-clock time of the countdown − ticks × 100 ms, with
  a spinning thread keeping the other core busy.

| measure | lesson | floor | ratio / difference | goal | |
|---|---|---|---|---|---|""")
print("\n".join(rows))
print()
print("All goals met." if not missed else "Goals missed: " + "; ".join(missed) + ".")
print()
print(f"""## Start-up, step by step

What each step of the lesson's start took (`bench_startup_harness --steps`, the median of
{len(step_runs)} runs, wall clock): a change that slows the start shows here which step it
slowed.

| step | ms |
|---|---|""")
print("\n".join(f"| {name} | {ms:.2f} |" for name, ms in steps))
print(f"| total | {sum(ms for _, ms in steps):.2f} |")
if notes.exists():
    print()
    print(notes.read_text().rstrip())
