"""People: passengers, officers, the tutor and the bosses, all built from one
figure with its skin, hair and clothes chosen from tables."""

from svg import rect, circle, ellipse, path, line, group, place, OUTLINE

SKINS = ["#f1c27d", "#e0ac69", "#c68642", "#8d5524", "#ffdbac"]
HAIRS = ["#2b1d14", "#5a3825", "#1f1f1f", "#a0522d", "#d9b26a", "#7a7a7a"]

# Clothes by country: shirt, trousers, accent.
COUNTRY_CLOTHES = {
    "china": [("#d7263d", "#1f2a44", "#f6c90e"), ("#2e8b57", "#3a3f4f", "#f6c90e"),
              ("#f6c90e", "#2e8b57", "#d7263d"), ("#eef5fb", "#d7263d", "#2e8b57")],
    "philippines": [("#0038a8", "#eef5fb", "#fcd116"), ("#ce1126", "#1f2a44", "#fcd116"),
                    ("#fcd116", "#0038a8", "#ce1126"), ("#eef5fb", "#0038a8", "#ce1126")],
    "dubai": [("#e9c98b", "#23395b", "#1b998b"), ("#1b998b", "#e9c98b", "#23395b"),
              ("#23395b", "#e9c98b", "#1b998b"), ("#ffffff", "#1b998b", "#e9c98b")],
}


def darker(hex_colour, f=0.78):
    v = int(hex_colour[1:], 16)
    r, g, b = (v >> 16) & 255, (v >> 8) & 255, v & 255
    return "#%02x%02x%02x" % (int(r * f), int(g * f), int(b * f))


def head(cx, cy, r, skin, hair, style, mood="smile"):
    """A round friendly head; style picks the hair cut."""
    body = []
    if style == 1:  # long hair falls behind the head
        body.append(path(f"M{cx-r-4} {cy}Q{cx-r-6} {cy+r+14} {cx-r+4} {cy+r+18}H{cx+r-4}Q{cx+r+6} {cy+r+14} {cx+r+4} {cy}Z", hair))
    body.append(circle(cx - r, cy + 4, r * 0.22, skin))  # ears
    body.append(circle(cx + r, cy + 4, r * 0.22, skin))
    body.append(circle(cx, cy, r, skin))
    if style == 0:  # short crop
        body.append(path(f"M{cx-r} {cy-2}Q{cx-r} {cy-r-4} {cx} {cy-r-4}Q{cx+r} {cy-r-4} {cx+r} {cy-2}Q{cx} {cy-r*0.5} {cx-r} {cy-2}Z", hair))
    elif style == 1:
        body.append(path(f"M{cx-r-2} {cy+4}Q{cx-r} {cy-r-6} {cx} {cy-r-6}Q{cx+r} {cy-r-6} {cx+r+2} {cy+4}Q{cx+r*0.5} {cy-r*0.6} {cx-r*0.2} {cy-r*0.5}Q{cx-r*0.6} {cy-r*0.3} {cx-r-2} {cy+4}Z", hair))
    elif style == 2:  # bun
        body.append(circle(cx, cy - r - 4, r * 0.4, hair))
        body.append(path(f"M{cx-r} {cy}Q{cx-r} {cy-r-2} {cx} {cy-r-2}Q{cx+r} {cy-r-2} {cx+r} {cy}Q{cx} {cy-r*0.6} {cx-r} {cy}Z", hair))
    elif style == 3:  # cap
        body.append(path(f"M{cx-r} {cy-4}Q{cx-r} {cy-r-4} {cx} {cy-r-4}Q{cx+r} {cy-r-4} {cx+r} {cy-4}Z", "#3a4256"))
        body.append(rect(cx - 4, cy - 8, r + 12, 6, "#3a4256", 3))
    elif style == 4:  # bald with a beard
        body.append(path(f"M{cx-r+2} {cy+4}Q{cx-r} {cy+r+6} {cx} {cy+r+4}Q{cx+r} {cy+r+6} {cx+r-2} {cy+4}Q{cx} {cy+r*0.5} {cx-r+2} {cy+4}Z", hair))
    eyes_y = cy + 2
    body.append(circle(cx - r * 0.36, eyes_y, 3.2, OUTLINE, None))
    body.append(circle(cx + r * 0.36, eyes_y, 3.2, OUTLINE, None))
    body.append(circle(cx - r * 0.32, eyes_y - 1, 1.1, "#ffffff", None))
    body.append(circle(cx + r * 0.40, eyes_y - 1, 1.1, "#ffffff", None))
    body.append(ellipse(cx - r * 0.6, cy + r * 0.4, 4, 2.5, darker(skin, 0.9), None))
    body.append(ellipse(cx + r * 0.6, cy + r * 0.4, 4, 2.5, darker(skin, 0.9), None))
    if mood == "smile":
        body.append(path(f"M{cx-7} {cy+r*0.45}Q{cx} {cy+r*0.45+7} {cx+7} {cy+r*0.45}", "none", OUTLINE, 2.5))
    elif mood == "grin":
        body.append(path(f"M{cx-9} {cy+r*0.4}H{cx+9}Q{cx} {cy+r*0.4+10} {cx-9} {cy+r*0.4}Z", "#ffffff", OUTLINE, 2))
    elif mood == "frown":
        body.append(path(f"M{cx-7} {cy+r*0.6}Q{cx} {cy+r*0.6-6} {cx+7} {cy+r*0.6}", "none", OUTLINE, 2.5))
    elif mood == "dizzy":
        for ex in (cx - r * 0.36, cx + r * 0.36):
            body.append(path(f"M{ex-4} {eyes_y-4}L{ex+4} {eyes_y+4}M{ex+4} {eyes_y-4}L{ex-4} {eyes_y+4}", "none", OUTLINE, 2.5))
        body.append(ellipse(cx, cy + r * 0.55, 5, 4, OUTLINE, None))
    return body


