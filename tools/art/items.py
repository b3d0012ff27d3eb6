"""One icon per catalogue item, drawn in a 100 x 100 box. The same sketch
serves a passenger's hand, the item lists and the x-ray views: only the
palette changes. Dangerous things keep dangerous outlines (blades, barrels,
fuses) so they read by shape, not by colour alone."""

from typing import Callable, NamedTuple

from svg import rect, circle, ellipse, path, line, poly, star, group

# Colours by what a part is made of.
TRUE_COLOURS = {
    "metal": "#aab6c6", "steel": "#d7dee8", "dark": "#4a5162", "black": "#2b2f3a",
    "wood": "#b07a45", "leather": "#8b5a2b", "red": "#e04848", "orange": "#f39c34",
    "gold": "#f7c948", "green": "#3cb371", "jade": "#2e8b57", "blue": "#4fa3e0",
    "navy": "#1f2a44", "paper": "#ffffff", "cream": "#f4ecd8", "pink": "#f49ac1",
    "purple": "#8e6bbf", "glass": "#bfe3f5", "brown": "#7a4a26", "tan": "#e0b97a",
    "grey": "#8a94a8", "white": "#ffffff", "yellow": "#fcd116", "cash": "#8fcf8a",
}


class Shades(NamedTuple):
    light: str
    mid: str
    dark: str
    edge: str


# The x-ray colours a scanner gives each material, never the item's danger:
# organic things (cloth, paper, wood, food, liquids, explosives) orange,
# plastics and light metals green, dense metal blue. Three shades keep a
# sketch's light and dark parts apart; the edge is the outline.
XRAY = {
    "organic": Shades("#ffbf73", "#f39c34", "#b8621a", "#ffe6c7"),
    "plastic": Shades("#a6e486", "#6cc24a", "#3f8a34", "#e3f8d4"),
    "metal": Shades("#9ec0ff", "#5f93ea", "#3a66c4", "#dde9ff"),
}


def _lightness(colour):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    return (0.299 * r + 0.587 * g + 0.114 * b) / 255


class Pen:
    """Where the colours come from: true colours with a dark outline, or the
    x-ray look of one material, each part in the shade nearest its own
    lightness so the sketch keeps its depth."""

    def __init__(self, material=None):
        self.shades = XRAY[material] if material else None
        self.o = self.shades.edge if self.shades else "#1f2a44"

    def c(self, role):
        if role is None:
            return "none"
        true = TRUE_COLOURS[role]
        if not self.shades:
            return true
        lit = _lightness(true)
        return self.shades.light if lit > 0.69 else self.shades.dark if lit < 0.36 else self.shades.mid

    def stroke(self, role, sw):
        # On the x-ray a thick unfilled stroke is a part of its own (a blade,
        # a handle, a band): it shows in the material's colour, not as edge.
        return self.shades.mid if self.shades and role is None and sw >= 4 else self.o

    # Shapes with this pen's outline.
    def rect(self, x, y, w, h, role, rx=0, sw=3):
        return rect(x, y, w, h, self.c(role), rx, self.stroke(role, sw), sw)

    def circle(self, cx, cy, r, role, sw=3):
        return circle(cx, cy, r, self.c(role), self.stroke(role, sw), sw)

    def ellipse(self, cx, cy, rx, ry, role, sw=3):
        return ellipse(cx, cy, rx, ry, self.c(role), self.stroke(role, sw), sw)

    def path(self, d, role, sw=3):
        return path(d, self.c(role), self.stroke(role, sw), sw)

    def poly(self, pts, role, sw=3):
        return poly(pts, self.c(role), self.o, sw)

    def line(self, x1, y1, x2, y2, sw=3):
        return line(x1, y1, x2, y2, self.o, sw)


# ---- dangerous things ----
def handgun(p):
    return [p.path("M14 30H86V46H48L44 50V78H26L30 50V46H14Z", "dark"),
            p.rect(50, 46, 10, 12, "dark", 2), p.rect(78, 26, 6, 6, "black", 1, 2),
            p.rect(30, 56, 10, 16, "brown", 2, 2)]


def combat_knife(p):
    # A long pointed blade with a guard and a grip: never mistaken for cutlery.
    return [p.path("M38 46H80L96 52L80 60H38Z", "steel"), p.line(44, 52, 84, 52, 2),
            p.path("M52 46Q60 40 68 46", None, 2), p.rect(32, 36, 8, 34, "dark", 2, 2),
            p.rect(6, 45, 28, 16, "black", 5), p.line(14, 45, 14, 61, 2), p.line(22, 45, 22, 61, 2)]


def grenade(p):
    return [p.ellipse(50, 60, 26, 30, "jade"), p.line(30, 52, 70, 52, 2), p.line(30, 68, 70, 68, 2),
            p.line(50, 32, 50, 90, 2), p.rect(40, 22, 20, 12, "metal", 2),
            p.path("M60 24L76 30L72 50", None), p.circle(74, 18, 6, "metal", 2)]


