#!/usr/bin/env python3
"""Writes the HUD's icons, assets/resources/Sprites/*.png: 256 x 256 RGBA, white on transparent.

Every icon is a stack of flat shapes (circles, rounded rectangles, polygons, arcs and thick
lines), each given as a signed distance function in pixels. A pixel well inside or well
outside a shape is decided from its centre; a pixel on an edge is supersampled 4 x 4, so
edges come out antialiased. Only the standard library is used and the output is the same
byte for byte on every run.

Run from anywhere: python3 tools/make_sprites.py [--out DIR] [--sheet PREVIEW.png]
--sheet also writes a contact sheet (every icon at full size and at 64 px, on a dark
background) for looking them over.
"""
import argparse
import math
import os
import struct
import zlib

SIZE = 256
SUB = 4  # edge pixels are sampled SUB x SUB times
WHITE = (1.0, 1.0, 1.0)


# ----------------------------------------------------------------------------- shapes
class Shape:
    """A signed distance function (negative inside) with a bounding box (x0, y0, x1, y1)."""

    def __init__(self, f, box):
        self.f = f
        self.box = box

    def __or__(self, o):
        a, b = self.f, o.f
        return Shape(lambda x, y: min(a(x, y), b(x, y)), _box_union(self.box, o.box))

    def __and__(self, o):
        a, b = self.f, o.f
        return Shape(lambda x, y: max(a(x, y), b(x, y)), _box_inter(self.box, o.box))

    def __sub__(self, o):
        a, b = self.f, o.f
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def grow(self, k):
        """Offsets the outline outwards by k (inwards when negative); rounds convex corners."""
        a = self.f
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: a(x, y) - k, (x0 - k, y0 - k, x1 + k, y1 + k))

    def shell(self, w):
        """The outline itself, w thick."""
        a = self.f
        h = w / 2.0
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: abs(a(x, y)) - h, (x0 - h, y0 - h, x1 + h, y1 + h))


def _box_union(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _box_inter(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def union(*shapes):
    s = shapes[0]
    for o in shapes[1:]:
        s = s | o
    return s


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def rrect(x0, y0, x1, y1, r=0.0):
    """An axis-aligned rectangle with corners rounded by r."""
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def f(x, y):
        qx = abs(x - cx) - hx
        qy = abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r

    return Shape(f, (x0, y0, x1, y1))


def _seg_dist(x, y, ax, ay, bx, by):
    ex, ey = bx - ax, by - ay
    wx, wy = x - ax, y - ay
    ee = ex * ex + ey * ey
    t = 0.0 if ee == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / ee))
    return math.hypot(wx - ex * t, wy - ey * t)


def line(points, w):
    """A thick polyline with round caps and joins."""
    segs = list(zip(points, points[1:])) or [(points[0], points[0])]
    h = w / 2.0

    def f(x, y):
        return min(_seg_dist(x, y, a[0], a[1], b[0], b[1]) for a, b in segs) - h

    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(f, (min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h))


def polygon(points):
    """A filled simple polygon (exact distance; the sign from the crossing count)."""
    pts = list(points)
    n = len(pts)

    def f(x, y):
        d = float("inf")
        s = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            d = min(d, _seg_dist(x, y, vix, viy, vjx, vjy))
            if (viy <= y) != (vjy <= y):
                xc = vix + (y - viy) * (vjx - vix) / (vjy - viy)
                if x < xc:
                    s = -s
            j = i
        return s * d

    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(f, (min(xs), min(ys), max(xs), max(ys)))


def arc(cx, cy, r, a0, a1, w):
    """A thick circular arc with round caps, from angle a0 to a1 in degrees (0 = right,
    90 = up, counter-clockwise positive; a1 < a0 runs clockwise)."""
    lo, hi = math.radians(min(a0, a1)), math.radians(max(a0, a1))
    h = w / 2.0
    ends = [(cx + r * math.cos(a), cy - r * math.sin(a)) for a in (lo, hi)]

    def f(x, y):
        a = math.atan2(-(y - cy), x - cx)
        while a < lo:
            a += 2 * math.pi
        if a <= hi:
            return abs(math.hypot(x - cx, y - cy) - r) - h
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - h

    k = r + h
    return Shape(f, (cx - k, cy - k, cx + k, cy + k))


def point_on(cx, cy, r, a):
    a = math.radians(a)
    return (cx + r * math.cos(a), cy - r * math.sin(a))