def standing(w, h, skin, hair, style, shirt, trousers, accent, mood="smile", dress=False, arms="down", shoes="#2b2f3a"):
    """A chunky standing figure filling a w x h box, feet at the bottom."""
    cx = w / 2
    r = h * 0.15  # head about a third of the height with the hair
    hy = r + 15
    top = hy + r + 4
    waist = h * 0.62
    feet = h - 10
    bw = w * 0.5
    body = [ellipse(cx, h - 7, w * 0.34, 6, "#1f2a44", None)]
    # legs
    body.append(rect(cx - bw * 0.42, waist - 4, bw * 0.36, feet - waist, trousers, 6))
    body.append(rect(cx + bw * 0.06, waist - 4, bw * 0.36, feet - waist, trousers, 6))
    body.append(rect(cx - bw * 0.5, feet - 10, bw * 0.46, 12, shoes, 5))
    body.append(rect(cx + bw * 0.04, feet - 10, bw * 0.46, 12, shoes, 5))
    # torso
    if dress:
        body.append(path(f"M{cx-bw/2} {top+6}Q{cx} {top-4} {cx+bw/2} {top+6}L{cx+bw*0.62} {waist+28}H{cx-bw*0.62}Z", shirt))
    else:
        body.append(rect(cx - bw / 2, top, bw, waist - top + 6, shirt, 14))
        body.append(rect(cx - bw / 2, waist - 6, bw, 10, darker(shirt), 3, OUTLINE, 2))
    body.append(path(f"M{cx-10} {top+1}L{cx} {top+14}L{cx+10} {top+1}", accent, OUTLINE, 2))
    # arms
    aw = bw * 0.26
    if arms == "down":
        body.append(rect(cx - bw / 2 - aw + 4, top + 4, aw, waist - top, shirt, 8))
        body.append(circle(cx - bw / 2 - aw / 2 + 4, waist + 6, aw * 0.55, skin))
        body.append(rect(cx + bw / 2 - 4, top + 4, aw, waist - top, shirt, 8))
        body.append(circle(cx + bw / 2 + aw / 2 - 4, waist + 6, aw * 0.55, skin))
    body += head(cx, hy, r, skin, hair, style, mood)
    return body