def dynamite_sticks(p):
    return [p.rect(22, 34, 16, 52, "red", 4), p.rect(42, 30, 16, 56, "red", 4), p.rect(62, 34, 16, 52, "red", 4),
            p.rect(18, 56, 64, 8, "tan", 2, 2),
            p.path("M50 30C50 18 60 18 62 10", None), p.poly(star(64, 9, 8, 3, 6), "yellow", 2)]


def brass_knuckles(p):
    return [p.path("M12 40H88V56C88 70 70 74 50 74C30 74 12 70 12 56Z", "gold"),
            p.circle(24, 48, 7, "white"), p.circle(40, 48, 7, "white"), p.circle(56, 48, 7, "white"),
            p.circle(72, 48, 7, "white"), p.line(30, 66, 70, 66, 2)]


def machete(p):
    # A broad blade widening to a rounded tip, on a riveted grip.
    return [p.path("M32 54L82 22Q98 16 96 32Q94 46 74 52L38 70Z", "steel"), p.path("M40 64L88 36", None, 2),
            p.path("M6 76L30 58L38 68L14 86Z", "black"), p.circle(16, 75, 2.5, "metal", 1.5),
            p.circle(26, 68, 2.5, "metal", 1.5)]


def ammunition_belt(p):
    body = [p.path("M6 64C30 52 70 52 94 64L94 74C70 62 30 62 6 74Z", "leather")]
    for i, x in enumerate(range(14, 90, 12)):
        body.append(p.rect(x - 4, 36 + (i % 2), 8, 24, "gold", 3, 2))
        body.append(p.path(f"M{x-4} {37+(i%2)}Q{x} {26+(i%2)} {x+4} {37+(i%2)}Z", "orange", 2))
    return body


def pepper_spray(p):
    return [p.rect(36, 30, 28, 60, "red", 6), p.rect(42, 16, 16, 16, "black", 3),
            p.rect(56, 18, 10, 6, "black", 1, 2), p.rect(40, 50, 20, 18, "white", 2, 2),
            p.path("M70 20L90 12M70 22L92 22M70 24L88 32", None, 2)]


def fuel_can(p):
    return [p.path("M20 30H66L80 44V88H20Z", "red"), p.path("M30 38H56", None),
            p.rect(26, 16, 30, 10, "red", 4), p.path("M66 30L78 14L86 20L76 34", "dark"),
            p.path("M34 52L66 80M66 52L34 80", None)]


def toxic_canister(p):
    # A drum with the three-bladed hazard sign.
    import math
    body = [p.rect(24, 20, 52, 70, "yellow", 8), p.rect(20, 20, 60, 10, "dark", 3), p.rect(20, 80, 60, 10, "dark", 3)]
    for k in range(3):
        a0, a1 = math.radians(-120 + k * 120 - 30), math.radians(-120 + k * 120 + 30)
        x0, y0 = 50 + 20 * math.cos(a0), 55 + 20 * math.sin(a0)
        x1, y1 = 50 + 20 * math.cos(a1), 55 + 20 * math.sin(a1)
        ix0, iy0 = 50 + 6 * math.cos(a0), 55 + 6 * math.sin(a0)
        ix1, iy1 = 50 + 6 * math.cos(a1), 55 + 6 * math.sin(a1)
        body.append(p.path(f"M{ix0:.1f} {iy0:.1f}L{x0:.1f} {y0:.1f}A20 20 0 0 1 {x1:.1f} {y1:.1f}L{ix1:.1f} {iy1:.1f}Z", "black", 1.5))
    body.append(p.circle(50, 55, 4, "black", 1.5))
    return body


def taser(p):
    return [p.path("M18 36H78L84 48H46L40 80H24L28 48H18Z", "yellow"), p.rect(78, 38, 10, 8, "black", 1, 2),
            p.path("M88 36L96 30M88 48L96 56M90 42L98 42", None, 2), p.rect(30, 54, 8, 14, "black", 2, 2)]


def crossbow(p):
    return [p.path("M10 40Q50 14 90 40", None, 5), p.line(10, 40, 50, 62, 2), p.line(90, 40, 50, 62, 2),
            p.rect(44, 20, 12, 70, "wood", 3), p.path("M50 6L56 18H44Z", "steel"), p.line(50, 18, 50, 60, 2)]


def throwing_stars(p):
    return [p.poly(star(34, 44, 24, 8, 4, -45), "steel"), p.circle(34, 44, 4, "dark", 2),
            p.poly(star(70, 66, 20, 7, 4, 0), "steel"), p.circle(70, 66, 3, "dark", 2)]


def cleaver(p):
    # A tall square blade with a curved edge and a hanging hole, the handle off its top corner.
    return [p.path("M10 18H68V58Q40 74 10 66Z", "steel"), p.path("M14 60Q40 67 64 54", None, 2),
            p.circle(20, 28, 5, "black", 2), p.rect(64, 18, 8, 20, "dark", 2, 2),
            p.path("M72 21H92Q96 21 96 26V33Q96 37 92 37H72Z", "wood"),
            p.circle(80, 29, 2.5, "metal", 1.5), p.circle(89, 29, 2.5, "metal", 1.5)]