# ----------------------------------------------------------------------------- raster
class Canvas:
    """Premultiplied RGBA floats, painted shape by shape."""

    def __init__(self, base=WHITE):
        self.px = [0.0] * (SIZE * SIZE * 4)
        self.base = base  # colour of fully transparent pixels (keeps filtered edges clean)

    def _cover(self, shape):
        f = shape.f
        x0, y0, x1, y1 = shape.box
        x0 = max(0, int(math.floor(x0)) - 2)
        y0 = max(0, int(math.floor(y0)) - 2)
        x1 = min(SIZE, int(math.ceil(x1)) + 2)
        y1 = min(SIZE, int(math.ceil(y1)) + 2)
        offs = [(i + 0.5) / SUB for i in range(SUB)]
        n = float(SUB * SUB)
        for py in range(y0, y1):
            for px in range(x0, x1):
                d = f(px + 0.5, py + 0.5)
                if d >= 1.0:  # distances never change faster than 1 per pixel
                    continue
                if d <= -1.0:
                    yield px, py, 1.0
                    continue
                k = 0
                for oy in offs:
                    for ox in offs:
                        if f(px + ox, py + oy) < 0.0:
                            k += 1
                if k:
                    yield px, py, k / n

    def paint(self, shape, color=WHITE, alpha=1.0):
        r, g, b = color
        p = self.px
        for x, y, c in self._cover(shape):
            a = c * alpha
            i = (y * SIZE + x) * 4
            keep = 1.0 - a
            p[i] = r * a + p[i] * keep
            p[i + 1] = g * a + p[i + 1] * keep
            p[i + 2] = b * a + p[i + 2] * keep
            p[i + 3] = a + p[i + 3] * keep

    def erase(self, shape):
        p = self.px
        for x, y, c in self._cover(shape):
            i = (y * SIZE + x) * 4
            keep = 1.0 - c
            p[i] *= keep
            p[i + 1] *= keep
            p[i + 2] *= keep
            p[i + 3] *= keep

    def rgba8(self):
        """Straight (not premultiplied) 8-bit RGBA rows."""
        out = bytearray(SIZE * SIZE * 4)
        base = [int(round(c * 255)) for c in self.base]
        p = self.px
        for i in range(0, len(p), 4):
            a8 = int(round(p[i + 3] * 255))
            if a8 == 0:
                out[i:i + 3] = bytes(base)
                continue
            a = p[i + 3]
            for k in range(3):
                out[i + k] = max(0, min(255, int(round(p[i + k] / a * 255))))
            out[i + 3] = a8
        return out


# ----------------------------------------------------------------------------- PNG
def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_rows(rgba, w, h, bpp=4):
    """Each row with the PNG filter whose output has the smallest sum of magnitudes."""
    stride = w * bpp
    raw = bytearray()
    prev = bytes(stride)
    for y in range(h):
        row = rgba[y * stride:(y + 1) * stride]
        cands = []
        for ft in range(5):
            out = bytearray(stride)
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                pred = (0, a, b, (a + b) >> 1, _paeth(a, b, c))[ft]
                out[i] = (row[i] - pred) & 0xFF
            score = sum(v if v < 128 else 256 - v for v in out)
            cands.append((score, ft, out))
        score, ft, out = min(cands, key=lambda t: (t[0], t[1]))
        raw.append(ft)
        raw += out
        prev = row
    return bytes(raw)


def write_png(path, rgba, w=SIZE, h=SIZE):
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
    data = zlib.compress(_filter_rows(rgba, w, h), 9)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", data) + _chunk(b"IEND", b""))


# ----------------------------------------------------------------------------- icons
ICONS = {}


def icon(name, base=WHITE):
    def reg(fn):
        ICONS[name] = (fn, base)
        return fn

    return reg


def _arrow_head(tip, direction, length, half_width):
    """A rounded triangle pointing along direction, its tip at tip."""
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    return polygon([tip, (bx - dy * half_width, by + dx * half_width), (bx + dy * half_width, by - dx * half_width)])


@icon("action")
def _action(c):
    # A hand, index finger raised to tap, with a tap mark round the fingertip.
    dy = 18
    c.paint(line([(104, 40 + dy), (104, 132 + dy)], 36))
    c.paint(rrect(86, 112 + dy, 198, 220 + dy, 34))
    for x, top in ((134, 114), (162, 120), (188, 130)):
        c.paint(line([(x, top + dy), (x, top + 36 + dy)], 30))
    c.paint(line([(100, 186 + dy), (60, 140 + dy)], 32))
    # The gaps that tell the fingers apart.
    for x, top in ((120, 106), (148, 110), (175, 118)):
        c.erase(line([(x, top + dy), (x, top + 22 + dy)], 5))
    c.paint(arc(104, 40 + dy, 44, 25, 70, 12))
    c.paint(arc(104, 40 + dy, 44, 110, 155, 12))


