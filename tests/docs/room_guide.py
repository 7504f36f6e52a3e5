#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the guide's room steps as written, on a room of three OpenSSH
servers on the loopback address: first the administrator's steps for the
students' computers (their servers include the sshd_config.d folder those
steps write, so the teacher's key login is what the guide sets up), then
every command of the room's chapter from the teacher's home, with the room
file written for these computers. Installing the package and reloading the
service are what the test does itself; the system's folders are folders of
the scratch home, and the students' account is the room's account.

Usage: room_guide.py <source> <folder of dulem-config>"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE, TOOL_DIR = (pathlib.Path(a).resolve() for a in sys.argv[1:3])
sys.path.insert(0, str(SOURCE / "tests" / "support"))
sys.path.insert(0, str(SOURCE / "tests" / "docs"))
import loopback_room  # noqa: E402
import run_documents  # noqa: E402

FIRST_PORT = 22251
COUNT = 3


def section(guide, heading):
    """The part of the guide under a heading, up to the next of its level
    or higher."""
    start = guide.index(heading)
    after = start + len(heading)
    level = len(heading.split(" ")[0])
    end = re.search(r"^#{2,%d} " % level, guide[after:], re.M)
    return guide[start:after + end.start()] if end else guide[start:]


def mapped(block, home, room):
    block = block.replace("/usr/share/dulem/config/", f"{SOURCE}/content/config/")
    block = re.sub(r"\bsudo ", "", block)
    block = block.replace("/etc/", f"{home}/etc/")
    block = re.sub(r"^apt install .*$", "test -x /usr/sbin/sshd", block, flags=re.M)
    block = re.sub(r"^systemctl reload ssh$", "true", block, flags=re.M)
    return re.sub(r"\bucenik\b", room.account, block)


def run(block, home, env, room, failures):
    result = subprocess.run(["bash", "-euo", "pipefail", "-c", mapped(block, home, room)],
                            cwd=home, env=env, capture_output=True, text=True, timeout=120)
    print(f"== {block}{result.stdout}{result.stderr}")
    if result.returncode != 0:
        failures.append(f"exit {result.returncode} from\n{block}")
    return result


def main():
    if not loopback_room.have_openssh():
        print("skipped: OpenSSH's server is not installed (openssh-server)")
        return loopback_room.SKIPPED
    guide = (SOURCE / run_documents.GUIDE).read_text(encoding="utf-8")
    admin = run_documents.sh_blocks(section(guide, run_documents.ROOM_SECTION))
    teacher = run_documents.sh_blocks(section(guide, run_documents.ROOM_CHAPTER))
    failures = []
    if not admin or not teacher:
        return print("FAILED: no ```sh block in the room's sections") or 1
    with tempfile.TemporaryDirectory() as scratch:
        home = pathlib.Path(scratch)
        home.chmod(0o755)
        # As Debian's openssh-server leaves it.
        drop_ins = home / "etc" / "ssh" / "sshd_config.d"
        drop_ins.mkdir(parents=True)
        room = loopback_room.LoopbackRoom(home / "room", FIRST_PORT, COUNT, drop_ins=drop_ins)
        env = dict(room.env(home), PATH=f"{room.bin}:{TOOL_DIR}:/usr/bin:/bin")
        try:
            shutil.copy(room.client / "id_ed25519.pub", home / "учител.pub")
            (home / "стая.txt").write_text("".join(room.room_line(i) for i in range(COUNT)))
            for i in range(COUNT):
                run_documents.seed_answers(room.lesson(i))
                for path in room.lesson(i).iterdir():
                    room.give(path)
            room.start_all()
            for block in admin:
                run(block, home, env, room, failures)
            room.restart_all()
            for block in teacher:
                run(block, home, env, room, failures)
            for i in range(COUNT):
                config = room.lesson(i) / "KRAG4.DLM"
                if not config.is_file() or config.stat().st_size != 600:
                    failures.append(f"no 600-byte KRAG4.DLM on {room.name(i)}")
                if not (home / "отговори" / "9а" / room.name(i) / "otgowori@klas").is_file():
                    failures.append(f"{room.name(i)}'s answers were not collected")
        finally:
            room.stop()
    for failure in failures:
        print("FAILED:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
