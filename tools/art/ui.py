"""Badges, buttons, runes, flags and other interface pieces."""

import math

from svg import rect, circle, ellipse, path, line, poly, star, group, place, OUTLINE
from lettering import centred, word, width
from figures import darker
import items

NAVY, SKY, CLOUD, WHITE = "#1f2a44", "#4fa3e0", "#eef5fb", "#ffffff"
GREEN, BRIGHT, RED, ORANGE, GOLD, GOLD_DARK = "#3cb371", "#6ee07a", "#e04848", "#f39c34", "#f7c948", "#d99a1e"


def title(text, w, h):
    u = 11.0
    return centred(text, w / 2, h / 2, u, GOLD, NAVY, weight=15)


def stamp(text, colour, w=520, h=260):
    """A rubber stamp, slightly turned, with a double border."""
    body = [rect(20, 30, w - 40, h - 60, "#ffffff", 26, colour, 10),
            rect(36, 46, w - 72, h - 92, "none", 16, colour, 4)]
    u = min(12.0, (w - 110) / (width(text, 1)))
    body += centred(text, w / 2, h / 2, u, colour, darker(colour, 0.6), weight=u * 1.3, shadow=False)
    return [group(body, f"rotate(-6 {w/2} {h/2})")]


def round_button(colour, symbol):
    body = [circle(45, 48, 40, darker(colour, 0.7), None), circle(45, 44, 40, colour, OUTLINE, 3),
            ellipse(32, 28, 14, 8, "#ffffff", None).replace("/>", ' fill-opacity="0.35"/>')]
    return body + symbol


def go_symbol():
    return [poly([(35, 24), (67, 44), (35, 64)], WHITE, OUTLINE, 3)]


def retry_symbol():
    return [path("M64 44A19 19 0 1 1 56 28", "none", OUTLINE, 12), path("M64 44A19 19 0 1 1 56 28", "none", WHITE, 6),
            poly([(50, 16), (66, 24), (52, 36)], WHITE, OUTLINE, 2.5)]


def home_symbol():
    return [poly([(45, 18), (70, 42), (63, 42), (63, 66), (27, 66), (27, 42), (20, 42)], WHITE, OUTLINE, 3),
            rect(39, 48, 12, 18, SKY, 2, OUTLINE, 2)]


def glow(cx, cy, r, colour):
    return [circle(cx, cy, r * f, colour, None).replace("/>", f' fill-opacity="{a}"/>')
            for f, a in ((1.0, 0.18), (0.86, 0.25), (0.74, 0.35))]


def rune(kind):
    """80 x 80 power-up stones, each with a glow and its own symbol."""
    body = glow(40, 40, 40, GOLD)
    body.append(circle(40, 40, 26, GOLD, OUTLINE, 3))
    body.append(circle(40, 40, 20, GOLD_DARK, None))
    if kind == "pu1":
        body.append(path("M40 56C20 42 24 26 33 26C37 26 40 30 40 32C40 30 43 26 47 26C56 26 60 42 40 56Z", RED, OUTLINE, 2.5))
        body += centred("+1", 40, 40, 2.4, WHITE, NAVY, weight=3, shadow=False)
    elif kind == "pu2":
        body.append(poly([(44, 18), (28, 44), (38, 44), (34, 62), (52, 34), (42, 34)], WHITE, OUTLINE, 2.5))
        body += centred("X2", 58, 60, 1.8, RED, NAVY, weight=2.6, shadow=False)
    elif kind == "pu3":
        body.append(poly(star(40, 40, 20, 9), WHITE, OUTLINE, 2.5))
        body += centred("X2", 40, 41, 1.9, GOLD_DARK, NAVY, weight=2.4, shadow=False)
    elif kind == "pu4":
        body.append(circle(40, 40, 18, WHITE, OUTLINE, 2.5))
        body.append(path("M40 28V40L48 44", "none", NAVY, 3))
        body += centred("+15", 40, 64, 1.8, GREEN, NAVY, weight=2.6, shadow=False)
    return body