@icon("Key-256")
def _key(c):
    c.paint(circle(76, 128, 54) - circle(76, 128, 24))
    c.paint(rrect(118, 114, 230, 142, 8))
    c.paint(rrect(186, 130, 206, 178, 6))
    c.paint(rrect(212, 130, 230, 166, 6))


@icon("Lock-256")
def _lock(c):
    c.paint(arc(128, 100, 48, 0, 180, 24))
    c.paint(line([(80, 100), (80, 128)], 24))
    c.paint(line([(176, 100), (176, 128)], 24))
    c.paint(rrect(56, 116, 200, 228, 20))
    c.erase(circle(128, 160, 15))
    c.erase(polygon([(120, 164), (136, 164), (142, 200), (114, 200)]).grow(2))


@icon("Fire")
def _fire(c):
    # A lightning bolt.
    c.paint(polygon([(150, 20), (62, 146), (118, 146), (94, 238), (196, 102), (140, 102), (182, 20)]).grow(3))


@icon("battery-low")
def _battery(c):
    c.paint(rrect(24, 74, 212, 182, 20) - rrect(42, 92, 194, 164, 8))
    c.paint(rrect(210, 104, 236, 152, 8))
    c.paint(rrect(56, 106, 90, 150, 6))


@icon("Jump")
def _jump(c):
    c.paint(line([(128, 176), (128, 64)], 30))
    c.paint(line([(72, 116), (128, 58), (184, 116)], 30))
    c.paint(rrect(52, 206, 204, 234, 14))


def _figure_standing(c, x):
    c.paint(circle(x, 50, 24))
    c.paint(line([(x, 92), (x, 150)], 34))
    c.paint(line([(x - 6, 150), (x - 18, 222)], 24))
    c.paint(line([(x + 6, 150), (x + 18, 222)], 24))
    c.paint(line([(x - 16, 98), (x - 34, 150)], 20))
    c.paint(line([(x + 16, 98), (x + 34, 150)], 20))


@icon("SitDown")
def _sit_down(c):
    # A squatting figure, arms out in front, and a down chevron.
    c.paint(circle(96, 68, 24))
    c.paint(line([(112, 110), (132, 168)], 30))
    c.paint(line([(132, 170), (82, 170)], 28))
    c.paint(line([(82, 170), (106, 226)], 26))
    c.paint(line([(112, 120), (56, 128)], 20))
    for y in (84, 136):
        c.paint(line([(166, y), (200, y + 34), (234, y)], 22))


@icon("StandUp")
def _stand_up(c):
    # A standing figure and an up chevron.
    _figure_standing(c, 84)
    for y in (102, 154):
        c.paint(line([(166, y + 34), (200, y), (234, y + 34)], 22))


@icon("PushPull")
def _push_pull(c):
    # An open hand reaching to grab.
    c.paint(rrect(64, 118, 184, 222, 38))
    for x, top in ((78, 62), (108, 40), (138, 42), (168, 64)):
        c.paint(line([(x, top), (x, 150)], 26))
    c.paint(line([(78, 186), (34, 140)], 28))
    for x, top in ((93, 104), (123, 96), (153, 104)):
        c.erase(line([(x, top), (x, top + 30)], 5))


@icon("Throw")
def _throw(c):
    cx, cy, r = 132, 176, 92
    c.paint(circle(42, 196, 24))
    c.paint(arc(cx, cy, r, 150, 28, 22))
    tip = point_on(cx, cy, r, 8)
    back = point_on(cx, cy, r, 34)
    c.paint(_arrow_head(tip, (tip[0] - back[0], tip[1] - back[1]), 56, 36).grow(3))


@icon("Tasks")
def _tasks(c):
    for y in (64, 128, 192):
        c.paint(line([(32, y), (50, y + 18), (82, y - 20)], 16))
        c.paint(line([(112, y), (224, y)], 22))


@icon("Close")
def _close(c):
    # A cross: what closes a panel.
    c.paint(line([(60, 60), (196, 196)], 34))
    c.paint(line([(196, 60), (60, 196)], 34))


