"""Scene backdrops and stage furniture at stage size (1024 x 600).

A backdrop is drawn over its box grown by its bleed (the catalogue's
"bleed", make_art.py): `box` is (x0, y0, x1, y1) in the stage's units. What
lies in the stage is drawn as it always was; what reaches past its edges
goes on to the box's, and what is added there lies wholly outside the stage,
so the play area's pixels stay as they are."""

from svg import rect, circle, ellipse, path, line, poly, star, group, linear_gradient, OUTLINE
from lettering import centred
from figures import darker

NAVY, SKY, CLOUD, WHITE = "#1f2a44", "#4fa3e0", "#eef5fb", "#ffffff"

COUNTRY = {
    "china": {"wall": "#2e8b57", "trim": "#f6c90e", "accent": "#d7263d", "floor": "#c9d3e0", "night": "#1f2a44"},
    "philippines": {"wall": "#0038a8", "trim": "#fcd116", "accent": "#ce1126", "floor": "#d8dee8", "night": "#14306e"},
    "dubai": {"wall": "#e9c98b", "trim": "#1b998b", "accent": "#23395b", "floor": "#efe3c8", "night": "#23395b"},
}


def faded(el, a):
    return el.replace("/>", f' fill-opacity="{a}"/>')


STAGE = (0, 0, 1024, 600)


def across(box, y, h):
    """A band the width of the box; one that met the stage's top or bottom reaches the box's."""
    x0, y0, x1, y1 = box
    top = y0 if y <= 0 else y
    bottom = y1 if y + h >= 600 else y + h
    return x0, top, x1 - x0, bottom - top


def band(box, y, h, fill, rx=0, stroke=None, sw=3):
    x, top, w, hh = across(box, y, h)
    return rect(x, top, w, hh, fill, rx, stroke, sw)


def outside(x1, y1, x2, y2, margin=3):
    """The parts of a segment that lie outside the stage (by a margin for its stroke)."""
    cuts = [0.0, 1.0]
    for a, b, edge in ((x1, x2, -margin), (x1, x2, 1024 + margin), (y1, y2, -margin), (y1, y2, 600 + margin)):
        if a != b:
            t = (edge - a) / (b - a)
            if 0 < t < 1:
                cuts.append(t)
    cuts.sort()
    parts = []
    for t0, t1 in zip(cuts, cuts[1:]):
        tm = (t0 + t1) / 2
        mx, my = x1 + (x2 - x1) * tm, y1 + (y2 - y1) * tm
        if -margin < mx < 1024 + margin and -margin < my < 600 + margin:
            continue
        parts.append((x1 + (x2 - x1) * t0, y1 + (y2 - y1) * t0, x1 + (x2 - x1) * t1, y1 + (y2 - y1) * t1))
    return parts



def concourse(box=STAGE):
    """The bright airport hall behind the menus."""
    x0, y0, x1, y1 = box
    body = [linear_gradient("sky", "#8fd0ff", "#dff1ff"), rect(x0, 0, x1 - x0, 600, "url(#sky)", 0, None)]
    # far runway; the main menu's clouds and plane take off over it as it is
    # drawn (platform/look/motion.cpp), with these window posts drawn again over them
    body.append(rect(x0, 300, x1 - x0, 40, "#b9d7b0", 0, None))
    # window frames
    for x in range(-128 * 2, 1025 + 128 * 2, 128):
        if x0 - 8 < x < x1 + 8:
            body.append(rect(x - 8, 40, 16, 320, "#8aa0b8", 0, None))
    body.append(rect(x0, 32, x1 - x0, 16, "#8aa0b8", 0, None))
    body.append(rect(x0, 352, x1 - x0, 16, "#8aa0b8", 0, None))
    # ceiling and floor
    body.append(band(box, 0, 34, "#eef5fb"))
    for x in range(32 - 96 * 3, 1024 + 96 * 3, 96):
        if x1 > x and x + 40 > x0:
            body.append(rect(x, 8, 40, 10, "#ffffff", 5, "#c9d3e0", 2))
    body.append(band(box, 366, 234, "#d9e2ee"))
    for x in range(-200, 1224, 110):
        top = 512 + (x - 512) * 0.25
        # the same line, drawn on to the box's foot
        end = top + (x - top) * (y1 - 366) / (600 - 366)
        body.append(line(top, 366, round(end, 2), y1, "#c5d0df", 3))
    for y in (400, 450, 520):
        body.append(line(x0, y, x1, y, "#c5d0df", 2))
    # departure board and potted plants
    # clear of the title, which slides in across the top
    # clear of the sliding title, and hidden behind the wide panels
    body.append(rect(772, 190, 176, 100, NAVY, 10, "#8aa0b8", 4))
    for i in range(4):
        body.append(rect(784, 204 + i * 20, 90, 11, "#f7c948", 3, None))
        body.append(rect(882, 204 + i * 20, 54, 11, "#6ee07a" if i % 2 == 0 else "#e04848", 3, None))
    plants = [40, 984] + [px for px in (-100, 1124) if x0 < px - 30 and px + 30 < x1]
    for px in plants:
        body.append(rect(px - 22, 500, 44, 50, "#b07a45", 8, OUTLINE, 3))
        for dx in (-18, 0, 18):
            body.append(ellipse(px + dx, 482, 12, 30, "#3cb371", OUTLINE, 2))
    body.append(ellipse(512, 590, 480, 10, "#c5d0df", None))
    return body


