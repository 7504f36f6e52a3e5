#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the lesson screen's opening content as one static HTML page, at the
screen's design geometry (15 twips a pixel), for the browser comparison.
Usage: lesson_page.py <content-dir> <out.html>"""
import html
import json
import pathlib
import sys

content = pathlib.Path(sys.argv[1])
plan = json.loads((content / "lists" / "Plan_Dulem_0.json").read_text(encoding="utf-8"))
points = [entry[4:] for entry in plan[1:] if len(entry) > 6]
picture = sorted((content / "pictures").glob("Grafika_W_*.png"))[0].resolve()


def box(tag, twips, body="", extra=""):
    left, top, width, height = (v // 15 for v in twips)
    style = f"left:{left}px;top:{top}px;width:{width}px;height:{height}px"
    return f'<{tag} style="{style}" {extra}>{body}</{tag}>'


items = "".join(f"<option>{html.escape(p)}</option>" for p in points)
page = f"""<!DOCTYPE html>
<html lang="bg"><head><meta charset="utf-8"><title>Дулем</title>
<style>
body {{ margin:0; font:10pt "DejaVu Sans", sans-serif; background:#c0c0c0; }}
nav {{ height:20px; background:#f0f0f0; }} nav span {{ margin:0 6px; }}
main {{ position:relative; width:792px; height:546px; }}
main > * {{ position:absolute; box-sizing:border-box; margin:0; }}
textarea {{ overflow-y:scroll; resize:none; }}
</style></head><body>
<nav><span>Изход</span><span>Фокус</span><span>Цвят/шрифт</span><span>Задачи/Речник</span>
<span>Информация за урока</span><span>Автори</span></nav>
<main>
{box("textarea", (1150, 160, 10000, 900), html.escape(plan[0]), "readonly")}
{box("div", (100, 165, 735, 420), "Тема")}
{box("div", (100, 1200, 735, 420), "План")}
{box("select", (1150, 1200, 10000, 1200), items, 'size="5"')}
{box("img", (150, 2520, 1545, 2160), "", f'src="file://{picture}" alt=""')}
{box("textarea", (1845, 2505, 9360, 4305),
     "Съдържание на избраната точка/подточка от урока", "readonly")}
{box("div", (11400, 495, 1195, 5000), "")}
{box("div", (360, 7200, 11000, 355), "")}
</main></body></html>
"""
pathlib.Path(sys.argv[2]).write_text(page, encoding="utf-8")
