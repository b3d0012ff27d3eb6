#!/usr/bin/env python3
"""Writes every SVG the game loads into assets/art/.

Families are composed from tables: a passenger is a figure, a country's
clothes and the item from the class's catalogue caption; a bag or tray shows
its item as the x-ray sees it. Run after changing any sketch; the output is
committed so a build needs no generation step.

    python3 tools/art/make_art.py [asset_dir]
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder clean

from svg import document, rect, circle, ellipse, path, place, group, OUTLINE  # noqa: E402
import figures  # noqa: E402
import items  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402

# Walkthrough passengers: class prefix, how many, whose clothes.
PASSENGER_FAMILIES = [
    ("Legal1_", 20, "china"), ("Illegal1_", 20, "china"),
    ("Legal2_", 10, "philippines"), ("Illegal2_", 12, "philippines"),
    ("Legal3_", 10, "dubai"), ("Illegal3_", 10, "dubai"),
]

# Conveyor bags and handheld trays: class prefix and how many.
BAG_FAMILIES = [("Legal_Con", 18), ("Illegal_Con", 18)]
TRAY_FAMILIES = [("Legal_Hand", 17), ("Illegal_Hand", 18)]


def bag(item):
    """110 x 110: a suitcase seen from above through the x-ray."""
    body = [rect(6, 14, 98, 88, "#132640", 14, "#9fb7d1", 3), rect(40, 4, 30, 14, "none", 6, "#9fb7d1", 3),
            path("M14 26H96", "none", "#5d7a99", 2), circle(20, 94, 4, "#5d7a99", None), circle(90, 94, 4, "#5d7a99", None)]
    body.append(place(items.icon(item, xray=True), 17, 24, 76))
    return body


def tray(item):
    """150 x 110: a grey tray as the scanner shows it."""
    body = [rect(4, 6, 142, 98, "#1a2d48", 16, "#9fb7d1", 4), rect(16, 18, 118, 74, "#0e1a2e", 10, "#5d7a99", 2)]
    body.append(place(items.icon(item, xray=True), 38, 14, 82))
    return body


def item_tile(item):
    """80 x 80 picture for the item lists, in true colours."""
    danger = items.ICONS[item].threat
    return [rect(3, 3, 74, 74, "#eef5fb", 14, "#e04848" if danger else "#3cb371", 3),
            place(items.icon(item), 8, 8, 64)]


def caption_plate(asset_dir, country):
    """The plate under the handheld's "TRAY TIME" caption, in the colour its
    text reads on: navy under light text, cloud under dark."""
    with open(os.path.join(asset_dir, "layouts", f"{country}_handheld.json")) as f:
        objects = json.load(f)["objects"]
    ink = next(o["color"] for o in objects if o.get("text") == "TRAY TIME")
    r, g, b = (int(ink[i:i + 2], 16) for i in (1, 3, 5))
    return "#1f2a44" if 0.2126 * r + 0.7152 * g + 0.0722 * b > 128 else "#eef5fb"


def box_of(classes, name, w, h):
    """The class's box grown by its bleed (the catalogue's "bleed": left, top, right, bottom)."""
    left, top, right, bottom = classes.get(name, {}).get("bleed", (0, 0, 0, 0))
    return (-left, -top, w + right, h + bottom)


# Single pictures: class -> (width, height, body).
def singles(asset_dir, classes):
    box = lambda name, w=1024, h=600: box_of(classes, name, w, h)  # noqa: E731
    s = {
        "cleared": (520, 260, ui.stamp("CLEARED!", "#3cb371")),
        "failed": (520, 260, ui.stamp("FAILED", "#e04848")),
        "go": (90, 90, ui.round_button("#3cb371", ui.go_symbol())),
        "retry": (90, 90, ui.round_button("#f39c34", ui.retry_symbol())),
        "homebtn": (90, 90, ui.round_button("#4fa3e0", ui.home_symbol())),
        "Bomb": (80, 80, ui.bomb()),
        "life_badge": (38, 38, ui.heart(38, 38)),
        "lock_sign": (140, 140, ui.lock_sign()),
        "china_flag": (400, 260, ui.china_flag()),
        "phil_flag": (400, 260, ui.phil_flag()),
        "dubai_flag": (400, 260, ui.uae_flag()),
        "title_left": (420, 120, ui.title("VARDEL", 420, 120)),
        "title_right": (320, 120, ui.title("HOLD", 320, 120)),
        "arrow_button": (90, 90, ui.arrow_button()),
        "arrow_left": (90, 90, ui.arrow_left()),
        "arrow_right": (90, 90, ui.arrow_right()),
        "check_mark": (56, 56, ui.check_mark()),
        "text_box": (360, 64, ui.text_box()),
        "tutor_balloon": (640, 260, ui.balloon(640, 260, "#ffffff")),
        "boss1_balloon": (620, 250, ui.balloon(620, 250, "#f6c90e", tail="right")),
        "boss2_balloon": (620, 250, ui.balloon(620, 250, "#fcd116", tail="right")),
        "boss3_balloon": (620, 250, ui.balloon(620, 250, "#e9c98b", tail="right")),
        "hud_bar": (1024, 100, ui.hud_bar(box("hud_bar", 1024, 100))),
        "health_frame": (420, 30, ui.health_frame()),
        "health_fill": (412, 22, ui.health_fill()),
        "panel_navy": (900, 500, ui.panel_navy()),
        "tray_clock": (90, 90, ui.tray_clock()),
        "tutor": (220, 340, figures.tutor()),
        "bg_concourse": (1024, 600, scenes.concourse(box("bg_concourse"))),
        "walkway_floor": (1024, 90, scenes.walkway_floor(box("walkway_floor", 1024, 90))),
        "metal_detector": (240, 310, scenes.metal_detector()),
        "belt_lane": (150, 500, scenes.belt_lane(box("belt_lane", 150, 500))),
        "conveyor_rollers": (900, 800, scenes.conveyor_rollers()),
        "xray_hood": (170, 44, scenes.xray_hood()),
        "xray_scanner": (210, 170, scenes.xray_scanner()),
        # The GOOD bins' boxes reach 35 stage px past the left edge; at the
        # narrowest (260 px for these 310 units) that is 42 units, kept clear.
        "bin_good": (310, 370, scenes.bin_(310, 370, "#3cb371", "GOOD", True, left=48)),
        "bin_bad": (340, 370, scenes.bin_(340, 370, "#e04848", "BAD", False)),
    }
    for kind in ("pu1", "pu2", "pu3", "pu4"):
        s[kind] = (80, 80, ui.rune(kind))
    for name, colour in (("menu_button", "#4fa3e0"), ("home_button", "#4fa3e0"), ("back_button", "#f39c34"),
                         ("next_button", "#3cb371"), ("skip_button", "#f39c34"), ("trash_button", "#e04848")):
        w = 320 if name == "menu_button" else 170
        s[name] = (w, 72, ui.pill_button(w, 72, colour))
    s["go_button"] = (200, 80, ui.pill_button(200, 80, "#3cb371"))
    for i in range(4):
        s[f"officer{i+1}"] = (180, 300, figures.officer(i))
        s[f"portrait{i+1}"] = (80, 80, figures.portrait(i))
    for n, name in enumerate(("boss1", "boss2", "boss3")):
        s[name] = (180, 220, figures.boss(name))
        s[f"bosskill{n+4}"] = (180, 220, figures.boss(name, defeated=True))
    for country in ("china", "philippines", "dubai"):
        s[f"bg_walkway_{country}"] = (1024, 600, scenes.walkway(country, box(f"bg_walkway_{country}")))
        s[f"bg_conveyor_{country}"] = (1024, 600, scenes.conveyor_room(country, box(f"bg_conveyor_{country}")))
        s[f"bg_handheld_{country}"] = (1024, 600, scenes.handheld_room(country, caption_plate(asset_dir, country),
                                                                       box(f"bg_handheld_{country}")))
        s[f"bg_arena_{country}"] = (1024, 600, scenes.arena(country, box(f"bg_arena_{country}")))
    return s


def compose(classes, asset_dir):
    """Class name -> (w, h, body) for everything the catalogue lists."""
    out = dict(singles(asset_dir, classes))
    for prefix, count, country in PASSENGER_FAMILIES:
        for i in range(1, count + 1):
            name = f"{prefix}{i}"
            item = classes[name]["caption"]
            danger = items.ICONS[item].threat
            out[name] = (130, 260, figures.passenger(i + len(prefix), country, items.icon(item), danger))
    for prefix, count in BAG_FAMILIES:
        for i in range(1, count + 1):
            out[f"{prefix}{i}"] = (110, 110, bag(classes[f"{prefix}{i}"]["caption"]))
    for prefix, count in TRAY_FAMILIES:
        for i in range(1, count + 1):
            out[f"{prefix}{i}"] = (150, 110, tray(classes[f"{prefix}{i}"]["caption"]))
    for name, info in classes.items():
        if name.startswith("icon_"):
            out[name] = (80, 80, item_tile(info["caption"]))
    return out


def main():
    asset_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets")
    with open(os.path.join(asset_dir, "classes.json")) as f:
        classes = json.load(f)["classes"]
    art = compose(classes, asset_dir)
    missing = sorted(set(classes) - set(art))
    if missing:
        sys.exit("no art composed for: " + ", ".join(missing))
    out_dir = os.path.join(asset_dir, "art")
    os.makedirs(out_dir, exist_ok=True)
    for name, (w, h, body) in sorted(art.items()):
        if not re.fullmatch(r"[A-Za-z0-9_]+", name):
            sys.exit(f"odd class name {name!r}")
        with open(os.path.join(out_dir, name + ".svg"), "w") as f:
            f.write(document(w, h, body, tuple(classes.get(name, {}).get("bleed", (0, 0, 0, 0)))))
    print(f"wrote {len(art)} pictures to {out_dir}")


if __name__ == "__main__":
    main()