@icon("MenuHouse")
def _menu_house(c):
    # The neighbour's house at dusk, for the menu: gabled roof and chimney, one window lit.
    wall, roof, dark, lit = (0.30, 0.31, 0.38), (0.55, 0.22, 0.18), (0.14, 0.16, 0.22), (0.98, 0.84, 0.40)
    c.paint(rrect(166, 50, 188, 104), (0.42, 0.18, 0.15))
    c.paint(rrect(52, 118, 204, 236), wall)
    c.paint(polygon([(30, 128), (128, 38), (226, 128)]), roof)
    c.paint(circle(128, 98, 13), lit, 0.8)
    for x0, colour in ((66, lit), (158, dark)):
        c.paint(rrect(x0, 146, x0 + 34, 182, 3), colour)
        c.paint(line([(x0 + 17, 146), (x0 + 17, 182)], 4), wall)
        c.paint(line([(x0, 164), (x0 + 34, 164)], 4), wall)
    c.paint(rrect(112, 178, 144, 236, 5), (0.36, 0.22, 0.14))
    c.paint(circle(137, 210, 3), lit)


@icon("Note")
def _note(c):
    c.paint(polygon([(56, 24), (150, 24), (202, 76), (202, 232), (56, 232)]).grow(-6).grow(6))
    flap = polygon([(150, 24), (150, 76), (202, 76)])
    c.erase(flap.grow(9))
    c.paint(polygon([(156, 34), (156, 70), (192, 70)]).grow(-2).grow(4))
    for y, x1 in ((104, 124), (140, 172), (172, 172), (204, 146)):
        c.erase(line([(86, y), (x1, y)], 14))


@icon("Shop")
def _shop(c):
    # A shopping cart.
    c.paint(line([(20, 52), (52, 52), (80, 166), (206, 166)], 20))
    c.paint(polygon([(60, 76), (232, 76), (210, 148), (76, 148)]).grow(-4).grow(4))
    c.paint(circle(98, 208, 20))
    c.paint(circle(188, 208, 20))


@icon("buy")
def _buy(c):
    # The seller's offer: a smaller cart under a plus.
    c.paint(line([(28, 108), (56, 108), (84, 196), (196, 196)], 16))
    c.paint(polygon([(70, 124), (220, 124), (202, 180), (84, 180)]))
    c.paint(circle(108, 226, 16))
    c.paint(circle(180, 226, 16))
    c.paint(rrect(136, 20, 160, 104, 6))
    c.paint(rrect(106, 50, 190, 74, 6))


@icon("Binoculars")
def _binoculars(c):
    for x in (78, 178):
        c.paint(rrect(x - 38, 52, x + 38, 150, 18))
        c.paint(circle(x, 164, 54))
        c.paint(rrect(x - 22, 34, x + 22, 62, 8))
    c.paint(rrect(100, 90, 156, 150, 10))
    for x in (78, 178):
        c.erase(circle(x, 164, 32))
        c.paint(circle(x, 164, 14))


@icon("Vignette")
def _vignette(c):
    # The chase overlay, stretched over the whole screen: clear in the middle, darker in steps
    # towards the edges and darkest in the corners. The HUD tints it.
    square = rrect(0, 0, SIZE, SIZE)
    for k in range(30):
        c.paint(square - circle(SIZE * 0.5, SIZE * 0.5, SIZE * (0.72 - 0.012 * k)), (1.0, 1.0, 1.0), 0.085)


@icon("Spinner")
def _spinner(c):
    # The loading screen's spinner: a ring three quarters round, its head a brighter dot.
    c.paint(arc(SIZE / 2, SIZE / 2, SIZE * 0.36, 90, 360, SIZE * 0.09), alpha=0.85)
    c.paint(circle(SIZE / 2, SIZE / 2 - SIZE * 0.36, SIZE * 0.065))


@icon("BinocularsMask")
def _binoculars_mask(c):
    # The view through the binoculars: everything dark but two round lenses that overlap in the
    # middle, their rims fading in. The HUD shows it as a square over the middle of the screen,
    # larger than the screen, so only its middle band shows and the lenses stay round on any
    # landscape screen; the lenses are as tall as that band.
    c.paint(rrect(0, 0, SIZE, SIZE))
    r = SIZE * 0.145
    lenses = [(SIZE * 0.4, SIZE * 0.5), (SIZE * 0.6, SIZE * 0.5)]
    for x, y in lenses:
        c.erase(circle(x, y, r))
    # The rim: rings inside each lens, darker towards the edge, none where the lenses overlap.
    both = union(*(circle(x, y, r) for x, y in lenses))
    for k in range(6):
        ring = union(*(circle(x, y, r - k * 1.5).shell(1.5) for x, y in lenses))
        inner = union(*(circle(x, y, r - k * 1.5 - 0.75) for x, y in lenses))
        c.paint((ring & both) - inner if k == 0 else ring - inner, (0.0, 0.0, 0.0), 0.5 * (1 - k / 6.0))


