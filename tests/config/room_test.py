#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""dulem-config room on a room of thirty OpenSSH servers on the loopback
address: two of them off, one whose host key changed, one the teacher has
never reached (its key unknown), one with a link at
otgowori@klas, one with a huge file there, one with a read-only lesson
folder and one with a lesson running. Each computer must get the line and
the command the exit its state calls for; nothing is written outside the
class folder, no link is followed, and bad room files run nothing.

Usage: room_test.py <dulem-config>"""

import os
import pathlib
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
import loopback_room  # noqa: E402

TOOL = pathlib.Path(sys.argv[1]).resolve()
SOURCE = pathlib.Path(__file__).resolve().parent.parent.parent
FIRST_PORT = 22201
COUNT = 30
OFF, CHANGED, LINK, HUGE, READ_ONLY, RUNNING, UNKNOWN = (3, 4), 7, 10, 12, 15, 20, 25
ANSWERS = "Има въведен текст по следните задачи:\r\nЗадача  1\r\nint f(int n)\r\n" \
          "Задача  2\r\nint g(int n)\r\n"
SECRET = b"another student's answers\n"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def seed(room, i):
    """What a class leaves in a lesson folder: answers, a kept copy, a task."""
    lesson = room.lesson(i)
    (lesson / "KRAG4.DLM").write_bytes(b"old")
    (lesson / "otgowori@klas").write_bytes(ANSWERS.encode("cp1251"))
    (lesson / "otgowori@klas.2026-12-14_08-45-10").write_bytes(b"earlier\r\n")
    (lesson / f"KRAG4_{i % 15 + 1:02d}.TXT").write_bytes(f"task of {room.name(i)}\r\n".encode())
    (lesson / "notes.txt").write_bytes(b"not collected")
    for path in lesson.iterdir():
        room.give(path)


def plant(room, scratch):
    secret = scratch / "secret.txt"
    secret.write_bytes(SECRET)
    klas = room.lesson(LINK) / "otgowori@klas"
    klas.unlink()
    klas.symlink_to(secret)
    with open(room.lesson(HUGE) / "otgowori@klas", "r+b") as huge:
        huge.truncate(5 << 30)
    room.lesson(READ_ONLY).chmod(0o555)
    # The lesson's lock is an advisory lock held on the lesson folder while it
    # runs; a file at the old lock's name (computer 0) means nothing.
    (room.lesson(0) / "KRAG4.DLM.lock").write_text("1234\ndulem\n")
    return subprocess.Popen(["flock", str(room.lesson(RUNNING)), "sleep", "600"],
                            stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            start_new_session=True)


def write_room(room, scratch, computers, name="стая.txt"):
    (scratch / name).write_text("# 9а\n" + "".join(room.room_line(i) for i in computers))
    return name


def run(room, scratch, *args, room_file="стая.txt"):
    started = time.monotonic()
    result = subprocess.run([str(TOOL), "room", str(scratch / room_file), *args],
                            env=room.env(scratch), capture_output=True, text=True, timeout=120)
    print(f"$ room {' '.join(args)}: exit {result.returncode} after "
          f"{time.monotonic() - started:.1f} s\n{result.stdout}{result.stderr}")
    return result


def line_of(result, i):
    name = f"pc{i + 1:02d}"
    found = [l for l in result.stdout.splitlines() if l.split(":")[0].split()[0] == name]
    return found[0] if len(found) == 1 else f"<{len(found)} lines for pc{i + 1:02d}>"


def files_outside(scratch, class_folder):
    return {p for p in scratch.rglob("*")
            if class_folder not in p.parents and p != class_folder and "sshd" not in p.name}


def test_collect(room, scratch):
    class_folder = scratch / "9а"
    before = files_outside(scratch, class_folder)
    result = run(room, scratch, "collect", str(class_folder))
    check(result.returncode == 1, f"collect with failures exits 1, not {result.returncode}")
    expected = {OFF[0]: "не отговаря", OFF[1]: "не отговаря", CHANGED: "ключът на компютъра е сменен",
                LINK: "otgowori@klas: символна връзка", HUGE: "otgowori@klas: файлът е 5120 MiB",
                READ_ONLY: "готово — събрани 3 файла", RUNNING: "готово — събрани 3 файла",
                UNKNOWN: "непознат компютър", 0: "готово — събрани 3 файла"}
    for i, says in expected.items():
        check(says in line_of(result, i), f"collect pc{i + 1:02d}: {says!r} in {line_of(result, i)!r}")
    check("Събрани: 24 от 30" in result.stdout, "collect's summary")
    check(files_outside(scratch, class_folder) == before, "collect wrote outside the class folder")
    collected = {p.relative_to(class_folder).as_posix() for p in class_folder.rglob("*") if p.is_file()}
    check(not any(p.is_symlink() for p in class_folder.rglob("*")), "a link in the class folder")
    check(all(SECRET not in p.read_bytes() for p in class_folder.rglob("*") if p.is_file()),
          "the link's target was collected")
    check({"pc01/otgowori@klas", "pc01/otgowori@klas.2026-12-14_08-45-10", "pc01/KRAG4_01.TXT"}
          <= collected, f"pc01's files in {sorted(collected)}")
    check(not any(name.endswith("notes.txt") for name in collected), "a file not collected was")
    check("pc11/KRAG4_11.TXT" in collected and "pc11/otgowori@klas" not in collected,
          "the linked computer's other files")
    check((class_folder / "pc01" / "otgowori@klas").read_bytes() == ANSWERS.encode("cp1251"),
          "the answers file's bytes")
    for i in (*OFF, CHANGED, UNKNOWN):
        check(not (class_folder / room.name(i)).exists(), f"a folder for unreached pc{i + 1:02d}")

    # Again: what is there is skipped; a different file is kept and told.
    (class_folder / "pc02" / "otgowori@klas").write_bytes(b"teacher's copy")
    again = run(room, scratch, "collect", str(class_folder),
                room_file=write_room(room, scratch, (0, 1), "две.txt"))
    check("готово — събрани 0 файла, вече събрани 3 файла" in line_of(again, 0),
          f"collected again: {line_of(again, 0)!r}")
    check("грешка" in line_of(again, 1) and "не е записан" in line_of(again, 1),
          f"a different file kept: {line_of(again, 1)!r}")
    check((class_folder / "pc02" / "otgowori@klas").read_bytes() == b"teacher's copy",
          "a different file was overwritten")


def test_prepare(room, scratch):
    config = scratch / "KRAG4.DLM"
    subprocess.run([str(TOOL), "write", str(SOURCE / "content/config/exam.toml"), str(config)],
                   check=True, capture_output=True)
    result = run(room, scratch, "prepare", str(config))
    check(result.returncode == 1, f"prepare with failures exits 1, not {result.returncode}")
    expected = {OFF[0]: "не отговаря", CHANGED: "ключът на компютъра е сменен",
                READ_ONLY: "папката на урока е само за четене",
                RUNNING: "урокът е отворен там", UNKNOWN: "непознат компютър", 0: "готово",
                LINK: "готово"}
    for i, says in expected.items():
        check(says in line_of(result, i), f"prepare pc{i + 1:02d}: {says!r} in {line_of(result, i)!r}")
    check("Подготвени: 24 от 30" in result.stdout, "prepare's summary")
    lesson = room.lesson(0)
    check((lesson / "KRAG4.DLM").read_bytes() == config.read_bytes(), "the new KRAG4.DLM")
    check((lesson / "KRAG4.DLM.bak").read_bytes() == b"old", "the old one as KRAG4.DLM.bak")
    check(not list(lesson.glob("KRAG4.DLM.?*[!k]")), "a temporary file left behind")
    for i in (READ_ONLY, RUNNING):
        check((room.lesson(i) / "KRAG4.DLM").read_bytes() == b"old", f"pc{i + 1:02d} changed")
    # A settings text is written to a configuration file first.
    again = run(room, scratch, "prepare", str(SOURCE / "content/config/classroom.toml"),
                room_file=write_room(room, scratch, (0,), "една.txt"))
    check("готово" in line_of(again, 0), "prepare from settings")
    check((lesson / "KRAG4.DLM.bak").read_bytes() == config.read_bytes(), "the exam kept as .bak")
    refused = run(room, scratch, "prepare", str(scratch / "стая.txt"))
    check(refused.returncode == 1 and "Нищо не е изпратено" in refused.stderr,
          "a file the lesson refuses is sent nowhere")


def test_status(room, scratch):
    result = run(room, scratch, "status")
    check(result.returncode == 1, "status with computers off exits 1")
    check("върви от" in line_of(result, RUNNING), f"the running lesson: {line_of(result, RUNNING)!r}")
    row = line_of(result, 0).split()
    check(row[1] == "да" and row[-1] == "2" and "не" in row, f"pc01's row: {row}")
    check("не отговаря" in line_of(result, OFF[0]), "an unreached computer's row")


# Each before a good line of a live computer: nothing may run.
BAD_ROOMS = [
    ("pc01\n", "1: липсва адресът"),
    ("# the room\n\npc01 ucenik@-oProxyCommand=x\n", "3: „ucenik@-oProxyCommand=x“ не е адрес"),
    ("pc01 -oProxyCommand=touch\n", "1: „-oProxyCommand=touch“ не е адрес"),
    ("pc01 ucenik@10.0.0.1:70000\n", "1: портът 70000"),
    ("../x ucenik@10.0.0.1\n", "1: „../x“ не става за име"),
    ("pc31 a@10.0.0.1\npc31 b@10.0.0.2\n", "2: името „pc31“ вече е дадено на ред 1"),
    ("pc31 a@10.0.0.1 /x\npc32 a@10.0.0.1 /x\n", "2: същият компютър и папка като на ред 1"),
]


def test_bad_rooms(room, scratch):
    marker = room.lesson(0) / "KRAG4.DLM"
    before = marker.read_bytes()
    for text, says in BAD_ROOMS + [("# nobody\n", " няма нито един компютър")]:
        room_file = scratch / "стая.txt"
        room_file.write_text(text + ("" if "nobody" in text else room.room_line(0)))
        result = run(room, scratch, "prepare", str(SOURCE / "content/config/classroom.toml"))
        check(result.returncode == 1 and f"{room_file}:{says}" in result.stderr
              and "Нищо не е направено" in result.stderr,
              f"bad room {text!r}: {says!r} in {result.stderr!r}")
    check(marker.read_bytes() == before, "a room file with a bad line ran")


def main():
    if not loopback_room.have_openssh():
        print("skipped: OpenSSH's server is not installed (openssh-server)")
        return loopback_room.SKIPPED
    with tempfile.TemporaryDirectory() as directory:
        scratch = pathlib.Path(directory)
        scratch.chmod(0o755)  # the computers' account reaches its folders
        room = loopback_room.LoopbackRoom(scratch / "room", FIRST_PORT, COUNT)
        holder = None
        try:
            for i in range(COUNT):
                seed(room, i)
            holder = plant(room, scratch)
            room.start_all(skip=OFF)
            room.change_host_key(CHANGED)
            room.processes[CHANGED].terminate()
            room.processes[CHANGED].wait()
            room.start(CHANGED)
            room.wait_listening(CHANGED)
            room.forget_host_key(UNKNOWN)
            write_room(room, scratch, range(COUNT))
            test_collect(room, scratch)
            test_status(room, scratch)
            test_prepare(room, scratch)
            test_bad_rooms(room, scratch)
        finally:
            if holder:
                os.killpg(holder.pid, signal.SIGKILL)
            room.stop()
            room.lesson(READ_ONLY).chmod(0o755)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