def passenger(index, country, item_svg, danger):
    """130 x 260: a traveller holding their item in front at waist height."""
    w, h = 130, 260
    skin = SKINS[index % len(SKINS)]
    hair = HAIRS[(index * 3 + 1) % len(HAIRS)]
    style = (index * 7 + 2) % 5
    shirt, trousers, accent = COUNTRY_CLOTHES[country][index % 4]
    body = standing(w, h, skin, hair, style, shirt, trousers, accent,
                    mood="frown" if danger and index % 3 == 0 else "smile", dress=index % 5 == 1)
    size = 88
    x, y = w - size - 2, h * 0.36
    hand_y = y + size * 0.55
    body.append(circle(x + 8, hand_y, 8, skin))  # the hand that holds it
    body.append(place(item_svg, x, y, size))
    return body


def officer(index):
    """180 x 300: an airport security officer in uniform."""
    skin = SKINS[[0, 3, 4, 2][index]]
    hair = HAIRS[[2, 0, 4, 1][index]]
    style = [3, 1, 2, 0][index]
    # Slate trousers and a polished shine on the shoes: navy ones vanish on
    # the navy panel the officers are chosen from.
    body = standing(180, 300, skin, hair, style, "#2f4f8f", "#6a7ba3", "#f7c948", shoes="#3b4256")
    # the shadow side of each leg, away from the light at the top left
    for x in (74, 117):
        body.append(rect(x, 190, 8, 88, darker("#6a7ba3"), 3, None))
    for x in (52, 100):
        body.append(rect(x, 283, 22, 3, "#aab6c6", 1.5, None))
    # badge and shoulder marks
    body.append(path("M112 118L122 112L132 118L130 132L122 138L114 132Z", "#f7c948", OUTLINE, 2))
    body.append(rect(48, 108, 20, 6, "#f7c948", 2, OUTLINE, 1.5))
    body.append(rect(112, 108, 20, 6, "#f7c948", 2, OUTLINE, 1.5))
    return body


def portrait(index):
    """80 x 80: the officer's head in a round frame."""
    skin = SKINS[[0, 3, 4, 2][index]]
    hair = HAIRS[[2, 0, 4, 1][index]]
    style = [3, 1, 2, 0][index]
    body = [circle(40, 40, 37, "#4fa3e0"), path("M12 72Q40 48 68 72Q40 84 12 72Z", "#2f4f8f", OUTLINE, 2)]
    body += head(40, 38, 20, skin, hair, style)
    return body


def tutor():
    body = standing(220, 340, "#e0ac69", "#7a7a7a", 4, "#3cb371", "#1f2a44", "#f7c948", mood="grin")
    body.append(rect(30, 150, 30, 40, "#ffffff", 4, OUTLINE, 2))  # clipboard
    return body


BOSSES = {
    # shirt, trousers, accent, skin, hair, style
    "boss1": ("#d7263d", "#1f1f1f", "#f6c90e", SKINS[0], HAIRS[2], 0),
    "boss2": ("#0038a8", "#1f1f1f", "#fcd116", SKINS[2], HAIRS[0], 4),
    "boss3": ("#23395b", "#e9c98b", "#1b998b", SKINS[1], HAIRS[1], 3),
}


def boss(name, defeated=False):
    """180 x 220: a smuggler boss; defeated, greyed with dizzy eyes."""
    shirt, trousers, accent, skin, hair, style = BOSSES[name]
    if defeated:
        shirt, trousers = darker(shirt, 0.6), darker(trousers, 0.8)
    body = standing(180, 220, skin, hair, style, shirt, trousers, accent, mood="dizzy" if defeated else "grin")
    # mask over the eyes: a villain, but a cartoon one
    if not defeated:
        r = 220 * 0.15
        ey = r + 15 + 2  # where head() puts the eyes
        body.append(rect(90 - r * 0.8, ey - 7, r * 1.6, 14, "#1f2a44", 7, None))
        body.append(circle(90 - r * 0.36, ey, 3.5, "#ffffff", None))
        body.append(circle(90 + r * 0.36, ey, 3.5, "#ffffff", None))
    else:
        for i, (sx, sy) in enumerate(((50, 8), (90, 2), (130, 8))):
            from svg import star, poly
            body.append(poly(star(sx, sy + 6, 8, 3), "#f7c948", OUTLINE, 1.5))
    body.append(path("M130 120L160 100L170 112L138 132Z", accent))  # a sack of loot
    return body
