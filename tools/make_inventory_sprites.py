#!/usr/bin/env python3
"""Writes the inventory's slot pictures, assets/resources/InventorySprites/<Name>.png: 256 x 256
RGBA, one per item kind of tools/make_inventory_items.py, drawn with the shapes of
tools/make_sprites.py. Each is the item's silhouette in its own colours with a dark rim, on a
dark rounded tile, so it reads at slot size (about 96 px) over sky, grass or a wall.

Run from anywhere: python3 tools/make_inventory_sprites.py [--sheet PREVIEW.png] [names...]
(make_inventory_items.py runs it for every item.)
"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from make_sprites import (Canvas, arc, circle, contact_sheet, line, polygon, rrect,  # noqa: E402
                          union, write_png)

OUT = os.path.join(HERE, "..", "assets", "resources", "InventorySprites")

INK = (0.06, 0.06, 0.08)
TILE = (0.10, 0.12, 0.16)
RIM = (0.85, 0.88, 0.95)
IRON = (0.50, 0.52, 0.56)
STEEL = (0.70, 0.72, 0.76)
SILVER = (0.86, 0.88, 0.93)
GOLD = (1.0, 0.78, 0.15)
GOLD_DARK = (0.75, 0.52, 0.08)
COPPER = (0.85, 0.52, 0.28)
RED = (0.86, 0.14, 0.12)
APPLE = (0.86, 0.12, 0.10)
GREEN = (0.22, 0.70, 0.28)
LEAF = (0.32, 0.68, 0.22)
BROWN = (0.45, 0.28, 0.12)
BLUE = (0.18, 0.36, 0.85)
YELLOW = (1.0, 0.82, 0.12)
BLACK = (0.10, 0.10, 0.12)
WHITE = (0.96, 0.96, 0.94)
GOO = (0.62, 0.95, 0.22)
CYAN = (0.35, 0.85, 1.0)
ICE = (0.75, 0.92, 1.0)
ALIEN = (0.42, 0.55, 0.52)
ALIEN_GLOW = (0.35, 1.0, 0.75)
PURPLE = (0.55, 0.25, 0.85)


def rotated(points, deg, cx=128, cy=128):
    """Points turned by deg (counter-clockwise on screen) about (cx, cy)."""
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c) for x, y in points]


def rbox(x0, y0, x1, y1, deg, cx=128, cy=128):
    return polygon(rotated([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], deg, cx, cy))


def draw(c, layers, rim=7):
    """The tile, then a dark rim round every layer, then the layers in order."""
    c.paint(rrect(6, 6, 250, 250, 40), TILE, 0.72)
    c.paint(rrect(6, 6, 250, 250, 40).shell(4), RIM, 0.35)
    c.paint(union(*[s for s, _ in layers]).grow(rim), INK, 0.9)
    for shape, colour in layers:
        c.paint(shape, colour)


SPRITES = {}


def sprite(*names):
    def reg(fn):
        for n in names:
            SPRITES[n] = fn
        return fn

    return reg


@sprite("Apple")
def _apple(c):
    body = union(circle(100, 150, 64), circle(156, 150, 64), rrect(72, 124, 184, 224, 48)) - circle(128, 80, 16)
    draw(c, [(body, APPLE), (line([(126, 100), (138, 46)], 12), BROWN),
             (circle(188, 76, 40) & circle(142, 40, 40), LEAF),
             (line([(84, 130), (80, 166)], 16) | circle(94, 112, 9), (1.0, 0.6, 0.55))])


@sprite("Battery")
def _battery(c):
    draw(c, [(rrect(34, 84, 206, 172, 18), BLUE), (rrect(160, 84, 206, 172, 10), COPPER),
             (rrect(204, 108, 230, 148, 6), STEEL), (rrect(70, 84, 96, 172, 0), WHITE),
             (rrect(112, 122, 146, 134, 3) | rrect(123, 111, 135, 145, 3), WHITE)])


@sprite("StickyBullet")
def _sticky_bullet(c):
    case = rrect(84, 140, 172, 222, 10)
    draw(c, [(case, GOLD), (rrect(76, 206, 180, 226, 6), GOLD_DARK),
             (circle(128, 112, 58) | circle(84, 150, 16) | circle(174, 146, 13), GOO),
             (circle(108, 92, 14), (0.9, 1.0, 0.7))])


@sprite("SoundTrap")
def _sound_trap(c):
    draw(c, [(rrect(36, 196, 220, 222, 8), IRON), (rrect(62, 86, 194, 200, 14), BROWN),
             (circle(128, 143, 40), BLACK), (circle(128, 143, 14), IRON),
             (arc(128, 143, 74, 30, -30, 10) | arc(128, 143, 96, 28, -28, 10), WHITE),
             (arc(128, 143, 74, 150, 210, 10) | arc(128, 143, 96, 152, 208, 10), WHITE)], rim=5)


@sprite("ElectroTrap")
def _electro_trap(c):
    coils = union(*[rrect(78, 112 + i * 30, 178, 130 + i * 30, 9) for i in range(3)])
    bolt = polygon([(140, 22), (96, 86), (126, 86), (108, 128), (164, 64), (134, 64), (156, 22)])
    draw(c, [(rrect(36, 200, 220, 224, 8), IRON), (rrect(112, 100, 144, 204, 6), STEEL), (coils, COPPER),
             (bolt, CYAN)])


@sprite("IceTrap")
def _ice_trap(c):
    flake = union(*[line(rotated([(128, 34), (128, 98)], a, 128, 66), 9) for a in (0, 60, 120)])
    draw(c, [(rrect(36, 200, 220, 224, 8), IRON), (rrect(80, 104, 176, 204, 16), ICE),
             (rrect(80, 104, 176, 124, 8), STEEL), (rrect(92, 140, 164, 150, 4), (0.5, 0.7, 0.85)),
             (flake, WHITE)])


def _key(c, metal, big=False, gem=None):
    k = 1.15 if big else 1.0
    bow = circle(74, 128, 46 * k) - circle(74, 128, 21 * k)
    shank = rrect(112, 118, 222, 138, 7)
    teeth = rrect(186, 132, 204, 176 if big else 168, 4) | rrect(160, 132, 176, 160, 4)
    if big:
        teeth = teeth | rrect(208, 132, 222, 170, 4)
    layers = [(bow | shank | teeth, metal)]
    if gem:
        layers.append((circle(74, 128, 14 * k), gem))
    layers.append((line([(52, 108), (62, 98)], 6), (1, 1, 1)))
    draw(c, layers)


@sprite("GateKey")
def _gate_key(c):
    _key(c, IRON, big=True)


@sprite("MedKey")
def _med_key(c):
    _key(c, COPPER)


@sprite("SilverKey")
def _silver_key(c):
    _key(c, SILVER)


@sprite("GoldKey")
def _gold_key(c):
    _key(c, GOLD, gem=RED)


def _card(c, colour):
    draw(c, [(rrect(30, 62, 226, 194, 16), colour), (rrect(30, 84, 226, 108, 0), BLACK),
             (rrect(50, 128, 90, 160, 6), GOLD), (rrect(110, 132, 206, 144, 4) | rrect(110, 154, 180, 164, 4), WHITE)])


@sprite("Card Silver")
def _card_silver(c):
    _card(c, SILVER)


@sprite("Card Green")
def _card_green(c):
    _card(c, GREEN)


@sprite("Card Red")
def _card_red(c):
    _card(c, RED)


@sprite("Water Valve")
def _valve(c):
    spokes = union(*[line(rotated([(128, 44), (128, 212)], a), 16) for a in (45, 135)])
    draw(c, [(circle(128, 128, 92) - circle(128, 128, 70), RED), (spokes, RED), (circle(128, 128, 28), STEEL),
             (rrect(118, 118, 138, 138, 3), IRON)])


def _alien(c, active):
    """A key of no earthly make: a hexagonal bow, a ribbed shank, a crystal bit that glows
    once the key is activated."""
    def hexagon(cx, cy, r):
        return polygon([(cx + r * math.cos(math.radians(60 * i)), cy - r * math.sin(math.radians(60 * i)))
                        for i in range(6)])

    bow = hexagon(72, 128, 50) - hexagon(72, 128, 24)
    shank = rrect(116, 118, 196, 138, 4)
    ribs = union(*[rrect(128 + i * 20, 112, 136 + i * 20, 144, 3) for i in range(3)])
    crystal = polygon([(190, 128), (212, 96), (234, 128), (212, 160)])
    glow = ALIEN_GLOW if active else (0.45, 0.55, 0.52)
    if active:
        c.paint(circle(212, 128, 50) & rrect(6, 6, 250, 250, 40), ALIEN_GLOW, 0.3)
    draw(c, [(bow, ALIEN), (shank, ALIEN), (ribs, IRON), (crystal, glow), (hexagon(72, 128, 12), glow)])
    if active:
        c.paint(crystal.grow(-9), (0.9, 1.0, 0.95))


@sprite("AlienKey")
def _alien_key(c):
    _alien(c, False)


@sprite("AlienKeyActivated")
def _alien_key_on(c):
    _alien(c, True)


@sprite("Nippers")
def _nippers(c):
    handles = line([(118, 118), (48, 224)], 14) | line([(138, 118), (208, 224)], 14)
    grips = line([(76, 182), (44, 230)], 26) | line([(180, 182), (212, 230)], 26)
    jaws = polygon([(112, 122), (104, 40), (126, 30), (132, 118)]) | polygon([(144, 122), (152, 40), (130, 30),
                                                                               (124, 118)])
    draw(c, [(handles, STEEL), (grips, RED), (jaws, IRON), (circle(128, 120, 14), STEEL)])


@sprite("Blaster")
def _blaster(c):
    rings = union(*[rrect(60 + i * 26, 98, 72 + i * 26, 146, 4) for i in range(3)])
    draw(c, [(rrect(110, 92, 214, 152, 14), (0.86, 0.87, 0.9)), (rrect(120, 80, 200, 96, 6), BLUE),
             (rrect(40, 108, 120, 136, 6), STEEL), (rings, BLUE),
             (rbox(168, 146, 200, 214, -12, 184, 150), BLACK), (circle(36, 122, 16), CYAN),
             (rrect(140, 110, 178, 124, 5), CYAN)])
    c.paint(circle(36, 122, 26), CYAN, 0.3)


@sprite("Shocker")
def _shocker(c):
    bolt = polygon([(56, 70), (34, 112), (52, 112), (40, 146), (74, 100), (56, 100), (70, 70)])
    draw(c, [(rrect(80, 92, 210, 148, 14), YELLOW), (rrect(136, 92, 156, 148, 0), BLACK),
             (rrect(70, 98, 92, 142, 6), BLACK), (rbox(170, 140, 204, 214, -12, 186, 142), BLACK),
             (rrect(50, 102, 74, 110, 3) | rrect(50, 130, 74, 138, 3), STEEL), (bolt, CYAN)])


@sprite("Gun")
def _gun(c):
    draw(c, [(rrect(74, 100, 206, 156, 14), GREEN), (rrect(36, 108, 80, 148, 8), IRON),
             (rrect(26, 114, 40, 142, 5), GOO), (rrect(104, 50, 176, 104, 16), GOO),
             (rrect(104, 50, 176, 62, 6), STEEL), (rbox(160, 150, 194, 220, -12, 176, 152), BLACK)])


@sprite("CodeSmartPhone")
def _phone(c):
    dots = union(*[circle(96 + (i % 3) * 32, 116 + (i // 3) * 34, 9) for i in range(6)])
    draw(c, [(rrect(74, 24, 182, 232, 18), BLACK), (rrect(84, 46, 172, 206, 6), (0.25, 0.55, 0.9)),
             (dots, WHITE), (rrect(112, 32, 144, 38, 3), (0.4, 0.4, 0.45)), (circle(128, 219, 7), (0.4, 0.4, 0.45))])


@sprite("SecretSphere")
def _secret_sphere(c):
    c.paint(circle(128, 122, 104), PURPLE, 0.3)
    band = (circle(128, 440, 330).shell(16)) & circle(128, 122, 86)
    draw(c, [(rrect(78, 206, 178, 226, 8), GOLD), (circle(128, 122, 80), PURPLE), (circle(128, 122, 40), (0.85, 0.6, 1)),
             (band, GOLD), (circle(100, 92, 14), (1, 0.9, 1))])


def render(name):
    c = Canvas(TILE)
    SPRITES[name](c)
    return c.rgba8()


def main(names=None, sheet=None):
    os.makedirs(OUT, exist_ok=True)
    missing = [n for n in (names or []) if n not in SPRITES]
    if missing:
        raise SystemExit("no slot picture drawn for: " + ", ".join(missing))
    images = []
    for name in names or list(SPRITES):
        rgba = render(name)
        images.append(rgba)
        write_png(os.path.join(OUT, name + ".png"), rgba)
    print("wrote", len(images), "slot pictures to", os.path.normpath(OUT))
    if sheet:
        contact_sheet(images, sheet)


if __name__ == "__main__":
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--sheet", help="also write a contact sheet of the pictures to this file")
    ap.add_argument("names", nargs="*", help="only these items (default: all)")
    a = ap.parse_args()
    main(a.names or None, a.sheet)
