#!/usr/bin/env python3
"""Checks the scene layouts under assets/layouts/ and the asset catalogue assets/classes.json.

Usage: tools/check_layouts.py [assets-dir]

Reports every problem found and exits with status 1 if there is any:
- a file that is not valid JSON or does not have the shape the game's loader reads;
- a scene missing, doubled, unknown, or in a file not named after it;
- a class used by a layout, or needed by the game's code at run time, that the catalogue lacks;
- an instance name used twice in one scene, or one the game's code needs that is missing
  or of the wrong kind;
- an object without a size, lying wholly off the stage, or a tappable thing smaller than 64 px;
- stage HUD under the results buttons, handheld bins off their drop rectangles, and the
  main-menu title halves not meeting at the centre after their slide.
"""

import json
import re
import sys
from pathlib import Path

W, H = 1024, 600
MIN_TAP = 64

SCENES = [
    "Main Menu", "Select Game", "Load Game", "Credits", "High_Scores", "Story_High Scores",
    "Arcade_High_Scores", "Character Selection", "Country Selection", "Tutorial_1", "Tutorial_2",
    "Tutorial_3", "Illegal_Items", "Illegal_Items_2", "Illegal_Items_3", "Illegal_Items_Arcade", "Arcade",
    "China_Walkthrough", "China_Conveyor", "China_Handheld", "Philippines_Walkthrough",
    "Philippines_Conveyor", "Philippines_Handheld", "Dubai_Walkthrough", "Dubai_Conveyor",
    "Dubai_Handheld", "Tutorial_4", "Tutorial_5", "Tutorial_6", "Boss", "Boss2", "Boss3", "Ending_Game",
]

B, L, P, T = "button", "label", "picture", "textfield"


def named(kind, *names):
    return {n: kind for n in names}


PORTRAITS = named(P, "portrait1", "portrait2", "portrait3", "portrait4", "MCdscore_status")


def walkthrough(m, combo):
    return {**named(L, f"{m}_username", f"score_{m}", f"target_{m}",
                    f"timer_{m}", f"ready_{m}", combo),
            **named(P, f"badge1_{m}", f"badge2_{m}", f"badge3_{m}"), **PORTRAITS}


def conveyor(p):
    return {**named(L, f"{p}con_username", f"{p}scorecon", f"{p}target_con", f"{p}timer_con", f"{p}ready_con"),
            **named(P, f"{p}conveyor_belt", f"{p}badge1_con", f"{p}badge2_con", f"{p}badge3_con"), **PORTRAITS}


def handheld(p):
    return {**named(L, f"{p}hand_username", f"{p}score_hand", f"{p}target_hand", f"{p}timer_hand",
                    f"{p}ready_hand", "traytime"),
            **named(P, f"{p}badge1_hand", f"{p}badge2_hand", f"{p}badge3_hand"), **PORTRAITS}


BOSS = {**named(L, "boss_username", "score_boss", "timer_boss", "ready_boss"),
        **named(P, "healthBar", "barColor", "badge1_boss", "badge2_boss", "badge3_boss", "MCddamage_status"),
        **PORTRAITS}


def briefing(k, tutor_balloon, boss_next):
    return {**named(P, tutor_balloon, f"b{k - 3}_balloon"),
            **named(L, f"tut{k}_tutballoon", f"tut{k}_bossballoon"),
            **named(B, f"next_tut{k}", boss_next)}


