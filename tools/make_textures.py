#!/usr/bin/env python3
"""Writes the surface textures, assets/resources/Textures/*.png: 128 x 128 RGB, tileable.

Every texture is drawn here from procedural noise (value noise on a wrapping lattice, summed
over octaves) and simple layouts (courses of bricks, boards, tiles, slabs), so nothing is
taken from anywhere. Each wraps at its edges, as the renderer repeats it across faces; the
size in metres one copy covers is the `tile` listed here and in tools/greybox_parts.py.
Surfaces that the levels paint in several colours (siding, plaster, wallpaper, metal, the
laboratory's panels, fabric) are drawn light and neutral, so the object's colour tints them.
Only the standard library is used and the output is the same byte for byte on every run.

Run from anywhere: python3 tools/make_textures.py [--out DIR] [--sheet PREVIEW.png]
"""
import argparse
import math
import os
import random
import struct
import zlib

SIZE = 128


# ----------------------------------------------------------------------------- noise
class Noise:
    """Value noise that wraps every `period` cells, summed over octaves (fbm) in 0..1."""

    def __init__(self, seed, period):
        rnd = random.Random(seed)
        self.period = period
        self.cells = {}
        self.rnd = rnd
        self.tables = {}

    def _table(self, p):
        t = self.tables.get(p)
        if t is None:
            t = [[self.rnd.random() for _ in range(p)] for _ in range(p)]
            self.tables[p] = t
        return t

    def value(self, u, v, p):
        """Smooth noise at (u, v) in 0..1 texture space with p cells a side."""
        t = self._table(p)
        x, y = u * p, v * p
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        x0, y0 = x0 % p, y0 % p
        x1, y1 = (x0 + 1) % p, (y0 + 1) % p
        a = t[y0][x0] + (t[y0][x1] - t[y0][x0]) * fx
        b = t[y1][x0] + (t[y1][x1] - t[y1][x0]) * fx
        return a + (b - a) * fy

    def fbm(self, u, v, octaves=4, base=None):
        p = base or self.period
        s, amp, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            s += self.value(u, v, p) * amp
            norm += amp
            amp *= 0.5
            p *= 2
        return s / norm


def clamp(x, lo=0.0, hi=1.0):
    return lo if x < lo else hi if x > hi else x


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def shade(c, k):
    return tuple(clamp(x * k) for x in c)


