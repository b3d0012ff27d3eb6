#!/usr/bin/env python3
"""The size in mm of every tappable thing the scene layouts place (buttons and
text fields), on a 6-inch 19.5:9 phone held sideways, the stage letterboxed
in its screen as the game does it (the largest scale at which the whole
1024 x 600 stage fits).

    tools/touch_targets.py [--assets DIR]         every target, smallest first
    tools/touch_targets.py --table                the Markdown table of those under 9 mm
    tools/touch_targets.py --check docs/mobile.md exit 1 unless the page's table is that table
    tools/touch_targets.py --write docs/mobile.md puts that table in the page

Sprites the game's code makes while playing (passengers, bags, trays, bombs,
the results' round buttons) are not in the layouts and not listed here.
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
STAGE_W, STAGE_H = 1024, 600
DIAGONAL_IN, ASPECT = 6.0, (19.5, 9.0)
SMALLEST_MM = 9.0
TAPPABLE = ("button", "textfield")
BEGIN, END = "<!-- touch targets: tools/touch_targets.py --write -->", "<!-- end of touch targets -->"


def screen_mm():
    """The phone's screen held sideways, width and height in mm."""
    long_side, short_side = ASPECT
    diagonal = math.hypot(long_side, short_side)
    inch = 25.4
    return DIAGONAL_IN * long_side / diagonal * inch, DIAGONAL_IN * short_side / diagonal * inch


def mm_per_stage_px():
    """The letterbox: the stage as large as fits, bars on the other sides."""
    w, h = screen_mm()
    return min(w / STAGE_W, h / STAGE_H)


def targets(assets):
    """(scene, name, w px, h px) of every tappable object, its size as the game's loader gives it."""
    classes = json.loads((assets / "classes.json").read_text())["classes"]
    found = []
    for file in sorted((assets / "layouts").glob("*.json")):
        layout = json.loads(file.read_text())
        for o in layout["objects"]:
            if o.get("kind", "picture") not in TAPPABLE:
                continue
            art = classes.get(o.get("class", ""), {})
            w, h = o.get("w", art.get("w", 100)), o.get("h", art.get("h", 100))
            found.append((layout["scene"], o.get("name", ""), w, h))
    return found


def small(assets):
    k = mm_per_stage_px()
    under = [t for t in targets(assets) if min(t[2], t[3]) * k < SMALLEST_MM]
    return sorted(under, key=lambda t: (t[0], t[1]))


def table(assets):
    k = mm_per_stage_px()
    w, h = screen_mm()
    rows = [f"On a 6-inch 19.5:9 phone held sideways ({w:.1f} × {h:.1f} mm) one stage pixel is "
            f"{k:.4f} mm, so {SMALLEST_MM:g} mm is {SMALLEST_MM / k:.1f} stage px. "
            f"{len(small(assets))} of the {len(targets(assets))} tappable things the layouts place are smaller:",
            "",
            "| scene | target | stage px | on the phone |",
            "|---|---|---|---|"]
    for scene, name, tw, th in small(assets):
        rows.append(f"| {scene} | `{name}` | {tw:g} × {th:g} | {tw * k:.1f} × {th * k:.1f} mm |")
    return "\n".join(rows) + "\n"


def block_of(page):
    """The table as the page has it, or None without its markers."""
    if BEGIN not in page or END not in page:
        return None
    return page.split(BEGIN, 1)[1].split(END, 1)[0].strip("\n") + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--assets", type=Path, default=ROOT / "assets")
    group = ap.add_mutually_exclusive_group()
    group.add_argument("--table", action="store_true")
    group.add_argument("--check", type=Path, metavar="PAGE")
    group.add_argument("--write", type=Path, metavar="PAGE")
    args = ap.parse_args()
    if args.table:
        sys.stdout.write(table(args.assets))
    elif args.check:
        shown = block_of(args.check.read_text())
        if shown is None:
            sys.exit(f"{args.check}: no touch target table (between {BEGIN!r} and {END!r})")
        if shown != table(args.assets):
            sys.stdout.write(table(args.assets))
            sys.exit(f"{args.check}: its touch target table is not what the layouts give (above); "
                     f"run tools/touch_targets.py --write {args.check}")
    elif args.write:
        page = args.write.read_text()
        if block_of(page) is None:
            sys.exit(f"{args.write}: add the markers {BEGIN!r} and {END!r} where the table goes")
        head, rest = page.split(BEGIN, 1)
        args.write.write_text(head + BEGIN + "\n" + table(args.assets) + END + rest.split(END, 1)[1])
    else:
        k = mm_per_stage_px()
        for scene, name, w, h in sorted(targets(args.assets), key=lambda t: min(t[2], t[3])):
            print(f"{min(w, h) * k:5.1f} mm  {w * k:5.1f} × {h * k:4.1f} mm  {w:g} × {h:g} px  {scene}: {name}")


if __name__ == "__main__":
    main()