def walkway(country, box=STAGE):
    c = COUNTRY[country]
    x0, y0, x1, y1 = box
    body = [band(box, 0, 600, c["wall"])]
    body.append(band(box, 0, 60, darker(c["wall"], 0.8)))
    body.append(rect(x0, 470, x1 - x0, 10, c["trim"], 0, None))
    # windows with the country's colours in glass, two more past the stage's sides
    windows = [60, 250, 690, 880] + [x for x in (-150, 1064) if x0 < x - 4 and x + 114 < x1]
    for x in windows:
        body.append(rect(x, 140, 110, 170, "#bfe3f5", 8, OUTLINE, 4))
        body.append(line(x + 55, 140, x + 55, 310, OUTLINE, 3))
        body.append(faded(rect(x + 8, 150, 30, 150, WHITE, 0, None), 0.35))
    body += motifs(country)
    # queue posts and ropes each side
    for x in (210, 360, 664, 814):
        body.append(rect(x - 6, 400, 12, 80, "#aab6c6", 3, OUTLINE, 2))
        body.append(circle(x, 398, 9, c["trim"], OUTLINE, 2))
    body.append(path("M216 420Q285 450 354 420", "none", c["accent"], 6))
    body.append(path("M670 420Q739 450 808 420", "none", c["accent"], 6))
    # arrow sign towards the gate
    body.append(rect(412, 112, 200, 50, NAVY, 10, c["trim"], 3))
    body.append(poly([(480, 126), (530, 126), (530, 118), (556, 137), (530, 156), (530, 148), (480, 148)], c["trim"], OUTLINE, 2))
    return body


def motifs(country):
    """A touch of the country on the wall between the windows."""
    c = COUNTRY[country]
    body = []
    if country == "china":
        for x in (205, 840):  # red lanterns with gold tassels
            body += [line(x, 60, x, 150, OUTLINE, 2), ellipse(x, 180, 26, 32, "#d7263d", OUTLINE, 3),
                     rect(x - 14, 144, 28, 8, "#f6c90e", 2, OUTLINE, 2), rect(x - 14, 208, 28, 8, "#f6c90e", 2, OUTLINE, 2),
                     line(x, 216, x, 238, "#f6c90e", 3), line(x, 150, x, 210, "#b01e31", 2)]
    elif country == "philippines":
        for x in (205, 840):  # a sun with eight rays, as on the flag
            for i in range(8):
                import math
                a = math.radians(i * 45)
                body.append(line(x + 22 * math.cos(a), 200 + 22 * math.sin(a), x + 40 * math.cos(a), 200 + 40 * math.sin(a), "#fcd116", 6))
            body.append(circle(x, 200, 18, "#fcd116", OUTLINE, 2))
    else:
        for x in (205, 840):  # a pointed arch with a lamp
            body += [path(f"M{x-34} 320V210Q{x-34} 170 {x} 150Q{x+34} 170 {x+34} 210V320Z", "#1b998b", OUTLINE, 3),
                     circle(x, 230, 10, "#f6c90e", OUTLINE, 2)]
    return body


