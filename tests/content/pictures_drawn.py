#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shipped pictures are what content/draw_pictures.py draws, and that
script refuses any text below 12 pixels, so no picture carries a legend a
projector blurs.  A condition's picture shows an example of its own, never
the input of one of its task's tests.  Usage: pictures_drawn.py <content folder>"""

import importlib.util
import json
import pathlib
import subprocess
import sys
import tempfile

from PIL import Image

MIN_TEXT = 12


def tokens(value):
    if isinstance(value, (list, tuple)):
        return [t for v in value for t in tokens(v)]
    return str(value).split()


def shown_test_inputs(content):
    """The conditions' pictures whose example is one of their task's tests."""
    spec = importlib.util.spec_from_file_location("draw_pictures", content / "draw_pictures.py")
    drawing = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(drawing)
    found = []
    for task, shown in drawing.SHOWN_INPUTS.items():
        cases = json.loads((content / "task_tests" / f"task_{task:02d}.json").read_text("utf-8"))
        for case in cases["cases"]:
            given = case["stdin"].split()
            # An array's test starts with its length; the picture shows the elements.
            if tokens(shown) in (given, given[1:]):
                found.append(f"task {task}: its picture shows the test input {case['stdin']!r}")
    return found


def main():
    content = pathlib.Path(sys.argv[1])
    script = content / "draw_pictures.py"
    source = script.read_text(encoding="utf-8")
    limits = [int(line.split("=")[1]) for line in source.splitlines()
              if line.startswith("MIN_TEXT = ")]
    if len(limits) != 1 or limits[0] < MIN_TEXT:
        sys.exit(f"draw_pictures.py must refuse text below {MIN_TEXT} px, has {limits}")
    failures = shown_test_inputs(content)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, str(script), folder], check=True)
        drawn = sorted(pathlib.Path(folder).glob("*.png"))
        shipped = sorted((content / "pictures").glob("*.png"))
        if [p.name for p in drawn] != [p.name for p in shipped]:
            failures.append(f"drawn {[p.name for p in drawn]}, shipped {[p.name for p in shipped]}")
        for picture in drawn:
            ship = content / "pictures" / picture.name
            if not ship.exists():
                continue
            a, b = Image.open(picture).convert("RGB"), Image.open(ship).convert("RGB")
            if a.size != b.size or a.tobytes() != b.tobytes():
                failures.append(f"{picture.name} differs from what draw_pictures.py draws")
    if failures:
        sys.exit("\n".join(failures + ["run: /usr/bin/python3 content/draw_pictures.py"]))
    print(f"{len(drawn)} pictures drawn as shipped, no text below {MIN_TEXT} px")


if __name__ == "__main__":
    main()
