"""Rounded stroke lettering for titles and badges: each glyph is a few pen
strokes on a 4 x 6 grid, drawn as a fat outline and a coloured core."""

from svg import path

GLYPHS = {
    "A": (4, "M0 6L2 0L4 6M0.8 3.9H3.2"),
    "B": (4, "M0 0V6H2.6Q4 6 4 4.5Q4 3 2.4 3H0M0 0H2.3Q3.7 0 3.7 1.5Q3.7 3 2.3 3"),
    "C": (4, "M4 1Q3.4 0 2.1 0Q0 0 0 3Q0 6 2.1 6Q3.4 6 4 5"),
    "D": (4, "M0 0V6H1.8Q4 6 4 3Q4 0 1.8 0Z"),
    "E": (3.6, "M3.6 0H0V6H3.6M0 3H3"),
    "F": (3.6, "M3.6 0H0V6M0 3H3"),
    "G": (4, "M4 1Q3.4 0 2.1 0Q0 0 0 3Q0 6 2.1 6Q4 6 4 4V3.2H2.4"),
    "H": (4, "M0 0V6M4 0V6M0 3H4"),
    "I": (1, "M0.5 0V6"),
    "L": (3.4, "M0 0V6H3.4"),
    "O": (4.4, "M2.2 0Q4.4 0 4.4 3Q4.4 6 2.2 6Q0 6 0 3Q0 0 2.2 0Z"),
    "R": (4, "M0 6V0H2.4Q4 0 4 1.5Q4 3 2.4 3H0M2 3L4 6"),
    "V": (4.4, "M0 0L2.2 6L4.4 0"),
    "X": (4, "M0 2L4 6M4 2L0 6"),
    "Y": (4, "M0 0L2 3L4 0M2 3V6"),
    "!": (1, "M0.5 0V4M0.5 6V6.01"),
    "+": (3, "M1.5 1.6V5.4M-0.4 3.5H3.4"),
    "1": (2.4, "M0 1.2L1.6 0V6M0 6H3"),
    "2": (3.6, "M0 1.2Q0.4 0 1.8 0Q3.6 0 3.6 1.7Q3.6 3 0 6H3.8"),
    "5": (3.6, "M3.4 0H0.4L0 2.8Q0.8 2.3 1.8 2.3Q3.6 2.3 3.6 4.1Q3.6 6 1.8 6Q0.6 6 0 5.1"),
}

GAP = 1.5


def _scaled(d, ox, oy, u):
    """Scales the grid path's numbers; commands are single letters, H and V take one number."""
    out, i, cmd, axis = [], 0, "", 0
    tokens = d.replace("M", " M ").replace("L", " L ").replace("H", " H ").replace("V", " V ") \
              .replace("Q", " Q ").replace("Z", " Z ").split()
    for t in tokens:
        if t.isalpha():
            cmd, axis = t, 0
            out.append(t)
            continue
        v = float(t)
        if cmd == "H":
            out.append(f"{ox + v * u:.1f}")
        elif cmd == "V":
            out.append(f"{oy + v * u:.1f}")
        else:
            out.append(f"{(ox if axis == 0 else oy) + v * u:.1f}")
            axis ^= 1
    return " ".join(out)


def width(text, u):
    return sum(GLYPHS[c][0] for c in text) * u + GAP * u * (len(text) - 1) if text else 0


def word(text, x, y, u, core, edge="#1f2a44", weight=None, shadow=True):
    """Text whose top-left glyph corner is (x, y), in units of u px per grid step."""
    weight = weight or u * 1.25
    ds = []
    cx = x
    for c in text:
        w, d = GLYPHS[c]
        if c != " ":
            ds.append(_scaled(d, cx, y, u))
        cx += (w + GAP) * u
    d = " ".join(ds)
    body = []
    if shadow:
        body.append(path(_scaled_shift(d, u * 0.35), "none", edge, weight + u * 0.9))
    body.append(path(d, "none", edge, weight + u * 0.9))
    body.append(path(d, "none", core, weight))
    return body


def _scaled_shift(d, s):
    # Shadow: every absolute number moved down-right alike (H moves x, V moves y).
    out, cmd, axis = [], "", 0
    for t in d.split():
        if t.isalpha():
            cmd, axis = t, 0
            out.append(t)
            continue
        out.append(f"{float(t) + s:.1f}")
    return " ".join(out)


def centred(text, cx, cy, u, core, edge="#1f2a44", weight=None, shadow=True):
    return word(text, cx - width(text, u) / 2, cy - 3 * u, u, core, edge, weight, shadow)