# The instance names the game's code reaches, per scene, with the kind each must have.
REQUIRED = {
    "Main Menu": {**named(P, "title_left", "title_right"),
                  **named(B, "btn_story", "btn_arcade", "btn_highscore", "btn_credits")},
    "Select Game": named(B, "newGame", "loadGame", "SG_home_btn"),
    "Load Game": named(B, "btnGo_Load", "trash_game", "loadgoBack_SG"),
    "Credits": named(B, "home_credits"),
    "High_Scores": named(B, "HS_Story", "HS_Arcade", "HS_home_btn"),
    "Story_High Scores": {**named(L, "story_names", "story_scores"), **named(B, "home_btn", "trash_btn")},
    "Arcade_High_Scores": {**named(L, "arcade_names", "arcade_scores"),
                           **named(B, "arcadehs_home_btn", "arcadehs_trash_btn")},
    "Character Selection": {**named(B, "btn_officer1", "btn_officer2", "btn_officer3", "btn_officer4",
                                    "btn_next", "newgoBack_SG", "story_home"),
                            **named(P, "img_check1", "img_check2", "img_check3", "img_check4"),
                            **named(T, "input_name"), **named(L, "required_txt")},
    "Country Selection": {**named(P, "china_flag", "phil_flag", "dubai_flag", "lock_country"),
                          **named(L, "china_caption", "phil_caption", "dubai_caption"),
                          **named(B, "prev_country", "next_country", "btn_goTutorial", "go1_back")},
    "Tutorial_1": {**named(L, "tut_balloon"), **named(B, "next_tut", "skip_tut1", "go2_back")},
    "Tutorial_2": {**named(L, "tut2_balloon"), **named(B, "next_tut2", "skip_tut2")},
    "Tutorial_3": {**named(L, "tut3_balloon"), **named(B, "next_tut3", "skip_tut3")},
    "Illegal_Items": named(B, "btnGo", "go3_back"),
    "Illegal_Items_2": named(B, "btnGo_Con", "go4_back"),
    "Illegal_Items_3": named(B, "btnGo_Hand", "go5_back"),
    "Illegal_Items_Arcade": named(B, "btnGo"),
    "Arcade": {**named(P, "arcade_badge1", "arcade_badge2", "arcade_badge3"), **named(L, "gplayedtext"),
               **named(B, "arcade_btnGo", "arc_home", "btn_help")},
    "China_Walkthrough": walkthrough("c1", "c1_combo"),
    "Philippines_Walkthrough": walkthrough("p1", "combo_p1"),
    "Dubai_Walkthrough": walkthrough("d1", "combo_d1"),
    "China_Conveyor": conveyor(""),
    "Philippines_Conveyor": conveyor("p2_"),
    "Dubai_Conveyor": conveyor("d2_"),
    "China_Handheld": handheld(""),
    "Philippines_Handheld": handheld("p3_"),
    "Dubai_Handheld": handheld("d3_"),
    "Tutorial_4": briefing(4, "tutorballoon", "next_bossballoon"),
    "Tutorial_5": briefing(5, "tutorballoon2", "next_boss2balloon"),
    "Tutorial_6": briefing(6, "tutorballoon3", "next_boss3balloon"),
    "Boss": BOSS, "Boss2": BOSS, "Boss3": BOSS,
    "Ending_Game": {**named(L, "congrats_txt"), **named(B, "save_Story")},
}
assert sorted(REQUIRED) == sorted(SCENES)

# Classes the game's code creates sprites of at run time.
RUNTIME_CLASSES = (
    [f"Legal1_{i}" for i in range(1, 21)] + [f"Illegal1_{i}" for i in range(1, 21)]
    + [f"Legal2_{i}" for i in range(1, 11)] + [f"Illegal2_{i}" for i in range(1, 13)]
    + [f"Legal3_{i}" for i in range(1, 11)] + [f"Illegal3_{i}" for i in range(1, 11)]
    + [f"Legal_Con{i}" for i in range(1, 19)] + [f"Illegal_Con{i}" for i in range(1, 19)]
    + [f"Legal_Hand{i}" for i in range(1, 18)] + [f"Illegal_Hand{i}" for i in range(1, 19)]
    + ["pu1", "pu2", "pu3", "pu4", "boss1", "boss2", "boss3", "bosskill4", "bosskill5", "bosskill6", "Bomb",
       "cleared", "failed", "go", "retry", "homebtn", "officer1", "officer2", "officer3", "officer4"]
)

STAGES = ["China_Walkthrough", "Philippines_Walkthrough", "Dubai_Walkthrough", "China_Conveyor",
          "Philippines_Conveyor", "Dubai_Conveyor", "China_Handheld", "Philippines_Handheld", "Dubai_Handheld",
          "Boss", "Boss2", "Boss3"]

# Results buttons the stage code puts on screen: (x, y) of a 90 x 90 round button.
RESULT_BUTTONS = [(970, 50), (950, 530)]

# Drop rectangles of the handheld bins in tray positions: x0, x1, y0, y1.
BINS = {
    "China_Handheld": ((-35, 275, 230, 600), (620, 960, 230, 600)),
    "Philippines_Handheld": ((-35, 225, 230, 500), (620, 910, 230, 500)),
    "Dubai_Handheld": ((-35, 225, 230, 500), (620, 910, 230, 500)),
}