def walkway_floor(box=(0, 0, 1024, 90)):
    """The floor along the stage's foot; box in its own units (1024 x 90)."""
    x0, y0, x1, y1 = box
    body = [rect(x0, 0, x1 - x0, y1, "#c9d3e0", 0, None), rect(x0, 0, x1 - x0, 8, "#aab6c6", 0, None)]
    for x in range(-64 * 4, 1024 + 64 * 4, 64):
        end_x = x - 30 * (y1 - 8) / 82
        if 0 <= x < 1024:
            body.append(line(x, 8, round(end_x, 2), y1, "#b3bfcf", 2))
        else:
            # outside the stage's 1024 x 90 strip only
            for a, b, cc, d in outside(x, 8, end_x, y1, 3):
                if a < -3 or a > 1027 or cc < -3 or cc > 1027 or min(b, d) > 93:
                    body.append(line(round(a, 2), round(b, 2), round(cc, 2), round(d, 2), "#b3bfcf", 2))
    return body


def metal_detector():
    """240 x 310 arch; the opening stays clear so the passenger shows through."""
    body = [ellipse(120, 302, 116, 8, NAVY, None).replace("/>", ' fill-opacity="0.3"/>'),
            rect(8, 40, 44, 266, "#b8c4d6", 10, OUTLINE, 3), rect(188, 40, 44, 266, "#b8c4d6", 10, OUTLINE, 3),
            rect(0, 4, 240, 50, "#8a94a8", 14, OUTLINE, 3), rect(80, 16, 80, 24, NAVY, 6, OUTLINE, 2),
            circle(98, 28, 6, "#6ee07a", None), circle(120, 28, 6, "#f7c948", None), circle(142, 28, 6, "#e04848", None)]
    for y in range(80, 300, 28):
        body.append(rect(18, y, 24, 10, "#8a94a8", 4, None))
        body.append(rect(198, y, 24, 10, "#8a94a8", 4, None))
    return body


def conveyor_room(country, box=STAGE):
    c = COUNTRY[country]
    x0, y0, x1, y1 = box
    body = [band(box, 0, 600, c["wall"])]
    body.append(band(box, 100, 500, darker(c["wall"], 0.82)))
    for x in range(-64 * 3, 1024 + 64 * 3, 64):
        if x0 - 2 < x < x1:
            body.append(rect(x, 100, 2, y1 - 100, darker(c["wall"], 0.7), 0, None))
    # hazard strips between the lanes, on past the stage's foot
    for x in (336, 688):
        body.append(rect(x - 10, 100, 20, 500 + (y1 - 600 + 4 if y1 > 600 else 0), c["trim"], 0, OUTLINE, 2))
    return body


def belt_lane(box=(0, 0, 150, 500)):
    """150 x 500, reaching on down past the stage's foot by the box."""
    x0, y0, x1, y1 = box
    return [rect(0, 0, 150, y1 + (8 if y1 > 500 else 0), "#3a4256", 8, OUTLINE, 3), rect(8, 0, 8, y1, "#aab6c6", 0, None),
            rect(134, 0, 8, y1, "#aab6c6", 0, None)]


def conveyor_rollers():
    """Light roller bars over the three lanes; the game slides this along."""
    body = []
    for lane_x in (99, 450, 800):
        for y in range(0, 800, 40):
            body.append(faded(rect(lane_x - 62, y, 124, 10, "#eef5fb", 4, None), 0.22))
    return body


def xray_hood():
    body = [rect(0, 0, 170, 40, "#1f2a44", 8, OUTLINE, 2)]
    for x in range(6, 170, 20):
        body.append(poly([(x, 4), (x + 10, 4), (x + 4, 14), (x - 6, 14)], "#f7c948", None))
    for x in range(8, 170, 12):
        body.append(rect(x, 18, 9, 26, "#4a5162", 2, None))
    return body


def handheld_room(country, plate, box=STAGE):
    c = COUNTRY[country]
    x0, y0, x1, y1 = box
    body = [band(box, 0, 600, c["wall"]), band(box, 380, 220, darker(c["wall"], 0.75)),
            rect(x0, 372, x1 - x0, 14, c["accent"], 0, None)]
    # the stage's last one already reaches past its right edge
    panels = list(range(40, 1024, 140)) + [x for x in (-100, 1160) if x0 < x + 90 and x < x1]
    for x in panels:
        body.append(faded(rect(x, 120, 90, 200, WHITE, 10, None), 0.18))
    # A plate under the "TRAY TIME" caption, which the floor would swallow.
    body.append(rect(428, 407, 164, 30, plate, 15, OUTLINE if plate != NAVY else CLOUD, 3))
    return body + motifs(country)