def smooth(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


# ----------------------------------------------------------------------------- textures
TEXTURES = {}


def texture(name, tile, licence_note):
    def reg(fn):
        TEXTURES[name] = (fn, tile, licence_note)
        return fn

    return reg


def courses(u, v, rows, per_row, offset=0.5):
    """Where (u, v) lies in a running bond: (row, column, x within, y within) in cells."""
    y = v * rows
    row = int(y)
    x = u * per_row + (offset if row % 2 else 0.0)
    col = int(math.floor(x)) % per_row
    return row, col, x - math.floor(x), y - row


@texture("Brick", 0.6, "brick courses, running bond")
def brick(u, v, n):
    row, col, fx, fy = courses(u, v, 8, 4)
    mortar_w = 0.07
    edge = min(fx * 4, (1 - fx) * 4, fy, 1 - fy)  # in brick heights
    rnd = random.Random(row * 31 + col)
    base = mix((0.62, 0.27, 0.18), (0.50, 0.22, 0.16), rnd.random())
    base = mix(base, (0.70, 0.40, 0.28), rnd.random() * 0.35)
    grain = n.fbm(u, v, 4, 16)
    c = shade(base, 0.85 + 0.3 * grain)
    mortar = shade((0.74, 0.71, 0.66), 0.9 + 0.2 * grain)
    if edge < mortar_w:
        return mortar
    # Bricks darken a little towards their edges, as if rounded.
    return shade(c, 0.9 + 0.1 * smooth(mortar_w, mortar_w + 0.2, edge))


@texture("Siding", 1.6, "painted clapboard siding, light, tinted by the object's colour")
def siding(u, v, n):
    boards = 8
    y = v * boards
    fy = y - int(y)
    grain = n.fbm(u * 0.25, v, 3, 8)
    k = 0.88 + 0.08 * grain
    # Each board overlaps the one below: a shadow under its lower edge, light on its face.
    if fy < 0.08:
        k *= 0.62 + 0.3 * (fy / 0.08)
    else:
        k *= 0.94 + 0.06 * (fy - 0.08) / 0.92
    return shade((0.95, 0.95, 0.93), k)


@texture("RoofTiles", 1.0, "clay roof tiles in overlapping rows")
def roof_tiles(u, v, n):
    rows, per_row = 6, 5
    row, col, fx, fy = courses(u, v, rows, per_row)
    rnd = random.Random(row * 17 + col * 5)
    base = mix((0.55, 0.20, 0.14), (0.42, 0.15, 0.11), rnd.random())
    # The rounded lower edge of a tile: dark in the gap under the tile above.
    bottom = 0.18 * (1 - (2 * fx - 1) ** 2)
    k = 0.8 + 0.25 * n.fbm(u, v, 3, 16)
    if fy < bottom:
        return shade(base, 0.45 * k)
    k *= 0.75 + 0.35 * fy
    k *= 1 - 0.25 * abs(2 * fx - 1) ** 3
    return shade(base, k)


def planks(u, v, n, count, base, dark, seed):
    """Boards along v, `count` across, butted at staggered joints, with grain."""
    x = u * count
    i = int(x)
    fx = x - i
    rnd = random.Random(seed + i * 7)
    joint = rnd.random()
    length = 0.5
    fv = (v + joint) % length / length
    c = mix(base, dark, rnd.random() * 0.5)
    g = n.fbm(u * 0.5 + i * 0.37, v * 0.12, 4, 16)
    rings = 0.5 + 0.5 * math.sin((u * count * 5 + g * 6 + i) * math.pi)
    c = shade(c, 0.82 + 0.18 * rings * 0.6 + 0.2 * g)
    if fx < 0.04 or fx > 0.96 or fv < 0.015:
        return shade(c, 0.45)
    return c


@texture("WoodFloor", 1.2, "floorboards, staggered joints")
def wood_floor(u, v, n):
    return planks(u, v, n, 8, (0.62, 0.44, 0.28), (0.48, 0.32, 0.20), 3)


@texture("Planks", 1.2, "rough weathered upright boards (fences, sheds, crates)")
def rough_planks(u, v, n):
    c = planks(u, v, n, 6, (0.60, 0.50, 0.38), (0.45, 0.38, 0.30), 11)
    return shade(c, 0.9 + 0.15 * n.fbm(u, v, 3, 32))


@texture("Wallpaper", 0.8, "striped wallpaper with a small leaf motif, light")
def wallpaper(u, v, n):
    stripe = 0.5 + 0.5 * math.cos(u * 8 * 2 * math.pi)
    c = mix((0.93, 0.90, 0.84), (0.84, 0.80, 0.72), smooth(0.55, 0.75, stripe))
    # Leaves between the stripes, every other row shifted.
    cu, cv = u * 8, v * 8
    iu, iv = math.floor(cu), math.floor(cv)
    du = cu - iu - 0.5 - (0.5 if int(iv) % 2 else 0.0)
    du -= round(du)
    dv = cv - iv - 0.5
    leaf = (du / 0.12) ** 2 + (dv / 0.22) ** 2
    if leaf < 1 and stripe < 0.5:
        c = mix(c, (0.70, 0.74, 0.62), 0.8)
    return shade(c, 0.96 + 0.06 * n.fbm(u, v, 3, 8))


def tiles(u, v, n, count, face, grout, grout_w):
    x, y = u * count, v * count
    fx, fy = x - int(x), y - int(y)
    rnd = random.Random(int(x) * 13 + int(y) * 71)
    if min(fx, 1 - fx, fy, 1 - fy) < grout_w:
        return shade(grout, 0.9 + 0.15 * n.fbm(u, v, 2, 32))
    k = 0.95 + 0.06 * rnd.random() + 0.04 * n.fbm(u, v, 2, 8)
    # A soft highlight across each glazed tile.
    k += 0.04 * (1 - fx) * fy
    return shade(face, k)


@texture("KitchenTiles", 0.6, "square glazed wall tiles")
def kitchen_tiles(u, v, n):
    return tiles(u, v, n, 4, (0.92, 0.92, 0.88), (0.62, 0.60, 0.56), 0.03)


@texture("BathroomTiles", 0.5, "small glazed tiles, pale blue")
def bathroom_tiles(u, v, n):
    return tiles(u, v, n, 8, (0.70, 0.84, 0.90), (0.88, 0.90, 0.90), 0.05)


@texture("Concrete", 2.0, "poured concrete with speckles and stains")
def concrete(u, v, n):
    g = n.fbm(u, v, 5, 4)
    c = shade((0.62, 0.61, 0.58), 0.8 + 0.35 * g)
    speck = n.value(u, v, 64)
    if speck > 0.82:
        c = shade(c, 0.8)
    return c


@texture("Metal", 1.0, "brushed steel, light grey")
def metal(u, v, n):
    streak = n.fbm(u * 0.05, v, 4, 32)
    k = 0.78 + 0.2 * streak + 0.05 * n.fbm(u, v, 2, 4)
    return shade((0.86, 0.87, 0.89), k)


@texture("Grass", 2.0, "lawn: blades in clumps, a few lighter patches")
def grass(u, v, n):
    g = n.fbm(u, v, 5, 4)
    blades = n.value(u, v * 0.25, 64)
    c = mix((0.24, 0.42, 0.16), (0.40, 0.58, 0.24), clamp(g * 1.2 - 0.1))
    c = shade(c, 0.8 + 0.35 * blades)
    return c


@texture("Soil", 2.0, "bare soil with pebbles")
def soil(u, v, n):
    g = n.fbm(u, v, 5, 8)
    c = shade((0.42, 0.32, 0.22), 0.75 + 0.4 * g)
    p = n.value(u, v, 32)
    if p > 0.8:
        c = mix(c, (0.60, 0.56, 0.50), smooth(0.8, 0.88, p))
    return c


@texture("Asphalt", 3.0, "road asphalt, speckled aggregate")
def asphalt(u, v, n):
    g = n.fbm(u, v, 4, 8)
    s = n.value(u, v, 64)
    k = 0.85 + 0.2 * g + (0.25 if s > 0.85 else 0.0) - (0.1 if s < 0.1 else 0.0)
    return shade((0.26, 0.26, 0.28), k)


@texture("Pavement", 1.2, "square paving slabs")
def pavement(u, v, n):
    c = tiles(u, v, n, 2, (0.72, 0.70, 0.66), (0.45, 0.44, 0.42), 0.02)
    return shade(c, 0.85 + 0.2 * n.fbm(u, v, 4, 8))


@texture("LabPanels", 2.0, "laboratory wall panels with seams and rivets, light")
def lab_panels(u, v, n):
    x, y = u * 2, v * 2
    fx, fy = x - int(x), y - int(y)
    k = 0.92 + 0.05 * n.fbm(u, v, 3, 8)
    if min(fx, 1 - fx, fy, 1 - fy) < 0.012:
        k = 0.5
    for rx in (0.05, 0.95):
        for ry in (0.05, 0.95):
            if (fx - rx) ** 2 + (fy - ry) ** 2 < 0.015 ** 2:
                k = 0.65
    return shade((0.90, 0.92, 0.94), k)


@texture("Plaster", 2.0, "painted plaster, light, tinted by the object's colour")
def plaster(u, v, n):
    return shade((0.94, 0.93, 0.90), 0.9 + 0.1 * n.fbm(u, v, 5, 8))


@texture("Fabric", 0.4, "woven upholstery, light, tinted by the object's colour")
def fabric(u, v, n):
    weave = 0.5 + 0.25 * math.sin(u * 64 * 2 * math.pi) + 0.25 * math.sin(v * 64 * 2 * math.pi)
    return shade((0.92, 0.92, 0.92), 0.85 + 0.1 * weave + 0.08 * n.fbm(u, v, 3, 8))


@texture("Bark", 1.0, "tree bark, furrowed")
def bark(u, v, n):
    g = n.fbm(u, v * 0.2, 4, 16)
    furrow = smooth(0.35, 0.55, g)
    return shade((0.42, 0.32, 0.24), 0.45 + 0.6 * furrow)


@texture("Leaves", 1.0, "foliage: clustered leaves, light and dark")
def leaves(u, v, n):
    g = n.fbm(u, v, 4, 8)
    cell = n.value(u, v, 32)
    c = mix((0.16, 0.34, 0.12), (0.34, 0.54, 0.20), g)
    return shade(c, 0.7 + 0.5 * cell)


# ----------------------------------------------------------------------------- output
def render(name):
    fn = TEXTURES[name][0]
    n = Noise(sum(map(ord, name)) * 7919, 8)
    out = bytearray()
    for y in range(SIZE):
        v = (y + 0.5) / SIZE
        for x in range(SIZE):
            u = (x + 0.5) / SIZE
            r, g, b = fn(u, v, n)
            out += bytes((int(clamp(r) * 255 + 0.5), int(clamp(g) * 255 + 0.5), int(clamp(b) * 255 + 0.5)))
    return out


def _chunk(kind, data):
    c = struct.pack(">I", len(data)) + kind + data
    return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, rgb, w, h):
    rows = b"".join(b"\x00" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))
    ihdr = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(rows, 9)) +
                _chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(root, "assets", "resources", "Textures"))
    ap.add_argument("--sheet", help="also write every texture, two by two copies, side by side")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    images = {}
    for name in sorted(TEXTURES):
        images[name] = render(name)
        write_png(os.path.join(args.out, name + ".png"), images[name], SIZE, SIZE)
    print("wrote", len(images), "textures to", os.path.normpath(args.out))
    if args.sheet:
        cols = 6
        names = sorted(images)
        rows = (len(names) + cols - 1) // cols
        w, h = cols * SIZE * 2, rows * SIZE * 2
        sheet = bytearray(w * h * 3)
        for i, name in enumerate(names):
            ox, oy = (i % cols) * SIZE * 2, (i // cols) * SIZE * 2
            img = images[name]
            for y in range(SIZE * 2):
                for x in range(SIZE * 2):
                    s = ((y % SIZE) * SIZE + x % SIZE) * 3
                    d = ((oy + y) * w + ox + x) * 3
                    sheet[d:d + 3] = img[s:s + 3]
        write_png(args.sheet, sheet, w, h)
        print("wrote", args.sheet)


if __name__ == "__main__":
    main()