COLOUR = re.compile(r"^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$")
OBJECT_KEYS = {"name", "kind", "class", "x", "y", "w", "h", "anchor", "visible", "alpha", "text", "size",
               "bold", "color", "align", "fill", "font"}
KINDS = {P, B, L, T}

problems = []


def problem(where, text):
    problems.append(f"{where}: {text}")


def is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def check_anchor(where, a):
    if not (isinstance(a, list) and len(a) == 2 and all(is_number(v) and 0 <= v <= 1 for v in a)):
        problem(where, f"anchor {a!r} is not [ax, ay] with values in 0..1")
        return False
    return True


def slug(scene):
    return re.sub(r"[ \-]", "_", scene.lower())


def load_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        problem(path, f"cannot read: {e}")
        return None


def check_classes(path):
    data = load_json(path)
    if data is None:
        return {}
    if not isinstance(data, dict) or not isinstance(data.get("classes"), dict):
        problem(path, 'expected { "classes": { ... } }')
        return {}
    classes = data["classes"]
    for name, e in classes.items():
        where = f"{path.name}: class {name}"
        if not isinstance(e, dict):
            problem(where, "entry is not an object")
            continue
        unknown = set(e) - {"w", "h", "anchor", "fill", "caption", "bleed"}
        if unknown:
            problem(where, f"unknown keys {sorted(unknown)}")
        for k in ("w", "h"):
            if not (is_number(e.get(k)) and e[k] > 0):
                problem(where, f'"{k}" must be a positive number')
        if "anchor" in e:
            check_anchor(where, e["anchor"])
        if "fill" in e and not (isinstance(e["fill"], str) and COLOUR.match(e["fill"])):
            problem(where, f"fill {e['fill']!r} is not #rrggbb or #rrggbbaa")
        if "caption" in e and not isinstance(e["caption"], str):
            problem(where, "caption is not text")
        if "bleed" in e and not (isinstance(e["bleed"], list) and len(e["bleed"]) == 4
                                 and all(is_number(v) and v >= 0 for v in e["bleed"])):
            problem(where, "bleed is not four sizes of 0 or more: [left, top, right, bottom]")
    for name in RUNTIME_CLASSES:
        if name not in classes:
            problem(path.name, f"class {name} needed at run time is missing")
    return classes


def box(o, classes):
    """Left, top, right, bottom of an object as the loader places it, or None without a size."""
    c = classes.get(o.get("class", ""), {})
    w = o.get("w", c.get("w", 0))
    h = o.get("h", c.get("h", 0))
    ax, ay = o.get("anchor", c.get("anchor", [0.5, 0.5]))
    if not (w > 0 and h > 0):
        return None
    left = o["x"] - ax * w
    top = o["y"] - ay * h
    return left, top, left + w, top + h


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_object(where, o, classes):
    if not isinstance(o, dict):
        problem(where, "object is not a JSON object")
        return False
    unknown = set(o) - OBJECT_KEYS
    if unknown:
        problem(where, f"unknown keys {sorted(unknown)}")
    ok = True
    if o.get("kind", P) not in KINDS:
        problem(where, f"kind {o.get('kind')!r} is not one of {sorted(KINDS)}")
        ok = False
    for k in ("x", "y"):
        if not is_number(o.get(k)):
            problem(where, f'"{k}" is missing or not a number')
            ok = False
    for k in ("w", "h", "size", "alpha"):
        if k in o and not (is_number(o[k]) and o[k] >= 0):
            problem(where, f'"{k}" must be a number of 0 or more')
            ok = False
    if "anchor" in o and not check_anchor(where, o["anchor"]):
        ok = False
    for k in ("name", "class", "text"):
        if k in o and not isinstance(o[k], str):
            problem(where, f'"{k}" is not text')
            ok = False
    for k in ("visible", "bold"):
        if k in o and not isinstance(o[k], bool):
            problem(where, f'"{k}" is not true or false')
    for k in ("color", "fill"):
        if k in o and not (isinstance(o[k], str) and COLOUR.match(o[k])):
            problem(where, f"{k} {o[k]!r} is not #rrggbb or #rrggbbaa")
    if "align" in o and o["align"] not in ("left", "center", "right"):
        problem(where, f"align {o['align']!r} is not left, center or right")
    if "class" in o and o["class"] not in classes:
        problem(where, f"class {o['class']} is not in classes.json")
    return ok