def bag_of_pills(p):
    return [p.path("M22 26H78L82 88H18Z", "glass"), p.rect(20, 20, 60, 8, "red", 2, 2),
            p.ellipse(38, 52, 8, 5, "pink", 2), p.ellipse(60, 48, 8, 5, "white", 2),
            p.ellipse(48, 68, 8, 5, "purple", 2), p.ellipse(66, 72, 8, 5, "pink", 2), p.ellipse(32, 76, 8, 5, "white", 2)]


def counterfeit_cash_bundle(p):
    return [p.rect(10, 40, 80, 42, "cash", 4), p.rect(14, 34, 80, 42, "cash", 4),
            p.circle(54, 55, 10, "green", 2), p.rect(44, 32, 12, 46, "red", 1, 2),
            p.path("M22 44L28 50M80 60L86 66", None, 2)]


def crowbar(p):
    # A red-painted bar inside its outline; the x-ray keeps the bare metal.
    bar, claw = "M20 86L74 20Q80 12 88 18", "M20 86L14 80"
    if p.shades:
        return [p.path(bar, None, 9), p.path(claw, None, 9), p.path(bar, None, 3)]
    return [p.path(bar, None, 9), p.path(claw, None, 9),
            path(bar, "none", p.c("red"), 4), path(claw, "none", p.c("red"), 4)]


def axe(p):
    return [p.rect(44, 14, 10, 78, "wood", 4), p.path("M50 18Q84 10 90 26Q92 44 84 52Q72 40 50 42Z", "steel"),
            p.line(84, 26, 86, 46, 2)]


def bomb_with_a_fuse(p):
    return [p.circle(44, 60, 30, "black"), p.rect(54, 24, 16, 12, "dark", 2),
            p.path("M64 26Q72 10 84 14", None), p.poly(star(86, 12, 10, 4, 7), "orange", 2),
            p.ellipse(34, 50, 6, 9, "grey", 0)]


def sword(p):
    return [p.path("M20 80L78 16L86 14L84 22L26 86Z", "steel"), p.line(28, 78, 80, 20, 2),
            p.path("M14 70L36 92", None, 7), p.path("M18 84L6 96", None, 6), p.circle(6, 96, 4, "gold", 2)]


def bullets(p):
    body = []
    for x in (22, 42, 62, 82):
        body += [p.rect(x - 7, 44, 14, 40, "gold", 2), p.path(f"M{x-7} 45Q{x} 12 {x+7} 45Z", "orange"),
                 p.line(x - 7, 76, x + 7, 76, 2)]
    return body


def scissors(p):
    return [p.path("M50 52L88 16", None, 6), p.path("M50 52L88 86", None, 6),
            p.path("M50 52L88 16", None, 2), p.circle(30, 34, 12, None, 5), p.circle(30, 70, 12, None, 5),
            p.path("M40 42L50 52L40 62", None, 5), p.circle(50, 52, 3, "dark", 2)]


def lighter_fluid(p):
    # A squeeze bottle with a long thin nozzle and a flame on its label.
    return [p.path("M32 44Q32 34 42 32L45 24H55L58 32Q68 34 68 44V90H32Z", "blue"),
            p.poly([(46, 24), (54, 24), (74, 6), (70, 4)], "white", 2),
            p.rect(38, 50, 24, 32, "white", 3, 2),
            p.path("M50 53Q40 64 43 71Q46 78 53 75Q59 70 56 63Q54 68 51 68Q54 60 50 53Z", "orange", 2)]


def fireworks(p):
    return [p.rect(24, 36, 18, 50, "red", 2), p.path("M22 36L33 18L44 36Z", "gold"),
            p.rect(54, 44, 18, 42, "blue", 2), p.path("M52 44L63 28L74 44Z", "gold"),
            p.path("M33 86V96M63 86V96", None, 2), p.poly(star(84, 18, 12, 5, 8), "yellow", 2)]


def hammer(p):
    return [p.rect(44, 30, 12, 62, "wood", 4), p.path("M20 16H74L82 24L74 32H20Z", "dark"),
            p.path("M74 16Q90 10 94 24", None, 4)]


def saw(p):
    teeth = "".join(f"L{x} {72 if i % 2 == 0 else 64}" for i, x in enumerate(range(84, 28, -6)))
    return [p.path(f"M30 40L88 52L88 64{teeth}L30 64Z", "steel"), p.path("M8 30H34V70H8Z", "red"),
            p.rect(14, 40, 14, 20, "white", 4, 2)]


def syringe(p):
    return [p.path("M28 72L64 36L72 44L36 80Z", "glass"), p.line(38, 62, 46, 70, 2), p.line(46, 54, 54, 62, 2),
            p.path("M68 40L78 30", None, 4), p.path("M74 26L84 36", None, 4), p.path("M80 32L90 22", None, 4),
            p.path("M30 78L10 98", None, 2), p.path("M24 64L44 84", None, 3)]


