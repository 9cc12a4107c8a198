#!/usr/bin/env python3
"""Writes the game's desktop icon, packaging/icons/hicolor/<n>x<n>/apps/net.quillmoor.Quillmoor.png,
at the sizes desktops look for (16 to 512 pixels).

The neighbour's house at night on the moor: a dark house with one lit window under a
crescent moon, on a rounded night-blue tile. The shapes are drawn with make_sprites.py's
signed distance shapes, in coordinates from 0 to 1 scaled to each size, so every size is
drawn afresh (no scaled-down blur) and comes out the same byte for byte on every run.

Run from anywhere: python3 tools/make_icons.py [--out DIR]
"""
import argparse
import os

import make_sprites as ms

APP_ID = "net.quillmoor.Quillmoor"
SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

NIGHT = (0.12, 0.16, 0.31)
MOOR = (0.19, 0.33, 0.21)
HOUSE = (0.06, 0.07, 0.10)
WINDOW = (1.0, 0.78, 0.30)
MOON = (0.96, 0.93, 0.76)


def draw(c, n):
    def s(v):
        return v * n

    tile = ms.rrect(s(0.04), s(0.04), s(0.96), s(0.96), s(0.17))
    c.paint(tile, NIGHT)
    c.paint(ms.circle(s(0.73), s(0.27), s(0.11)) - ms.circle(s(0.78), s(0.23), s(0.095)), MOON)
    c.paint(tile & ms.circle(s(0.5), s(1.62), s(0.86)), MOOR)
    house = ms.rrect(s(0.27), s(0.49), s(0.67), s(0.83), s(0.01)) | ms.polygon(
        [(s(0.20), s(0.52)), (s(0.47), s(0.27)), (s(0.74), s(0.52))])
    c.paint(house, HOUSE)
    c.paint(ms.rrect(s(0.35), s(0.57), s(0.47), s(0.69), s(0.01)), WINDOW)


def render(n):
    ms.SIZE = n  # the canvas and its pixels follow the module's size
    c = ms.Canvas(NIGHT)
    draw(c, n)
    return c.rgba8()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "packaging", "icons", "hicolor"))
    args = ap.parse_args()
    for n in SIZES:
        folder = os.path.join(args.out, "%dx%d" % (n, n), "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, APP_ID + ".png")
        ms.write_png(path, render(n), n, n)
        print("%3d px %7d bytes" % (n, os.path.getsize(path)))


if __name__ == "__main__":
    main()