def check_title_slide(scene, objs, classes):
    left, right = objs.get("title_left"), objs.get("title_right")
    if not left or not right:
        return
    lx, rx = left["x"], right["x"]
    if not (lx < W / 2 < rx):
        problem(scene, "title_left must start left of the centre and title_right right of it")
        return
    # The per-frame update moves each half in 15 px steps until it has passed the centre.
    while lx <= W / 2:
        lx += 15
    while rx >= W / 2:
        rx -= 15
    lb = box({**left, "x": lx}, classes)
    rb = box({**right, "x": rx}, classes)
    if lb is None or rb is None:
        return
    gap = rb[0] - lb[2]
    if abs(gap) > 15:
        problem(scene, f"after the slide the title halves' inner edges are {gap:+.0f} px apart")


def check_layout(path, classes, seen):
    data = load_json(path)
    if data is None:
        return
    if not isinstance(data, dict) or not isinstance(data.get("scene"), str) \
            or not isinstance(data.get("objects"), list):
        problem(path.name, 'expected { "scene": "...", "objects": [ ... ] }')
        return
    scene = data["scene"]
    if scene not in SCENES:
        problem(path.name, f"unknown scene {scene!r}")
    if path.stem != slug(scene):
        problem(path.name, f"scene {scene!r} belongs in {slug(scene)}.json")
    seen.setdefault(scene, []).append(path.name)
    if "background" in data and not (isinstance(data["background"], str) and COLOUR.match(data["background"])):
        problem(path.name, f"background {data['background']!r} is not a colour")

    objs = {}
    for i, o in enumerate(data["objects"]):
        where = f"{path.name}: object {i}" + (f" ({o['name']})" if isinstance(o, dict) and "name" in o else "")
        if not check_object(where, o, classes):
            continue
        b = box(o, classes)
        if b is None:
            problem(where, "has no size: give w and h or a class")
            continue
        if not overlaps(b, (0, 0, W, H)):
            problem(where, "lies wholly off the stage")
        kind = o.get("kind", P)
        if kind in (B, T) and min(b[2] - b[0], b[3] - b[1]) < MIN_TAP:
            problem(where, f"a {kind} must be at least {MIN_TAP} px on its short side")
        name = o.get("name")
        if name:
            if name in objs:
                problem(where, f"instance name {name} is used twice")
            objs[name] = o
            if scene in STAGES and kind != B and not name.endswith("conveyor_belt"):
                for (rx, ry) in RESULT_BUTTONS:
                    if overlaps(b, (rx - 45, ry - 45, rx + 45, ry + 45)):
                        problem(where, f"lies under the results button at ({rx}, {ry})")

    for name, kind in REQUIRED.get(scene, {}).items():
        if name not in objs:
            problem(path.name, f"{scene} needs an object named {name}")
        elif objs[name].get("kind", P) != kind:
            problem(path.name, f"{name} must be a {kind}, not a {objs[name].get('kind', P)}")

    if scene == "Main Menu":
        check_title_slide(path.name, objs, classes)

    if scene in BINS:
        want = {"bin_good": BINS[scene][0], "bin_bad": BINS[scene][1]}
        for klass, (x0, x1, y0, y1) in want.items():
            found = [box(o, classes) for o in data["objects"] if isinstance(o, dict) and o.get("class") == klass]
            if len(found) != 1:
                problem(path.name, f"expected one {klass} picture, found {len(found)}")
            elif found[0] is not None and any(abs(a - b) > 0.5 for a, b in zip(found[0], (x0, y0, x1, y1))):
                problem(path.name, f"{klass} is drawn at {found[0]}, its drop rectangle is {(x0, y0, x1, y1)}")


def main():
    assets = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "assets"
    classes = check_classes(assets / "classes.json")
    seen = {}
    files = sorted((assets / "layouts").glob("*.json"))
    if not files:
        problem(str(assets / "layouts"), "no layout files")
    for f in files:
        check_layout(f, classes, seen)
    for scene in SCENES:
        if scene not in seen:
            problem("layouts", f"no layout for scene {scene!r}")
        elif len(seen[scene]) > 1:
            problem("layouts", f"scene {scene!r} is laid out in {len(seen[scene])} files: {seen[scene]}")
    for p in problems:
        print(p)
    print(f"{len(files)} layouts, {len(classes)} classes, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