def aerosol_can(p):
    return [p.rect(30, 30, 40, 60, "orange", 8), p.path("M34 30Q50 16 66 30Z", "metal"),
            p.rect(44, 10, 12, 12, "white", 2), p.rect(30, 50, 40, 20, "white", 2, 2),
            p.path("M58 14L72 10M58 16L74 18", None, 2)]


def razor_blades(p):
    # Double-edged blades: notched ends and the slot of holes down the middle.
    def blade(dx, dy):
        return [p.path(f"M{12+dx} {28+dy}H{84+dx}V{40+dy}L{79+dx} {46+dy}L{84+dx} {52+dy}V{64+dy}H{12+dx}V{52+dy}"
                       f"L{17+dx} {46+dy}L{12+dx} {40+dy}Z", "steel"),
                p.rect(28 + dx, 43 + dy, 40, 6, "black", 3, 1.5), p.circle(32 + dx, 46 + dy, 4, "black", 1.5),
                p.circle(48 + dx, 46 + dy, 4, "black", 1.5), p.circle(64 + dx, 46 + dy, 4, "black", 1.5)]
    return blade(0, 0) + blade(8, 24)


def flare(p):
    # A road flare: a long stick burning at one end in a burst of sparks.
    return [group([p.rect(14, 42, 62, 16, "red", 4), p.rect(14, 42, 12, 16, "dark", 3), p.rect(44, 42, 6, 16, "white", 0, 2)],
                  "rotate(-40 50 50)"),
            p.poly(star(76, 26, 18, 7, 9), "yellow", 2), p.circle(76, 26, 5, "white", 2),
            p.path("M88 44L92 48M62 12L58 8M94 24L98 24", None, 2)]


def drill(p):
    # A corded drill: a vented body, a toothed chuck and a long fluted bit in
    # one line across, a closed D handle under it and its cord, so on the
    # x-ray it reads apart from a hair dryer's round barrel and open grip.
    return [p.path("M8 22H50L58 28V46L50 52H8Q4 52 4 46V28Q4 22 8 22Z", "orange"),
            p.path("M14 30V44M21 30V44M28 30V44", None, 2),
            p.poly([(58, 28), (70, 31), (70, 43), (58, 46)], "metal", 2), p.line(64, 30, 64, 44, 1.5),
            p.rect(70, 34, 28, 6, "steel", 1, 2), p.path("M75 34L79 40M81 34L85 40M87 34L91 40", None, 1.5),
            p.path("M12 52L8 86H46L42 52ZM22 60H32L34 78H20Z", "dark"), p.rect(34, 52, 6, 10, "red", 1, 2),
            p.path("M26 86Q28 96 44 94Q62 92 72 97", None, 3)]


def large_bottle(p):
    return [p.path("M36 30Q36 22 44 20V8H56V20Q64 22 64 30V92H36Z", "glass"),
            p.rect(42, 4, 16, 8, "blue", 2, 2), p.rect(36, 46, 28, 22, "white", 0, 2),
            p.path("M36 36H64", None, 2)]


def lighter(p):
    return [p.rect(34, 40, 32, 50, "red", 5), p.rect(36, 30, 28, 12, "metal", 2), p.circle(56, 32, 5, "dark", 2),
            p.path("M46 28Q40 18 48 8Q56 18 50 28Z", "orange", 2)]


def box_cutter(p):
    # A chunky grip with a slider and a snap-off blade cut slanted into segments.
    return [p.rect(6, 40, 62, 22, "yellow", 5), p.rect(24, 34, 16, 8, "black", 2, 2),
            p.poly([(68, 44), (98, 44), (84, 58), (68, 58)], "steel", 2.5),
            p.line(90, 44, 77, 57, 2), p.line(82, 44, 70, 56, 2), p.line(12, 51, 62, 51, 2)]


def screwdriver(p):
    # A ridged handle, a long shaft and a flat tip.
    return [p.rect(4, 36, 40, 28, "red", 10), p.line(12, 44, 38, 44, 2), p.line(12, 50, 38, 50, 2),
            p.line(12, 56, 38, 56, 2), p.rect(44, 42, 6, 16, "metal", 1, 2), p.rect(50, 46, 36, 8, "steel", 1),
            p.path("M86 45L96 48V52L86 55Z", "steel", 2)]


def matches(p):
    return [p.rect(18, 50, 64, 36, "red", 3), p.rect(18, 76, 64, 10, "brown", 0, 2),
            p.line(34, 50, 30, 18, 3), p.circle(30, 18, 5, "red", 2), p.line(50, 50, 52, 14, 3),
            p.circle(52, 14, 5, "red", 2), p.line(66, 50, 72, 22, 3), p.circle(72, 22, 5, "red", 2)]


def corkscrew_with_blade(p):
    return [p.rect(10, 28, 66, 14, "wood", 6), p.path("M40 42C30 48 50 52 40 58C30 64 50 68 40 74C30 80 50 84 40 90", None, 3),
            p.path("M60 42L92 56L60 52Z", "steel")]


