#!/usr/bin/env python3
"""Draws the sliding-block puzzle's sprites into assets/resources/Sprites/Puzzle.

Plain shapes only (rounded cars, a grid, arrows, two button icons), written as RGBA PNGs
with the standard library, so the art can be changed here and drawn again.
"""
import math
import os
import struct
import sys
import zlib

CELL = 140
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "Sprites", "Puzzle")


def png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(bytes(max(0, min(255, int(round(c)))) for c in pixel(x + 0.5, y + 0.5)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))


def rounded_box(x, y, x0, y0, x1, y1, r):
    """Signed distance to a rounded rectangle (negative inside)."""
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    d = math.hypot(x - cx, y - cy) - r
    return d


def coverage(d):
    return min(1.0, max(0.0, 0.5 - d))


def over(top, bottom):
    ta = top[3] / 255.0
    ba = bottom[3] / 255.0
    a = ta + ba * (1 - ta)
    if a <= 0:
        return (0, 0, 0, 0)
    return tuple((top[i] * ta + bottom[i] * ba * (1 - ta)) / a for i in range(3)) + (a * 255,)


def car(w, h, body, roof, pad=7, radius=22):
    """A car seen from above: body, darker rim, a lighter roof toward the front (right or top)."""
    horizontal = w >= h

    def pixel(x, y):
        d = rounded_box(x, y, pad, pad, w - pad, h - pad, radius)
        out = (0, 0, 0, 0)
        shadow = rounded_box(x, y - 3, pad, pad + 3, w - pad, h - pad + 3, radius)
        out = over((0, 0, 0, 90 * coverage(shadow)), out)
        if d > 0.5:
            return out
        rim = coverage(d) * 255
        out = over((body[0] * 0.6, body[1] * 0.6, body[2] * 0.6, rim), out)
        inner = rounded_box(x, y, pad + 6, pad + 6, w - pad - 6, h - pad - 6, radius - 6)
        out = over(body + (coverage(inner) * 255,), out)
        # roof: a rounded panel on the middle of the car
        if horizontal:
            rx0, rx1, ry0, ry1 = w * 0.30, w * 0.72, pad + 22, h - pad - 22
        else:
            rx0, rx1, ry0, ry1 = pad + 22, w - pad - 22, h * 0.28, h * 0.70
        rd = rounded_box(x, y, rx0, ry0, rx1, ry1, 14)
        out = over(roof + (coverage(rd) * 235,), out)
        return out

    return pixel


def grid(n):
    size = n * CELL + 24

    def pixel(x, y):
        frame = rounded_box(x, y, 0, 0, size, size, 26)
        if frame > 0.5:
            return (0, 0, 0, 0)
        out = (46, 52, 64, coverage(frame) * 255)
        gx, gy = x - 12, y - 12
        if 0 <= gx < n * CELL and 0 <= gy < n * CELL:
            cx = gx % CELL
            cy = gy % CELL
            cd = rounded_box(cx, cy, 5, 5, CELL - 5, CELL - 5, 14)
            out = over((62, 70, 86, coverage(cd) * 255), out)
        return out

    return size, pixel


def arrow(direction, size=110):
    # A right-pointing arrow, turned into place.
    def right_arrow(x, y):
        u, v = x / size, y / size
        shaft = 0.30 <= v <= 0.70 and 0.10 <= u <= 0.55
        head = 0.55 <= u <= 0.92 and abs(v - 0.5) <= (0.92 - u) * 1.15
        return shaft or head

    def pixel(x, y):
        if direction == "Right":
            p = (x, y)
        elif direction == "Left":
            p = (size - x, y)
        elif direction == "Down":
            p = (y, x)
        else:
            p = (size - y, x)
        hits = 0
        border = 0
        for dx in (-0.25, 0.25):
            for dy in (-0.25, 0.25):
                if right_arrow(p[0] + dx, p[1] + dy):
                    hits += 1
        for ox, oy in ((-5, 0), (5, 0), (0, -5), (0, 5), (-4, -4), (4, 4), (-4, 4), (4, -4)):
            if right_arrow(p[0] + ox, p[1] + oy):
                border = 1
        out = (20, 20, 20, 200 * border)
        return over((255, 255, 255, 255 * hits / 4), out)

    return pixel


def circle_icon(size, draw):
    def pixel(x, y):
        c = size / 2
        d = math.hypot(x - c, y - c) - (c - 4)
        out = (0, 0, 0, 0)
        if d < 0.5:
            out = (250, 250, 250, coverage(d) * 255)
        return over(draw(x, y), out)

    return pixel