def heart(w, h):
    s = min(w, h) / 38
    d = "M19 33C3 22 3 9 11 7C15 6 18 9 19 11C20 9 23 6 27 7C35 9 35 22 19 33Z"
    return [group([path(d, RED, OUTLINE, 2.5), ellipse(12, 13, 3, 2, "#ffffff", None)], f"scale({s:.3f})")]


def lock_sign():
    return [circle(70, 70, 66, "#1f2a44", None).replace("/>", ' fill-opacity="0.8"/>'),
            path("M46 64V48Q46 26 70 26Q94 26 94 48V64", "none", "#aab6c6", 10),
            path("M46 64V48Q46 26 70 26Q94 26 94 48V64", "none", OUTLINE, 3),
            rect(36, 62, 68, 52, GOLD, 10, OUTLINE, 3), circle(70, 82, 7, NAVY, None), rect(67, 84, 6, 16, NAVY, 2, None)]


def pill_button(w, h, colour):
    r = h / 2 - 4
    return [rect(4, 8, w - 8, h - 10, darker(colour, 0.65), r, None),
            rect(4, 3, w - 8, h - 10, colour, r, OUTLINE, 3),
            rect(16, 8, w - 32, (h - 10) * 0.32, "#ffffff", r * 0.5, None).replace("/>", ' fill-opacity="0.25"/>')]


def arrow_button():
    # Used for both "previous" and "next": a two-way arrow reads right either side.
    body = round_button(GOLD, [])
    body.append(poly([(18, 44), (34, 30), (34, 38), (56, 38), (56, 30), (72, 44), (56, 58), (56, 50), (34, 50), (34, 58)], WHITE, OUTLINE, 3))
    return body


def arrow_right():
    # A one-way arrow for "next"; "previous" is its mirror image.
    return round_button(GOLD, [poly([(20, 38), (44, 38), (44, 24), (72, 44), (44, 64), (44, 50), (20, 50)], WHITE, OUTLINE, 3)])


def arrow_left():
    return round_button(GOLD, [group([poly([(20, 38), (44, 38), (44, 24), (72, 44), (44, 64), (44, 50), (20, 50)],
                                           WHITE, OUTLINE, 3)], "translate(90 0) scale(-1 1)")])


def check_mark():
    return [circle(28, 28, 25, GREEN, OUTLINE, 3), path("M15 29L24 38L41 19", "none", WHITE, 6)]


def text_box(w=360, h=64):
    return [rect(2, 2, w - 4, h - 4, WHITE, 12, NAVY, 3)]


def balloon(w, h, colour, tail="left"):
    # The tail points down at the speaker: the tutor stands left, the boss right.
    foot = f"H120L70 {h-4}L84 {h-44}" if tail == "left" else f"H{w-84}L{w-46} {h-4}L{w-120} {h-44}"
    return [path(f"M24 4H{w-24}Q{w-4} 4 {w-4} 24V{h-64}Q{w-4} {h-44} {w-24} {h-44}{foot}H24Q4 {h-44} 4 {h-64}V24Q4 4 24 4Z",
                 colour, OUTLINE, 4)]


def hud_bar(box=(0, 0, 1024, 100)):
    # Opaque, so it is a plain copy each frame rather than a blend; across
    # the whole screen and up to its top, by the box its bleed gives.
    x0, y0, x1, y1 = box
    return [rect(x0, y0, x1 - x0, 96 - y0, "#26324f", 0, None), rect(x0, 94, x1 - x0, 6, SKY, 0, None)]


def health_frame():
    return [rect(2, 2, 416, 26, "#11182b", 12, OUTLINE, 3), rect(8, 5, 404, 6, "#ffffff", 3, None).replace("/>", ' fill-opacity="0.12"/>')]


def health_fill():
    return [rect(0, 0, 412, 22, RED, 10, None), rect(6, 3, 400, 6, "#ff9a9a", 3, None)]


def panel_navy(w=900, h=500):
    # Opaque: the hall behind would only clutter what the panel says.
    return [rect(3, 3, w - 6, h - 6, NAVY, 28, SKY, 4), rect(14, 12, w - 28, 10, "#2c3a5c", 5, None)]