def darts(p):
    body = []
    for dy in (0, 28):
        body += [p.path(f"M8 {30+dy}L30 {30+dy}", None, 2), p.rect(30, 24 + dy, 30, 12, "red", 4),
                 p.poly([(60, 26 + dy), (92, 30 + dy), (60, 34 + dy)], "steel", 2),
                 p.poly([(8, 30 + dy), (20, 20 + dy), (24, 30 + dy), (20, 40 + dy)], "gold", 2)]
    return body


def nail_gun(p):
    return [p.path("M10 24H80V48H10Z", "orange"), p.path("M30 48H50L46 88H28Z", "dark"),
            p.rect(80, 28, 12, 16, "metal", 2), p.rect(52, 48, 24, 14, "metal", 2),
            p.path("M92 36L98 36", None, 3)]


def slingshot(p):
    # A wooden fork with a taped grip, its band and pouch drawn back.
    return [p.path("M44 94V58L18 24L27 16L50 46L73 16L82 24L56 58V94Z", "wood"),
            p.rect(42, 72, 16, 16, "red", 2, 2),
            p.path("M22 20Q50 66 78 20L74 18Q50 56 26 18Z", "black", 2), p.ellipse(50, 41, 8, 5, "leather", 2)]


def stun_gun(p):
    # Two prongs with a spark between them and a lightning bolt on the grip.
    return [p.rect(26, 36, 48, 54, "black", 8), p.rect(36, 22, 6, 14, "steel", 1, 2), p.rect(58, 22, 6, 14, "steel", 1, 2),
            p.poly([(54, 42), (38, 66), (49, 66), (43, 86), (64, 58), (53, 58), (60, 42)], "yellow", 2),
            p.path("M39 18L45 8L50 18L55 8L61 18", None, 3)]


# ---- harmless things ----
def backpack(p):
    return [p.path("M22 36Q22 16 50 16Q78 16 78 36V88H22Z", "blue"), p.rect(30, 54, 40, 26, "navy", 5),
            p.path("M40 16Q40 6 50 6Q60 6 60 16", None), p.line(36, 62, 64, 62, 2)]


def handbag(p):
    return [p.path("M16 42H84L78 86H22Z", "pink"), p.path("M32 42Q32 14 50 14Q68 14 68 42", None, 5),
            p.rect(44, 50, 12, 8, "gold", 2, 2)]


def phone(p):
    return [p.rect(30, 10, 40, 80, "black", 8), p.rect(35, 18, 30, 60, "glass", 2, 2), p.circle(50, 84, 3, "grey", 1)]


def book(p):
    return [p.rect(22, 14, 56, 74, "red", 3), p.rect(28, 14, 6, 74, "brown", 0, 2),
            p.rect(40, 26, 30, 10, "cream", 2, 2), p.path("M22 88H78V94H24Z", "cream", 2)]


def coffee_cup(p):
    return [p.path("M26 30H74L66 90H34Z", "white"), p.rect(22, 22, 56, 10, "brown", 4),
            p.rect(28, 50, 44, 16, "brown", 0, 2), p.path("M44 16Q40 8 46 2M56 16Q52 8 58 2", None, 2)]


def umbrella(p):
    return [p.path("M10 50Q50 -4 90 50Q80 42 70 50Q60 42 50 50Q40 42 30 50Q20 42 10 50Z", "purple"),
            p.path("M50 50V84Q50 94 40 92Q34 90 36 84", None, 4), p.line(50, 14, 50, 50, 2)]


def teddy_bear(p):
    return [p.circle(30, 22, 9, "tan"), p.circle(70, 22, 9, "tan"), p.ellipse(50, 70, 26, 24, "tan"),
            p.circle(50, 34, 20, "tan"), p.ellipse(50, 40, 8, 6, "cream", 2), p.circle(43, 30, 3, "black", 0),
            p.circle(57, 30, 3, "black", 0), p.circle(50, 38, 3, "black", 0), p.ellipse(50, 74, 12, 12, "cream", 2)]


def guitar_case(p):
    return [p.path("M50 4Q60 4 60 14V36Q78 42 76 62Q80 94 50 94Q20 94 24 62Q22 42 40 36V14Q40 4 50 4Z", "black"),
            p.rect(42, 46, 16, 6, "grey", 2, 2), p.circle(50, 70, 6, "grey", 2)]


def camera(p):
    return [p.rect(12, 30, 76, 52, "dark", 8), p.rect(24, 22, 20, 10, "dark", 2), p.circle(52, 56, 18, "grey"),
            p.circle(52, 56, 10, "glass"), p.rect(72, 36, 10, 6, "white", 1, 2)]


def newspaper(p):
    body = [p.rect(16, 16, 68, 70, "paper", 2), p.rect(22, 22, 56, 12, "grey", 0, 2), p.rect(22, 40, 24, 20, "glass", 0, 2)]
    for y in (42, 50, 58, 68, 76):
        body.append(p.line(52 if y < 62 else 22, y, 78, y, 2))
    return body