@icon("JoystickRing")
def _joystick_ring(c):
    # The move pad: a faint disc in a ring, with a small chevron at each of its four points.
    cx = cy = SIZE / 2
    c.paint(circle(cx, cy, 118), WHITE, 0.25)
    c.paint(circle(cx, cy, 116).shell(8))
    for ang in (0, 90, 180, 270):
        tip = point_on(cx, cy, 100, ang)
        left = point_on(cx, cy, 84, ang + 9)
        right = point_on(cx, cy, 84, ang - 9)
        c.paint(line([left, tip, right], 8))


@icon("JoystickKnob")
def _joystick_knob(c):
    cx = cy = SIZE / 2
    c.paint(circle(cx, cy, 120), WHITE, 0.75)
    c.paint(circle(cx, cy, 118).shell(10))
    c.paint(circle(cx, cy, 70).shell(6), WHITE, 0.6)


@icon("CenterDot")
def _center_dot(c):
    # Where the look ray points: a white dot in a dark rim, seen on sky and on walls alike.
    cx = cy = SIZE / 2
    c.paint(circle(cx, cy, 120), (0.0, 0.0, 0.0), 0.55)
    c.paint(circle(cx, cy, 78))


# The noise meter's frame, shown stretched over the meter (320 x 64 on the HUD, so one sprite
# pixel is 1.25 wide and 0.25 high there): a dark bar with an empty slot round each of the three
# cells, in the cell's colour, so the meter reads when it is quiet. Slots as the cells lie:
# centres at -100, 0, 100 of the bar's 320, 88 wide, standing on one line 22 below the middle
# and growing with the level (NOISE_CELL_HEIGHTS), so the level reads without its colour.
NOISE_SLOTS = [(-100, (0.3, 0.9, 0.3)), (0, (0.95, 0.85, 0.2)), (100, (0.95, 0.25, 0.2))]
NOISE_CELL_HEIGHTS = [20, 32, 44]
NOISE_FLOOR = 22  # the cells' bottom line, below the bar's middle


@icon("NoiseMeter")
def _noise_meter(c):
    sx, sy = SIZE / 320.0, SIZE / 64.0
    c.paint(rrect(0, 0, SIZE, SIZE), (0.0, 0.0, 0.0), 0.4)
    for (x, colour), h in zip(NOISE_SLOTS, NOISE_CELL_HEIGHTS):
        x0, x1 = (160 + x - 48) * sx, (160 + x + 48) * sx
        y0, y1 = (32 + NOISE_FLOOR - h - 4) * sy, (32 + NOISE_FLOOR + 4) * sy
        t = 3  # screen pixels
        frame = rrect(x0, y0, x1, y1) - rrect(x0 + t * sx, y0 + t * sy, x1 - t * sx, y1 - t * sy)
        c.paint(frame, colour, 0.9)
        c.paint(rrect(x0 + t * sx, y0 + t * sy, x1 - t * sx, y1 - t * sy), colour, 0.18)


# A lit cell of the meter, tinted by the cell's colour and stretched over it (88 wide): a solid
# bar with as many notches cut in its top edge as its level, a mark that needs no colour.
def _noise_cell(c, level):
    c.paint(rrect(0, 0, SIZE, SIZE))
    w, gap = 44, 26
    span = level * w + (level - 1) * gap
    x = (SIZE - span) / 2.0
    for _ in range(level):
        c.erase(polygon([(x, 0), (x + w, 0), (x + w / 2.0, 150)]))
        x += w + gap


for _level in (1, 2, 3):
    icon("NoiseCell%d" % _level)(lambda c, k=_level: _noise_cell(c, k))


@icon("HomeDoor")
def _home(c):
    roof = [(28, 124), (128, 36), (228, 124)]
    c.paint(rrect(166, 40, 194, 110, 4))
    # The chimney stops at the roof.
    c.erase(polygon([(128, 36), (250, 143), (6, 143)]))
    c.paint(line(roof, 26))
    c.paint(polygon([(128, 70), (192, 126), (192, 228), (64, 228), (64, 126)]).grow(-2).grow(2))
    c.erase(rrect(108, 158, 148, 250, 10))