def tray_clock():
    body = [circle(45, 48, 40, GOLD_DARK, None), circle(45, 45, 40, GOLD, OUTLINE, 3), circle(45, 45, 30, WHITE, OUTLINE, 2)]
    for i in range(12):
        a = math.radians(i * 30)
        body.append(line(45 + 25 * math.cos(a), 45 + 25 * math.sin(a), 45 + 28 * math.cos(a), 45 + 28 * math.sin(a), NAVY, 2))
    # No hands: the seconds left are written over the face.
    return body


# ---- flags: correct proportions, centred in the 400 x 260 box ----
def flag_frame(fw, fh, body):
    ox, oy = (400 - fw) / 2, (260 - fh) / 2
    return [rect(ox + 6, oy + 8, fw, fh, "#11182b", 6, None).replace("/>", ' fill-opacity="0.35"/>'),
            group(body, f"translate({ox} {oy})"), rect(ox, oy, fw, fh, "none", 4, OUTLINE, 3)]


def china_flag():
    # 3:2; the big star at (5,5) on a 30 x 20 grid, the four small ones
    # each turning a point towards the big star's centre.
    u = 13.0
    body = [rect(0, 0, 30 * u, 20 * u, "#de2910", 0, None), poly(star(5 * u, 5 * u, 3 * u, 3 * u * 0.382), "#ffde00", None)]
    for sx, sy in ((10, 2), (12, 4), (12, 7), (10, 9)):
        a = math.degrees(math.atan2(5 - sy, 5 - sx))
        body.append(poly(star(sx * u, sy * u, u, u * 0.382, 5, a), "#ffde00", None))
    return flag_frame(30 * u, 20 * u, body)


def phil_flag():
    # 2:1; white equilateral triangle at the hoist, an eight-rayed sun at its
    # centre and a five-pointed star in each corner.
    fw, fh = 380, 190
    tw = fh * math.sqrt(3) / 2
    body = [rect(0, 0, fw, fh / 2, "#0038a8", 0, None), rect(0, fh / 2, fw, fh / 2, "#ce1126", 0, None),
            poly([(0, 0), (tw, fh / 2), (0, fh)], "#ffffff", None)]
    cx, cy = tw / 3, fh / 2
    for i in range(8):
        a = math.radians(i * 45)
        for da, length, half in ((0, 40, 3.0), (-10, 31, 2.0), (10, 31, 2.0)):
            b = a + math.radians(da)
            px, py = -math.sin(b), math.cos(b)
            tip = (cx + length * math.cos(b), cy + length * math.sin(b))
            base1 = (cx + 14 * math.cos(b) + half * px, cy + 14 * math.sin(b) + half * py)
            base2 = (cx + 14 * math.cos(b) - half * px, cy + 14 * math.sin(b) - half * py)
            body.append(poly([base1, tip, base2], "#fcd116", None))
    body.append(circle(cx, cy, 15, "#fcd116", None))
    for vx, vy in ((0, 0), (tw, fh / 2), (0, fh)):
        sx, sy = vx + (cx - vx) * 0.2, vy + (cy - vy) * 0.2
        if vx == 0:
            sx = 13
        a = math.degrees(math.atan2(vy - cy, vx - cx))
        body.append(poly(star(sx, sy, 10, 3.9, 5, a), "#fcd116", None))
    return flag_frame(fw, fh, body)


def uae_flag():
    # 2:1; a red band at the hoist a quarter of the length, then green,
    # white and black stripes.
    fw, fh = 380, 190
    body = [rect(0, 0, fw, fh / 3, "#00732f", 0, None), rect(0, fh / 3, fw, fh / 3, "#ffffff", 0, None),
            rect(0, 2 * fh / 3, fw, fh / 3 + 0.5, "#000000", 0, None), rect(0, 0, fw / 4, fh, "#ff0000", 0, None)]
    return flag_frame(fw, fh, body)


def bomb():
    body = glow(40, 44, 38, ORANGE)
    body.append(place(items.icon("bomb with a fuse"), 6, 6, 68))
    return body