def shopping_bag(p):
    return [p.path("M20 36H80L84 90H16Z", "green"), p.path("M36 36Q36 12 50 12Q64 12 64 36", None, 4),
            p.circle(50, 62, 10, "white", 2)]


def passport(p):
    return [p.rect(24, 12, 52, 76, "navy", 5), p.circle(50, 42, 12, None, 2), p.line(38, 42, 62, 42, 2),
            p.rect(36, 64, 28, 6, "gold", 2, 2)]


def laptop_bag(p):
    return [p.rect(10, 34, 80, 52, "dark", 6), p.path("M24 34L50 8L76 34", None, 3), p.rect(40, 50, 20, 10, "grey", 2, 2),
            p.line(10, 46, 90, 46, 2)]


def flowers(p):
    body = [p.path("M50 90L48 52M50 90L30 56M50 90L70 56", None, 3)]
    for cx, cy, role in ((48, 36, "pink"), (28, 46, "yellow"), (70, 46, "red")):
        for dx, dy in ((-8, 0), (8, 0), (0, -8), (0, 8)):
            body.append(p.circle(cx + dx, cy + dy, 7, role, 2))
        body.append(p.circle(cx, cy, 5, "gold", 2))
    body.append(p.path("M36 70H64L58 92H42Z", "green", 2))
    return body


def pillow(p):
    return [p.path("M14 24Q50 34 86 24Q78 50 86 76Q50 66 14 76Q22 50 14 24Z", "cream"),
            p.path("M30 50Q50 56 70 50", None, 2)]


def balloon(p):
    return [p.ellipse(50, 34, 26, 30, "red"), p.path("M46 66L54 66L50 60Z", "red", 2),
            p.path("M50 66Q42 78 52 86Q58 92 50 100", None, 2), p.ellipse(40, 24, 5, 9, "white", 0)]


def map_(p):
    return [p.poly([(10, 20), (36, 12), (64, 20), (90, 12), (90, 80), (64, 88), (36, 80), (10, 88)], "cream"),
            p.line(36, 12, 36, 80, 2), p.line(64, 20, 64, 88, 2), p.path("M18 70Q40 40 70 50Q80 30 84 26", None, 2),
            p.path("M76 38L84 46M84 38L76 46", None, 3)]


def tablet(p):
    return [p.rect(16, 12, 68, 80, "black", 8), p.rect(22, 20, 56, 62, "glass", 3, 2), p.circle(50, 87, 3, "grey", 1)]


def water_bottle(p):
    return [p.path("M38 36Q38 28 44 26V18H56V26Q62 28 62 36V88H38Z", "glass"),
            p.rect(42, 10, 16, 10, "blue", 2, 2), p.rect(38, 52, 24, 14, "blue", 0, 2)]


def hat(p):
    return [p.ellipse(50, 70, 42, 12, "tan"), p.path("M28 70Q26 30 50 30Q74 30 72 70Z", "tan"),
            p.rect(28, 56, 44, 8, "red", 0, 2)]


def shoes(p):
    return [p.path("M8 50Q8 34 22 36L40 46Q60 50 60 62V70H8Z", "red"), p.rect(8, 66, 52, 8, "white", 3, 2),
            p.path("M42 62Q42 46 56 48L74 58Q94 62 94 74V82H42Z", "blue"), p.rect(42, 78, 52, 8, "white", 3, 2)]


def shirt(p):
    return [p.path("M34 14L16 22L6 44L20 50L26 40V90H74V40L80 50L94 44L84 22L66 14Q50 26 34 14Z", "blue"),
            p.line(50, 24, 50, 90, 2), p.circle(50, 40, 2, "white", 1), p.circle(50, 58, 2, "white", 1)]


def laptop(p):
    return [p.rect(18, 16, 64, 48, "dark", 4), p.rect(24, 22, 52, 36, "glass", 2, 2),
            p.path("M10 66H90L96 80H4Z", "grey")]


def headphones(p):
    return [p.path("M18 60Q18 14 50 14Q82 14 82 60", None, 6), p.rect(10, 52, 18, 32, "red", 7), p.rect(72, 52, 18, 32, "red", 7)]


def toothbrush(p):
    return [p.rect(10, 50, 66, 10, "blue", 5), p.rect(66, 34, 24, 16, "white", 3, 2),
            p.line(70, 34, 70, 50, 2), p.line(78, 34, 78, 50, 2), p.line(86, 34, 86, 50, 2)]


def sunglasses(p):
    return [p.path("M8 40H92", None, 4), p.path("M12 40H44Q46 64 28 64Q10 64 12 40Z", "black"),
            p.path("M56 40H88Q90 64 72 64Q54 64 56 40Z", "black"), p.path("M44 44Q50 38 56 44", None, 3)]


