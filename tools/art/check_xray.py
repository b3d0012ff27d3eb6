#!/usr/bin/env python3
"""Checks that the x-ray never tells a threat by its colour.

Every bag (Legal_Con*, Illegal_Con*) and tray (Legal_Hand*, Illegal_Hand*)
in the catalogue is read from its drawn SVG: each fill and outline of the
item is sorted by hue into warm orange, green or blue, and the picture must
be all one of them, the one its material gives (organic orange, plastic
green, dense metal blue). Then, for bags and for trays, each colour must be
about as common among the allowed items as among the threats.

    python3 tools/art/check_xray.py [asset_dir]
"""

import colorsys
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

import items  # noqa: E402

# What a scanner shows for each material.
COLOUR_OF_MATERIAL = {"organic": "warm orange", "plastic": "green", "metal": "blue"}
COLOURS = ("warm orange", "green", "blue")
MAX_GAP = 0.25  # largest difference in share between allowed and threats
CLASS = re.compile(r"(Legal|Illegal)_(Con|Hand)\d+")
KINDS = {"Con": "bags", "Hand": "trays"}


def hue_name(colour):
    """The x-ray colour a #rrggbb reads as, or a word saying why it is none."""
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    h *= 360
    if s < 0.1 or v < 0.15:
        return f"neutral {colour}"
    if 15 <= h <= 50:
        return "warm orange"
    if 70 <= h <= 170:
        return "green"
    if 190 <= h <= 260:
        return "blue"
    return f"off-palette {colour}"


def item_colours(svg_file):
    """The x-ray colours of the item drawn in a bag or tray: the parts inside
    its placed group; the case around it is not the item."""
    root = ET.parse(svg_file).getroot()
    groups = [e for e in root if e.tag.endswith("}g") or e.tag == "g"]
    if not groups:
        raise ValueError("no item drawn")
    seen = set()
    for g in groups:
        for e in g.iter():
            for attr in ("fill", "stroke", "stop-color"):
                value = e.get(attr)
                if value and value != "none":
                    if not re.fullmatch(r"#[0-9a-fA-F]{6}", value):
                        seen.add(f"unreadable {value}")
                    else:
                        seen.add(hue_name(value))
    return seen


def main():
    asset_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    with open(os.path.join(asset_dir, "classes.json")) as f:
        classes = json.load(f)["classes"]
    problems = []
    counts = {}  # (kind, legal) -> {colour: n}
    for name, info in sorted(classes.items()):
        m = CLASS.fullmatch(name)
        if not m:
            continue
        legal, kind = m.group(1) == "Legal", KINDS[m.group(2)]
        caption = info.get("caption", "")
        item = items.ICONS.get(caption)
        if item is None:
            problems.append(f"{name}: {caption!r} is not in the item catalogue")
            continue
        if item.threat == legal:
            problems.append(f"{name}: {caption!r} is {'a threat' if item.threat else 'harmless'} in the catalogue")
        expected = COLOUR_OF_MATERIAL.get(item.material)
        if expected is None:
            problems.append(f"{name}: {caption!r} has no x-ray material ({item.material!r})")
            continue
        try:
            seen = item_colours(os.path.join(asset_dir, "art", name + ".svg"))
        except (OSError, ET.ParseError, ValueError) as e:
            problems.append(f"{name}: {e}")
            continue
        if seen != {expected}:
            problems.append(f"{name}: {caption} is {item.material}, so {expected}, but is drawn in "
                            + ", ".join(sorted(seen)))
        colour = next(iter(seen)) if len(seen) == 1 else "mixed"
        tally = counts.setdefault((kind, legal), {})
        tally[colour] = tally.get(colour, 0) + 1

    print(f"{'':6} {'colour':12} {'allowed':>14} {'threats':>14}")
    for kind in KINDS.values():
        allowed, threats = counts.get((kind, True), {}), counts.get((kind, False), {})
        na, nt = sum(allowed.values()), sum(threats.values())
        if not na or not nt:
            problems.append(f"{kind}: no {'allowed items' if not na else 'threats'} found")
            continue
        for colour in COLOURS + tuple(sorted((set(allowed) | set(threats)) - set(COLOURS))):
            a, t = allowed.get(colour, 0), threats.get(colour, 0)
            print(f"{kind:6} {colour:12} {a:3}/{na} {a / na:5.0%}  {t:3}/{nt} {t / nt:5.0%}")
            if abs(a / na - t / nt) > MAX_GAP:
                problems.append(f"{kind}: {colour} on {a / na:.0%} of the allowed items but {t / nt:.0%} of the threats")
    for p in problems:
        print("FAIL", p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