def xray_scanner():
    """210 x 170: the machine frame and its dark screen where trays show."""
    return [rect(0, 0, 210, 170, "#8a94a8", 14, OUTLINE, 3), rect(14, 14, 182, 126, "#0e1a2e", 6, OUTLINE, 2),
            faded(rect(20, 20, 170, 20, "#4fa3e0", 4, None), 0.15), rect(18, 146, 40, 14, "#3cb371", 4, OUTLINE, 1.5),
            rect(152, 146, 40, 14, "#e04848", 4, OUTLINE, 1.5)]


def bin_(w, h, colour, word_, tick, left=0):
    """The bin fills its box but for `left` clear units on its left, where the
    box reaches past the stage's edge."""
    bw = w - left
    mid = left + bw / 2
    body = [rect(left + 6, 30, bw - 12, h - 36, colour, 18, OUTLINE, 4),
            rect(left + 2, 14, bw - 4, 36, darker(colour, 0.75), 14, OUTLINE, 4),
            faded(rect(left + 24, 64, bw - 48, 40, WHITE, 12, None), 0.2)]
    body += centred(word_, mid, h * 0.45, 7, WHITE, OUTLINE, weight=9)
    if tick:
        body.append(path(f"M{mid-40} {h*0.72}L{mid-10} {h*0.72+30}L{mid+44} {h*0.72-34}", "none", OUTLINE, 22))
        body.append(path(f"M{mid-40} {h*0.72}L{mid-10} {h*0.72+30}L{mid+44} {h*0.72-34}", "none", WHITE, 12))
    else:
        d = f"M{mid-36} {h*0.72-36}L{mid+36} {h*0.72+36}M{mid+36} {h*0.72-36}L{mid-36} {h*0.72+36}"
        body.append(path(d, "none", OUTLINE, 22))
        body.append(path(d, "none", WHITE, 12))
    return body


def stars(seed, box=STAGE):
    body = []
    x = seed
    for i in range(40):
        x = (x * 1103515245 + 12345) % 2147483648
        sx, sy = x % 1024, (x >> 11) % 300
        body.append(circle(sx, sy, 1.5 + (i % 3) * 0.6, "#ffffff", None))
    # more of the sky past the stage's edges, none of them in it
    x0, y0, x1, y1 = box
    w, h = x1 - x0, 300 - y0
    for i in range(40, 40 + int(40 * (w * h - 1024 * 300) / (1024 * 300))):
        x = (x * 1103515245 + 12345) % 2147483648
        sx, sy = x0 + x % w, y0 + (x >> 11) % h
        r = 1.5 + (i % 3) * 0.6
        if -r - 1 < sx < 1024 + r + 1 and -r - 1 < sy:
            continue
        body.append(circle(sx, sy, r, "#ffffff", None))
    return body