def charger(p):
    return [p.rect(30, 24, 40, 40, "white", 6), p.rect(38, 10, 6, 14, "metal", 1, 2), p.rect(56, 10, 6, 14, "metal", 1, 2),
            p.path("M50 64Q50 80 30 84Q10 88 14 96", None, 3)]


def hair_dryer(p):
    return [p.path("M14 22H70Q84 22 84 38Q84 54 70 54H14Z", "pink"), p.rect(84, 28, 10, 20, "grey", 2),
            p.path("M40 54H58L54 92H38Z", "pink"), p.circle(34, 38, 8, "white", 2)]


def socks(p):
    return [p.path("M20 12H40V56L50 70Q54 84 40 86L24 86Q10 84 14 70L20 56Z", "green"),
            p.rect(20, 12, 20, 10, "white", 0, 2),
            p.path("M56 16H76V58L86 72Q90 86 76 88L60 88Q46 86 50 72L56 58Z", "yellow"), p.rect(56, 16, 20, 10, "white", 0, 2)]


def towel(p):
    return [p.rect(18, 14, 64, 74, "blue", 4), p.rect(18, 70, 64, 8, "white", 0, 2), p.rect(18, 24, 64, 6, "white", 0, 2),
            p.path("M18 88V94M30 88V94M42 88V94M54 88V94M66 88V94M78 88V94", None, 2)]


def watch(p):
    return [p.rect(38, 6, 24, 88, "leather", 6), p.circle(50, 50, 20, "gold"), p.circle(50, 50, 15, "white", 2),
            p.path("M50 40V50L58 54", None, 2)]


def sandals(p):
    return [p.ellipse(30, 54, 16, 36, "tan"), p.path("M16 40Q30 30 44 40", None, 5),
            p.ellipse(70, 54, 16, 36, "tan"), p.path("M56 40Q70 30 84 40", None, 5)]


def game_console(p):
    return [p.path("M10 40Q10 26 26 26H74Q90 26 90 40L94 70Q94 82 82 80L68 66H32L18 80Q6 82 6 70Z", "dark"),
            p.path("M24 40V56M16 48H32", None, 4), p.circle(70, 42, 5, "red", 2), p.circle(80, 52, 5, "blue", 2)]


def wallet(p):
    return [p.rect(12, 24, 76, 54, "leather", 6), p.path("M12 38H88", None, 2), p.rect(58, 44, 30, 18, "brown", 4, 2),
            p.circle(70, 53, 3, "gold", 1)]


def keys(p):
    return [p.circle(26, 40, 16, None, 5), p.path("M40 48L88 48V58H80V66H72V58H64V66H56V58H40Z", "gold"),
            p.circle(26, 40, 6, "white", 2)]


def belt(p):
    return [p.path("M6 44H94V58H6Z", "leather"), p.rect(30, 38, 24, 26, None, 3),
            p.line(40, 51, 56, 51, 3), p.circle(66, 51, 2, "black", 1), p.circle(78, 51, 2, "black", 1)]


def coins(p):
    return [p.ellipse(34, 64, 22, 10, "gold"), p.ellipse(34, 56, 22, 10, "gold"), p.ellipse(34, 48, 22, 10, "gold"),
            p.circle(70, 48, 18, "metal"), p.circle(70, 48, 10, None, 2)]


def toiletry_bag(p):
    return [p.rect(10, 24, 80, 62, "glass", 8), p.line(10, 34, 90, 34, 3), p.rect(20, 44, 14, 34, "pink", 3, 2),
            p.rect(40, 52, 14, 26, "green", 3, 2), p.rect(60, 40, 20, 38, "white", 4, 2)]


def earphones(p):
    return [p.path("M30 30Q30 70 50 70Q70 70 70 30", None, 2), p.path("M50 70V90", None, 2),
            p.ellipse(30, 24, 10, 12, "white"), p.ellipse(70, 24, 10, 12, "white")]


def pen(p):
    return [p.path("M14 80L70 24L80 34L24 90Z", "blue"), p.path("M14 80L6 96L24 90Z", "cream"),
            p.path("M70 24L78 16L88 26L80 34Z", "navy"), p.path("M60 40L84 16", None, 2)]


def ring(p):
    return [p.circle(50, 60, 24, None, 8), p.circle(50, 60, 24, None, 3), p.poly([(40, 30), (50, 18), (60, 30), (50, 40)], "glass")]


def glasses_case(p):
    return [p.rect(10, 34, 80, 34, "navy", 16), p.path("M14 50H86", None, 2), p.circle(80, 50, 3, "gold", 1)]


def boarding_pass(p):
    body = [p.rect(6, 26, 88, 48, "paper", 4), p.line(68, 26, 68, 74, 2), p.rect(6, 26, 88, 10, "blue", 4, 2),
            p.path("M20 54L30 50L42 52L52 46L56 48L46 56L34 58Z", "navy", 1)]
    for x in range(72, 92, 4):
        body.append(p.line(x, 44, x, 68, 2))
    return body


