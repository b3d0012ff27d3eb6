#!/usr/bin/env python3
"""Shoots the game's scenes with the scenario runner and tiles them into
docs/contact_sheet.png, so the art can be judged in place.

Each shot replays a scenario from tests/scenarios up to a line that marks the
moment, waits a few frames and takes a shot.

    python3 tools/art/contact_sheet.py BUILD_DIR [OUT.png]
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Scenario, the line after which to shoot, frames to wait first, caption.
SHOTS = [
    ("menus.scn", "start", 90, "main menu"),
    ("menus.scn", 'expect scene "Select Game"', 30, "select game"),
    ("new_game.scn", 'expect scene "Country Selection"', 30, "country selection"),
    ("countries.scn", "expect visible phil_flag", 20, "Philippines, locked"),
    ("countries.scn", "expect visible dubai_flag", 20, "Dubai, locked"),
    ("new_game.scn", 'expect scene "Character Selection"', 30, "character selection"),
    ("arcade_new_run.scn", "expect scene Arcade", 30, "arcade"),
    ("tutorials.scn", "expect scene Tutorial_1", 30, "tutorial"),
    ("tutorials.scn", "expect scene Illegal_Items", 30, "item list"),
    ("walkthrough_play.scn", "expect pos Illegal1_6 512 380", 0, "walkthrough"),
    ("walkthrough_play.scn", "expect pos Illegal1_6 40 380", 0, "walkthrough, entering"),
    ("conveyor_china.scn", "rand 0.1*600", 40, "conveyor"),
    ("arcade_road.scn", "expect scene Philippines_Conveyor", 200, "Philippines conveyor"),
    ("conveyor_china.scn", "expect visible cleared", 30, "conveyor cleared"),
    ("handheld_china.scn", "expect pos pu3#2 768 -50", 40, "handheld with rune"),
    ("handheld_china.scn", "expect pos Legal_Hand4 510 215", 0, "handheld"),
    ("boss_china.scn", "expect pos boss1 511 299", 20, "boss 1"),
    ("boss_china.scn", "expect alpha failed 0.33", 30, "boss 1 failed"),
    ("boss_philippines.scn", "expect count Bomb 4", 5, "boss 2 with bombs"),
    ("menus.scn", "expect scene High_Scores", 30, "high scores"),
    ("menus.scn", "expect scene Credits", 30, "credits"),
]


def read_png(file):
    with open(file, "rb") as f:
        data = f.read()
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or ctype not in (2, 6):
                raise ValueError(f"{file}: only 8-bit RGB(A) PNGs")
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[j] for k in range(width) for j in range(k * bpp, k * bpp + 3)))
        prev = line
    return width, height, rows


def halved(width, height, rows):
    out = []
    for y in range(0, height - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, width - 1, 2):
            i = x * 3
            for ch in range(3):
                line.append((a[i + ch] + a[i + 3 + ch] + b[i + ch] + b[i + 3 + ch]) // 4)
        out.append(bytes(line))
    return width // 2, height // 2, out


def write_png(file, width, height, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)

    with open(file, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def shoot(runner, scenario, marker, frames, png, work):
    with open(os.path.join(ROOT, "tests", "scenarios", scenario)) as f:
        lines = f.read().splitlines()
    for i, line in enumerate(lines):
        if line.strip() == marker:
            break
    else:
        raise SystemExit(f"{scenario}: no line {marker!r}")
    script = lines[:i + 1] + ([f"frames {frames}"] if frames else []) + [f"shot {png}"]
    path = os.path.join(work, "shot.scn")
    with open(path, "w") as f:
        f.write("\n".join(script) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    # Shots the copied lines take on their way land in the work folder too.
    result = subprocess.run([runner, "--out", work, path], capture_output=True, text=True, env=env, cwd=ROOT)
    if result.returncode != 0 or not os.path.exists(png):
        print(f"skipped {scenario} at {marker!r}: {result.stdout.strip()} {result.stderr.strip()}", file=sys.stderr)
        return False
    return True


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "contact_sheet.png")
    runner = os.path.join(build, "bin", "vardelhold-scenario")
    cols, gap = 3, 8
    tiles = []
    with tempfile.TemporaryDirectory() as work:
        for n, (scenario, marker, frames, caption) in enumerate(SHOTS):
            png = os.path.join(work, f"{n:02d}.png")
            if shoot(runner, scenario, marker, frames, png, work):
                tiles.append(halved(*read_png(png)))
                print(f"{n:02d} {caption}")
    if not tiles:
        raise SystemExit("no shots")
    tw, th = tiles[0][0], tiles[0][1]
    rows_n = (len(tiles) + cols - 1) // cols
    width, height = cols * tw + (cols + 1) * gap, rows_n * th + (rows_n + 1) * gap
    sheet = [bytearray(b"\x30\x30\x30" * width) for _ in range(height)]
    for n, (w, h, rows) in enumerate(tiles):
        ox, oy = gap + (n % cols) * (tw + gap), gap + (n // cols) * (th + gap)
        for y in range(h):
            sheet[oy + y][ox * 3:(ox + w) * 3] = rows[y]
    write_png(out, width, height, [bytes(r) for r in sheet])
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