GOLD = (1.0, 0.78, 0.12)
GOLD_DARK = (0.78, 0.52, 0.06)
GOLD_LIGHT = (1.0, 0.95, 0.7)


@icon("GoldenApple", base=GOLD)
def _golden_apple(c):
    body = union(circle(98, 146, 66), circle(158, 146, 66), rrect(70, 120, 186, 226, 48))
    c.paint(body - circle(128, 74, 18), GOLD)
    c.paint(line([(126, 96), (136, 44)], 12), GOLD_DARK)
    leaf = circle(190, 78, 46) & circle(138, 38, 46)
    c.paint(leaf, GOLD_DARK)
    c.paint(line([(78, 130), (72, 160)], 18) | circle(88, 110, 10), GOLD_LIGHT, 0.85)


@icon("Secret")
def _secret(c):
    # A question mark.
    c.paint(arc(128, 88, 50, 165, -48, 32))
    end = point_on(128, 88, 50, -48)
    c.paint(line([end, (128, 150), (128, 164)], 32))
    c.paint(circle(128, 214, 20))


@icon("Globe")
def _globe(c):
    cx, cy, r = 128, 128, 104
    disc = circle(cx, cy, r - 2)
    c.paint(circle(cx, cy, r).shell(18))
    # Meridians: arcs of circles through both poles, 48 px from the axis at the equator.
    m = 48.0
    big = (r * r + m * m) / (2 * m)
    c.paint(circle(cx + big - m, cy, big).shell(14) & disc)
    c.paint(circle(cx - big + m, cy, big).shell(14) & disc)
    c.paint(line([(cx, cy - r), (cx, cy + r)], 14))
    c.paint(line([(cx - r, cy), (cx + r, cy)], 14))
    for dy in (-56, 56):
        c.paint(line([(cx - r, cy + dy), (cx + r, cy + dy)], 12) & disc)


# ----------------------------------------------------------------------------- output
def render(name):
    fn, base = ICONS[name]
    c = Canvas(base)
    fn(c)
    return c.rgba8()


def contact_sheet(images, path, cols=6):
    """Each icon at full size and, beneath, box-filtered to 64 px, on a dark grey ground."""
    cell = SIZE + 16
    rows = (len(images) + cols - 1) // cols
    w, h = cols * cell, rows * (cell + 80)
    out = bytearray(bytes((40, 44, 52, 255)) * (w * h))

    def put(x0, y0, rgba, size):
        for y in range(size):
            for x in range(size):
                i = (y * size + x) * 4
                a = rgba[i + 3] / 255.0
                j = ((y0 + y) * w + x0 + x) * 4
                for k in range(3):
                    out[j + k] = int(round(rgba[i + k] * a + out[j + k] * (1 - a)))

    for n, rgba in enumerate(images):
        x0, y0 = (n % cols) * cell + 8, (n // cols) * (cell + 80) + 8
        put(x0, y0, rgba, SIZE)
        small = bytearray(64 * 64 * 4)
        for y in range(64):
            for x in range(64):
                acc = [0, 0, 0, 0]
                for sy in range(4):
                    for sx in range(4):
                        i = ((y * 4 + sy) * SIZE + x * 4 + sx) * 4
                        a = rgba[i + 3]
                        for k in range(3):
                            acc[k] += rgba[i + k] * a
                        acc[3] += a
                j = (y * 64 + x) * 4
                if acc[3]:
                    for k in range(3):
                        small[j + k] = acc[k] // acc[3]
                small[j + 3] = acc[3] // 16
        put(x0, y0 + SIZE + 8, small, 64)
    write_png(path, out, w, h)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "assets", "resources", "Sprites"))
    ap.add_argument("--sheet", help="also write a contact sheet of every icon to this file")
    ap.add_argument("names", nargs="*", help="only these icons (default: all)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    names = args.names or list(ICONS)
    images = []
    for name in names:
        rgba = render(name)
        images.append(rgba)
        path = os.path.join(args.out, name + ".png")
        write_png(path, rgba)
        print("%-12s %6d bytes" % (name, os.path.getsize(path)))
    if args.sheet:
        contact_sheet(images, args.sheet)


if __name__ == "__main__":
    main()