def snack_bar(p):
    return [p.path("M6 38L14 34L86 34L94 38L94 62L86 66L14 66L6 62Z", "orange"), p.rect(26, 40, 48, 20, "brown", 3, 2),
            p.path("M14 34V66M86 34V66", None, 2)]


class Item(NamedTuple):
    sketch: Callable
    threat: bool
    material: str  # what the x-ray sees: a key of XRAY


O, P, M = "organic", "plastic", "metal"

# Catalogue caption -> sketch, whether it is a threat, and what it is mostly
# made of. Threats and harmless things alike come in every material.
ICONS = {
    "handgun": Item(handgun, True, M), "gun": Item(handgun, True, M), "combat knife": Item(combat_knife, True, M),
    "knife": Item(combat_knife, True, M), "grenade": Item(grenade, True, M),
    "dynamite sticks": Item(dynamite_sticks, True, O), "dynamite": Item(dynamite_sticks, True, O),
    "brass knuckles": Item(brass_knuckles, True, M), "machete": Item(machete, True, M),
    "ammunition belt": Item(ammunition_belt, True, M), "pepper spray": Item(pepper_spray, True, O),
    "fuel can": Item(fuel_can, True, O), "toxic canister": Item(toxic_canister, True, M),
    "taser": Item(taser, True, P), "crossbow": Item(crossbow, True, O), "throwing stars": Item(throwing_stars, True, M),
    "cleaver": Item(cleaver, True, M), "meat cleaver": Item(cleaver, True, M),
    "bag of pills": Item(bag_of_pills, True, O), "counterfeit cash bundle": Item(counterfeit_cash_bundle, True, O),
    "crowbar": Item(crowbar, True, M), "axe": Item(axe, True, M), "bomb with a fuse": Item(bomb_with_a_fuse, True, M),
    "bomb": Item(bomb_with_a_fuse, True, M), "sword": Item(sword, True, M), "bullets": Item(bullets, True, M),
    "scissors": Item(scissors, True, M), "lighter fluid": Item(lighter_fluid, True, O),
    "fireworks": Item(fireworks, True, O), "hammer": Item(hammer, True, M), "saw": Item(saw, True, M),
    "syringe": Item(syringe, True, P), "aerosol can": Item(aerosol_can, True, P), "aerosol": Item(aerosol_can, True, P),
    "razor blades": Item(razor_blades, True, M), "flare": Item(flare, True, O), "drill": Item(drill, True, P),
    "large bottle of liquid (over 100 ml)": Item(large_bottle, True, O), "lighter": Item(lighter, True, P),
    "box cutter": Item(box_cutter, True, P), "screwdriver": Item(screwdriver, True, M),
    "matches": Item(matches, True, O), "stun gun": Item(stun_gun, True, P),
    "corkscrew with blade": Item(corkscrew_with_blade, True, M), "darts": Item(darts, True, P),
    "nail gun": Item(nail_gun, True, M), "slingshot": Item(slingshot, True, O),
    "backpack": Item(backpack, False, O), "handbag": Item(handbag, False, O), "phone": Item(phone, False, P),
    "book": Item(book, False, O), "coffee cup": Item(coffee_cup, False, O), "umbrella": Item(umbrella, False, M),
    "teddy bear": Item(teddy_bear, False, O), "guitar case": Item(guitar_case, False, P),
    "camera": Item(camera, False, M), "newspaper": Item(newspaper, False, O),
    "shopping bag": Item(shopping_bag, False, O), "passport": Item(passport, False, O),
    "laptop bag": Item(laptop_bag, False, O), "flowers": Item(flowers, False, O), "pillow": Item(pillow, False, O),
    "balloon": Item(balloon, False, P), "map": Item(map_, False, O), "tablet": Item(tablet, False, M),
    "water bottle (sealed, small)": Item(water_bottle, False, O), "hat": Item(hat, False, O),
    "shoes": Item(shoes, False, O), "shirt": Item(shirt, False, O), "laptop": Item(laptop, False, M),
    "headphones": Item(headphones, False, M), "toothbrush": Item(toothbrush, False, P),
    "sunglasses": Item(sunglasses, False, P), "charger": Item(charger, False, M),
    "hair dryer": Item(hair_dryer, False, P), "socks": Item(socks, False, O), "towel": Item(towel, False, O),
    "watch": Item(watch, False, M), "sandals": Item(sandals, False, O), "game console": Item(game_console, False, M),
    "wallet": Item(wallet, False, O), "keys": Item(keys, False, M), "belt": Item(belt, False, O),
    "coins": Item(coins, False, M), "small clear toiletry bag": Item(toiletry_bag, False, P),
    "earphones": Item(earphones, False, P), "pen": Item(pen, False, P), "ring": Item(ring, False, M),
    "glasses case": Item(glasses_case, False, P), "boarding pass": Item(boarding_pass, False, O),
    "snack bar": Item(snack_bar, False, O),
}


def icon(caption, xray=False):
    """The sketch of an item, in true colours or as an x-ray sees its material."""
    item = ICONS[caption]
    return item.sketch(Pen(item.material if xray else None))
