#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long dulem-config room takes to collect and to prepare a room of
thirty computers, against the floor a teacher would otherwise have: thirty
plain sftp copies of the same files, one computer after the other. The room
is thirty OpenSSH servers on the loopback address (each computer's side runs
on this machine too, so a LAN of real computers is faster still).

Usage: room_bench.py <dulem-config> [repeats]"""

import pathlib
import resource
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tests" / "support"))
import loopback_room  # noqa: E402

TOOL = pathlib.Path(sys.argv[1]).resolve()
REPEATS = int(sys.argv[2]) if len(sys.argv) > 2 else 5
FIRST_PORT = 22301
COUNT = 30


TEACHER_CPU = []


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command, env):
    """Wall time; the processor time of the tool and its ssh clients (what
    the teacher's computer spends, the computers' servers apart) is kept."""
    started, cpu = time.monotonic(), children_cpu()
    subprocess.run(command, env=env, check=False, capture_output=True)
    TEACHER_CPU.append(children_cpu() - cpu)
    return time.monotonic() - started


def sftp_one_by_one(room, env, batch):
    started = time.monotonic()
    for i in range(COUNT):
        subprocess.run(["sftp", "-q", "-b", "-", "-P", str(room.port(i)),
                        f"{room.account}@127.0.0.1"], input=batch(i).encode(), env=env,
                       capture_output=True, check=True)
    return time.monotonic() - started


def main():
    if not loopback_room.have_openssh():
        sys.exit("openssh-server is not installed")
    with tempfile.TemporaryDirectory() as directory:
        scratch = pathlib.Path(directory)
        scratch.chmod(0o755)
        room = loopback_room.LoopbackRoom(scratch / "room", FIRST_PORT, COUNT)
        env = room.env(scratch)
        config = scratch / "KRAG4.DLM"
        subprocess.run([str(TOOL), "write", str(ROOT / "content/config/classroom.toml"),
                        str(config)], check=True, capture_output=True)
        for i in range(COUNT):
            lesson = room.lesson(i)
            for name, size in (("otgowori@klas", 6000), ("otgowori@klas.2026-12-14_08-45-10", 4000),
                               ("KRAG4_03.TXT", 800)):
                (lesson / name).write_bytes(b"x" * size)
                room.give(lesson / name)
        (scratch / "стая.txt").write_text("".join(room.room_line(i) for i in range(COUNT)))
        room.start_all()
        figures = {}
        try:
            collect = []
            for k in range(REPEATS):
                collect.append(timed([str(TOOL), "room", str(scratch / "стая.txt"), "collect",
                                      str(scratch / f"клас{k}")], env))
            prepare = [timed([str(TOOL), "room", str(scratch / "стая.txt"), "prepare",
                              str(config)], env) for _ in range(REPEATS)]
            local = scratch / "sftp"
            get = []
            for k in range(REPEATS):
                for i in range(COUNT):
                    (local / str(k) / room.name(i)).mkdir(parents=True)
                get.append(sftp_one_by_one(room, env, lambda i, k=k: (
                    f"cd {room.lesson(i)}\nlcd {local / str(k) / room.name(i)}\n"
                    "get otgowori@klas*\nget KRAG4_*.TXT\n")))
            put = [sftp_one_by_one(room, env, lambda i: (
                f"cd {room.lesson(i)}\nput {config} KRAG4.DLM\n")) for _ in range(REPEATS)]
            figures = {"room collect": collect, "30 × sftp get, one by one": get,
                       "room prepare": prepare, "30 × sftp put, one by one": put}
        finally:
            room.stop()
    print(f"{COUNT} computers on the loopback address, {REPEATS} runs each (seconds):")
    for name, runs in figures.items():
        print(f"  {name:28} median {statistics.median(runs):6.2f}  "
              f"min {min(runs):6.2f}  max {max(runs):6.2f}")
    print(f"  processor time on the teacher's side per room command: median "
          f"{statistics.median(TEACHER_CPU):.2f} s (the rest is the thirty servers')")


if __name__ == "__main__":
    main()
