#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up times, the programs taking turns so that a slow moment of the machine
falls on all of them alike.

Usage: first_map.py [--until-exit] RUNS COMMAND...

Each COMMAND is one shell-quoted string. The commands run in turn, RUNS times
each, on the display of $DISPLAY with nothing else starting windows there.
The clock starts just before the program is started and stops when the X
server tells that a window has been mapped (a black box: the program is then
asked to end, SIGTERM as a logout would, and waited for outside the clock),
or with --until-exit when the program ends by itself (the start-up harnesses
end at their first expose). Prints one line per command: its median, mean
and standard deviation in milliseconds.
"""

import ctypes
import functools
import os
import select
import shlex
import signal
import statistics
import subprocess
import sys
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
# XMapEvent on a 64-bit system: int type, unsigned long serial, Bool
# send_event, Display*, Window event, Window window, Bool override_redirect.
OVERRIDE_REDIRECT_OFFSET = 48
TIMEOUT_S = 30


class Display:
    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        for name in ("XSelectInput", "XSync", "XPending", "XNextEvent", "XConnectionNumber"):
            getattr(self.x, name).argtypes = [ctypes.c_void_p] + {
                "XSelectInput": [ctypes.c_ulong, ctypes.c_long],
                "XSync": [ctypes.c_int],
                "XNextEvent": [ctypes.c_void_p],
            }.get(name, [])
        self.dpy = self.x.XOpenDisplay(None)
        if not self.dpy:
            sys.exit("first_map.py: no X display")
        root = self.x.XDefaultRootWindow(self.dpy)
        self.x.XSelectInput(self.dpy, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.dpy, 0)
        self.fd = self.x.XConnectionNumber(self.dpy)
        self.event = ctypes.create_string_buffer(192)

    def drain(self):
        self.x.XSync(self.dpy, 0)
        while self.x.XPending(self.dpy):
            self.x.XNextEvent(self.dpy, self.event)

    def wait_for_map(self, deadline):
        """True once a window that is not a pop-up is mapped, False at the deadline."""
        while time.monotonic() < deadline:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, self.event)
                kind = int.from_bytes(self.event.raw[0:4], sys.byteorder)
                popup = int.from_bytes(
                    self.event.raw[OVERRIDE_REDIRECT_OFFSET:OVERRIDE_REDIRECT_OFFSET + 4],
                    sys.byteorder)
                if kind == MAP_NOTIFY and not popup:
                    return True
            select.select([self.fd], [], [], 0.05)
        return False


def end(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def until_exit_ms(command):
    started = time.perf_counter()
    # A blocking wait: waiting with a timeout polls, in steps of up to 50 ms.
    code = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL).wait()
    elapsed = (time.perf_counter() - started) * 1000
    if code != 0:
        sys.exit(f"first_map.py: {shlex.join(command)} ended with {code}")
    return elapsed


def first_map_ms(display, command):
    display.drain()
    started = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = display.wait_for_map(time.monotonic() + TIMEOUT_S)
    elapsed = (time.perf_counter() - started) * 1000
    end(process)
    if not mapped:
        sys.exit(f"first_map.py: {shlex.join(command)} mapped no window in {TIMEOUT_S} s")
    return elapsed


def main():
    arguments = sys.argv[1:]
    until_exit = arguments[:1] == ["--until-exit"]
    arguments = arguments[1:] if until_exit else arguments
    if len(arguments) < 2:
        sys.exit(__doc__)
    runs = int(arguments[0])
    commands = [shlex.split(c) for c in arguments[1:]]
    measure = until_exit_ms if until_exit else functools.partial(first_map_ms, Display())
    times = {i: [] for i in range(len(commands))}
    for command in commands:  # a warm-up each, not counted
        measure(command)
    for _ in range(runs):
        for i, command in enumerate(commands):
            times[i].append(measure(command))
    for i, command in enumerate(commands):
        t = times[i]
        print(f"{os.path.basename(command[0])} {statistics.median(t):.1f} "
              f"{statistics.mean(t):.1f} {statistics.stdev(t):.1f}")


if __name__ == "__main__":
    main()
