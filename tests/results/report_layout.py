#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders the class report in headless Chromium as a teacher sees it.

Usage: report_layout.py <dulem-results> <fixture class>

A class of 26 computers (the fixture's, and copies of them under other
names, so that copied work is marked too) is checked and its page opened:
at 1280x800 every task's column and the "Решени" column lie inside the
window and nothing is fixed or sticky over them; at 1920x1080 the totals
row is on screen; with the print style on a landscape A4 page every column
fits the page, and the page prints to a PDF.
"""

import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

TOOL, FIXTURE = (pathlib.Path(a) for a in sys.argv[1:3])
NO_SANDBOX = 3
SKIPPED = 77
A4_LANDSCAPE_PX = round((297 - 2 * 10) / 25.4 * 96)  # the width inside the print margins

# Measures the table where it stands and writes it into the page.
PROBE = """<script>
addEventListener('load', () => {
  const heads = [...document.querySelectorAll('thead tr:nth-child(2) th')];
  const total = document.querySelector('thead th.total');
  const rates = document.querySelector('tr.rates');
  const pinned = [...document.querySelectorAll('*')].filter(e =>
      ['fixed', 'sticky'].includes(getComputedStyle(e).position)).length;
  const out = document.createElement('pre');
  out.id = 'geometry';
  out.textContent = JSON.stringify({
    tasks: heads.map(h => [h.textContent, h.getBoundingClientRect().right]),
    total: total.getBoundingClientRect().right,
    ratesBottom: rates.getBoundingClientRect().bottom,
    pinned: pinned});
  document.body.append(out);
});
</script>"""

chromium = shutil.which("chromium")
if not chromium:
    print("skipped: no chromium here")
    sys.exit(SKIPPED)


def browse(page, size, *extra):
    return subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu",
                           "--hide-scrollbars", f"--window-size={size}", *extra,
                           page.as_uri()],
                          capture_output=True, text=True, timeout=120)


def geometry(page, size):
    dom = browse(page, size, "--dump-dom").stdout
    found = re.search(r'<pre id="geometry">(.*?)</pre>', dom, re.S)
    if not found:
        sys.exit(f"no geometry at {size}:\n{dom[-2000:]}")
    return json.loads(found.group(1).replace("&quot;", '"').replace("&amp;", "&"))


failures = []
with tempfile.TemporaryDirectory() as work:
    klass = pathlib.Path(work, "клас")
    computers = sorted(p for p in FIXTURE.iterdir() if p.is_dir())
    for n in range(26):
        shutil.copytree(computers[n % len(computers)], klass / f"pc{n + 1:02}")
    run = subprocess.run([str(TOOL), "--name", "9а", "--out", work, str(klass)],
                         capture_output=True, text=True, timeout=600)
    if run.returncode == NO_SANDBOX:
        print(f"skipped, no sandbox can be made here: {run.stderr}")
        sys.exit(SKIPPED)
    if run.returncode != 0:
        sys.exit(f"dulem-results failed: {run.stderr}")
    page = pathlib.Path(work, "9а.html").read_text(encoding="utf-8")
    if "copied" not in page:
        failures.append("the copied computers are not marked in the grid")
    screen = pathlib.Path(work, "screen.html")
    screen.write_text(page.replace("</body>", PROBE + "</body>"), encoding="utf-8")
    # The print style, applied on screen at the width of the printed page.
    printed = pathlib.Path(work, "printed.html")
    printed.write_text(page.replace("@media print {", "@media all {")
                       .replace("</body>", PROBE + "</body>"), encoding="utf-8")

    small = geometry(screen, "1280,800")
    if len(small["tasks"]) != 15:
        failures.append(f"expected 15 task columns, got {small['tasks']}")
    for task, right in small["tasks"]:
        if right > 1280:
            failures.append(f"task {task}'s column ends at {right} px, past 1280")
    if small["total"] > 1280:
        failures.append(f"the totals column ends at {small['total']} px, past 1280")
    if small["pinned"]:
        failures.append(f"{small['pinned']} fixed or sticky elements over the table")
    wide = geometry(screen, "1920,1080")
    if wide["ratesBottom"] > 1080:
        failures.append(f"the totals row ends at {wide['ratesBottom']} px, below 1080")
    paper = geometry(printed, f"{A4_LANDSCAPE_PX},800")
    for task, right in paper["tasks"] + [["Решени", paper["total"]]]:
        if right > A4_LANDSCAPE_PX:
            failures.append(f"printed, column {task} ends at {right} px, past the page's "
                            f"{A4_LANDSCAPE_PX}")
    pdf = pathlib.Path(work, "9а.pdf")
    browse(pathlib.Path(work, "9а.html"), "1280,800", f"--print-to-pdf={pdf}",
           "--no-pdf-header-footer")
    if not pdf.is_file() or not pdf.read_bytes().startswith(b"%PDF"):
        failures.append("the page does not print to a PDF")
    print(f"1280x800: {small}\n1920x1080 totals end at {wide['ratesBottom']}\n"
          f"A4: {paper['tasks'][-1]}, total {paper['total']} of {A4_LANDSCAPE_PX}")
for failure in failures:
    print("FAIL", failure)
sys.exit(1 if failures else 0)