def undo_glyph(size):
    c = size / 2
    r0 = size * 0.26
    # the ring's open end at the top, where the arrow head points left (the way back)
    ex = c + r0 * math.cos(math.radians(100))
    ey = c - r0 * math.sin(math.radians(100))

    def draw(x, y):
        dx, dy = x - c, y - c
        r = math.hypot(dx, dy)
        ang = math.degrees(math.atan2(-dy, dx)) % 360
        ring = abs(r - r0) <= size * 0.06 and not (100 <= ang <= 150)
        u = ex - x  # distance left of the ring's end
        head = -size * 0.02 <= u <= size * 0.16 and abs(y - ey) <= (size * 0.16 - u) * 0.9
        return (40, 60, 90, 255) if ring or head else (0, 0, 0, 0)

    return draw


def bulb_glyph(size):
    c = size / 2

    def draw(x, y):
        globe = math.hypot(x - c, y - (c - size * 0.07)) <= size * 0.22
        neck = abs(x - c) <= size * 0.10 and c + size * 0.10 <= y <= c + size * 0.27
        gap = abs(y - (c + size * 0.19)) <= size * 0.015
        return (230, 160, 20, 255) if globe or (neck and not gap) else (0, 0, 0, 0)

    return draw


def close_glyph(size):
    c = size / 2

    def draw(x, y):
        u, v = x - c, y - c
        bar = size * 0.05
        reach = size * 0.22
        cross = (abs(u - v) <= bar * 1.41 or abs(u + v) <= bar * 1.41) and abs(u) <= reach and abs(v) <= reach
        return (40, 60, 90, 255) if cross else (0, 0, 0, 0)

    return draw


def tick_glyph(size):
    def near_segment(x, y, ax, ay, bx, by, w):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= w

    def draw(x, y):
        w = size * 0.06
        a = (size * 0.28, size * 0.52)
        b = (size * 0.44, size * 0.68)
        c = (size * 0.74, size * 0.34)
        tick = near_segment(x, y, *a, *b, w) or near_segment(x, y, *b, *c, w)
        return (255, 255, 255, 255) if tick else (0, 0, 0, 0)

    return draw


def cleared(size=320):
    inner = tick_glyph(size)

    def pixel(x, y):
        d = math.hypot(x - size / 2, y - size / 2) - (size / 2 - 6)
        out = (0, 0, 0, 0)
        if d < 0.5:
            out = (60, 170, 90, 235 * coverage(d))
        return over(inner(x, y), out)

    return pixel


def busy(size=120):
    def pixel(x, y):
        out = (0, 0, 0, 0)
        for i, a in enumerate((90, 170, 255)):
            cx = size * (0.22 + 0.28 * i)
            d = math.hypot(x - cx, y - size / 2) - size * 0.1
            out = over((255, 255, 255, a * coverage(d)), out)
        return out

    return pixel


def hint_marker(size=CELL):
    def pixel(x, y):
        d = rounded_box(x, y, 6, 6, size - 6, size - 6, 20)
        if d > 0.5:
            return (0, 0, 0, 0)
        edge = d > -7
        return (255, 240, 150, (230 if edge else 80) * coverage(d))

    return pixel


def main():
    os.makedirs(OUT, exist_ok=True)
    jobs = {
        "Player": (2 * CELL, CELL, car(2 * CELL, CELL, (214, 48, 49), (255, 140, 130))),
        "Car2H": (2 * CELL, CELL, car(2 * CELL, CELL, (235, 235, 235), (255, 255, 255))),
        "Car3H": (3 * CELL, CELL, car(3 * CELL, CELL, (235, 235, 235), (255, 255, 255))),
        "Car2V": (CELL, 2 * CELL, car(CELL, 2 * CELL, (235, 235, 235), (255, 255, 255))),
        "Car3V": (CELL, 3 * CELL, car(CELL, 3 * CELL, (235, 235, 235), (255, 255, 255))),
        "Hint": (CELL, CELL, hint_marker()),
        "Undo": (160, 160, circle_icon(160, undo_glyph(160))),
        "HintButton": (160, 160, circle_icon(160, bulb_glyph(160))),
        "Busy": (120, 120, busy()),
        "Cleared": (320, 320, cleared()),
        "Close": (120, 120, circle_icon(120, close_glyph(120))),
    }
    for d in ("Left", "Right", "Up", "Down"):
        jobs["Arrow" + d] = (110, 110, arrow(d))
    for n in (5, 6):
        size, pixel = grid(n)
        jobs["Grid%d" % n] = (size, size, pixel)
    only = set(sys.argv[1:])
    for name, (w, h, pixel) in jobs.items():
        if only and name not in only:
            continue
        png(os.path.join(OUT, name + ".png"), w, h, pixel)
        print(name, w, h)


if __name__ == "__main__":
    main()