def arena(country, box=STAGE):
    c = COUNTRY[country]
    x0, y0, x1, y1 = box
    body = [linear_gradient("night", c["night"], darker(c["night"], 0.55)), rect(x0, 0, x1 - x0, 600, "url(#night)", 0, None)]
    if y0 < 0:  # the sky above goes on in the gradient's top colour
        body.append(rect(x0, y0, x1 - x0, -y0, c["night"], 0, None))
    body += stars({"china": 7, "philippines": 11, "dubai": 23}[country], box)
    sil = "#0d1424"
    if country == "china":
        body.append(circle(820, 120, 50, "#f6c90e", None))
        # the wall winding over the hills, with battlements and a watchtower
        import math
        body.append(path("M0 430Q160 340 320 400T640 380T1024 400V600H0Z", "#13301f", None))
        if x0 < 0:
            body.append(path(f"M{x0} 380Q-90 410 0 430V{y1}H{x0}Z", "#13301f", None))
        if x1 > 1024:
            body.append(path(f"M1024 400Q1110 392 {x1} 420V{y1}H1024Z", "#13301f", None))
        if y1 > 600:
            body.append(rect(x0, 600, x1 - x0, y1 - 600, "#13301f", 0, None))
        # the same points and battlements as ever in the stage: a start on a battlement's step
        start = -24 * math.ceil((8 - x0) / 24) if x0 < 0 else 0
        ys = [(x, 392 + 28 * math.sin(x / 150.0)) for x in range(start, max(1033, x1 + 9), 8)]
        top = "M" + "L".join(f"{x} {y:.1f}" for x, y in ys)
        bottom = "L".join(f"{x} {y + 26:.1f}" for x, y in reversed(ys))
        body.append(path(top + "L" + bottom + "Z", "#4d5f58", "#0d1424", 2))
        for x, y in ys[::3]:
            body.append(rect(x - 6, y - 10, 12, 11, "#4d5f58", 0, "#0d1424", 1.5))
        tx = 640
        ty = 392 + 28 * math.sin(tx / 150.0)
        body.append(rect(tx - 34, ty - 70, 68, 72, "#4d5f58", 0, "#0d1424", 2))
        body.append(rect(tx - 12, ty - 44, 24, 30, "#0d1424", 12, None))
        for k in range(4):
            body.append(rect(tx - 34 + k * 20, ty - 82, 12, 13, "#4d5f58", 0, "#0d1424", 1.5))
        body.append(rect(140, 250, 60, 140, sil, 0, None))
        for i, (wd, y) in enumerate(((150, 250), (120, 200), (90, 155))):
            body.append(path(f"M{170-wd/2} {y}Q{170} {y-34} {170+wd/2} {y}Z", "#d7263d", None))
            body.append(rect(170 - wd * 0.3, y, wd * 0.6, 46, sil, 0, None))
        body.append(path("M166 110H174V130H166Z", "#f6c90e", None))
    elif country == "philippines":
        body.append(circle(200, 130, 46, "#fcd116", None))
        # the volcano with palms and a stilt house
        body.append(path("M300 520L560 220Q600 200 640 220L900 520Z", "#1d3f80", None))
        body.append(path("M560 220L520 300L545 290L530 360M640 220L670 290L655 285L690 350", "none", "#ce1126", 4))
        body.append(path("M560 220Q600 200 640 220L620 250Q600 240 580 250Z", "#ce1126", None))
        body.append(band(box, 500, 100, "#071530"))
        palms = [(120, 200), (190, 150), (900, 180)] + [(px, h) for px, h in ((-100, 170), (1110, 190)) if x0 < px - 60 and px + 60 < x1]
        for px, h in palms:
            body.append(path(f"M{px} 520Q{px+10} {520-h/2} {px+4} {520-h}", "none", sil, 10))
            for dx, dy in ((-50, 20), (50, 20), (-34, -12), (34, -12)):
                body.append(path(f"M{px+4} {520-h}Q{px+4+dx/2} {520-h+dy-20} {px+4+dx} {520-h+dy+10}", "none", sil, 8))
        body.append(poly([(700, 470), (760, 430), (820, 470)], sil, None))
        body.append(rect(712, 470, 96, 34, sil, 0, None))
    else:
        body.append(path("M860 90A42 42 0 1 0 900 150A34 34 0 1 1 860 90Z", "#e9c98b", None))
        # the skyline with the tall tower, on past the stage's sides
        body.append(band(box, 520, 80, "#0d1424"))
        towers = [(20, 60, 160), (90, 50, 220), (150, 70, 140), (600, 60, 200), (670, 40, 260), (720, 80, 150),
                  (820, 60, 190), (890, 70, 120), (960, 64, 170), (230, 50, 120)]
        towers += [(x, w, h) for x, w, h in ((-180, 56, 150), (-110, 44, 230), (-56, 50, 130), (1030, 60, 180),
                                             (1100, 46, 240), (1152, 56, 140)) if x0 <= x and x + w <= x1]
        for x, w, h in towers:
            body.append(rect(x, 520 - h, w, h, "#16223a", 0, None))
            for wy in range(540 - h, 510, 24):
                body.append(rect(x + 10, wy, 8, 8, "#f6c90e", 0, None))
        body.append(path("M440 520L452 300L466 300L476 160L488 160L496 40L500 10L504 40L512 160L524 160L534 300L548 300L560 520Z", "#16223a", None))
        body.append(path("M300 520V400Q330 340 360 400V520Z", "#1b998b", None))
        body.append(rect(x0, 516, x1 - x0, 8, "#1b998b", 0, None))
    body.append(faded(band(box, 560, 40, "#000000"), 0.35))
    return body
