"""Small SVG writing helpers kept to what SDL_image's nanosvg draws:
plain shapes and paths, #rrggbb colours, transforms on groups, no text."""

OUTLINE = "#1f2a44"


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = f"{v:.2f}".rstrip("0").rstrip(".")
        out.append(f'{k}="{v}"')
    return " ".join(out)


def stroke_kw(stroke, sw):
    if stroke is None:
        return {}
    return {"stroke": stroke, "stroke_width": sw, "stroke_linejoin": "round", "stroke_linecap": "round"}


def rect(x, y, w, h, fill, rx=0, stroke=OUTLINE, sw=3):
    return f"<rect {attrs(x=x, y=y, width=w, height=h, rx=rx or None, fill=fill, **stroke_kw(stroke, sw))}/>"


def circle(cx, cy, r, fill, stroke=OUTLINE, sw=3):
    return f"<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, **stroke_kw(stroke, sw))}/>"


def ellipse(cx, cy, rx, ry, fill, stroke=OUTLINE, sw=3):
    return f"<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, **stroke_kw(stroke, sw))}/>"


def path(d, fill, stroke=OUTLINE, sw=3):
    return f"<path {attrs(d=d, fill=fill, **stroke_kw(stroke, sw))}/>"


def line(x1, y1, x2, y2, stroke=OUTLINE, sw=3):
    return f"<path {attrs(d=f'M{x1} {y1}L{x2} {y2}', fill='none', **stroke_kw(stroke, sw))}/>"


def poly(points, fill, stroke=OUTLINE, sw=3):
    d = "M" + "L".join(f"{x} {y}" for x, y in points) + "Z"
    return path(d, fill, stroke, sw)


def group(body, transform=None):
    t = f' transform="{transform}"' if transform else ""
    return f"<g{t}>" + "".join(body) + "</g>"


def place(body, x, y, size, box=100):
    """Draws a 0..box sketch into a size x size square at (x, y)."""
    s = size / box
    return group(body, f"translate({x:.2f} {y:.2f}) scale({s:.4f})")


def linear_gradient(gid, top, bottom):
    return (f'<defs><linearGradient id="{gid}" x1="0%" y1="0%" x2="0%" y2="100%">'
            f'<stop offset="0%" stop-color="{top}"/><stop offset="100%" stop-color="{bottom}"/>'
            f"</linearGradient></defs>")


def document(w, h, body, bleed=(0, 0, 0, 0)):
    """A picture of w x h units; a bleed (left, top, right, bottom) grows it past that box each way."""
    left, top, right, bottom = bleed
    fw, fh = w + left + right, h + top + bottom
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fw}" height="{fh}" viewBox="{-left} {-top} {fw} {fh}">'
            + "".join(body) + "</svg>\n")


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((round(cx + r * math.cos(a), 2), round(cy + r * math.sin(a), 2)))
    return pts
