#!/usr/bin/env python3
"""Writes the inventory's item templates, assets/resources/InventoryItems/<Name>.json, one per
item kind the game knows (the levels, the shop, the story), and their slot pictures through
tools/make_inventory_sprites.py.

A template is the item as it lies in the world: a root named exactly the item's kind (the
inventory reads the kind from the object's name), tagged with its stack kind for the six
stackable kinds and "InvObj" otherwise, carrying `InventoryItem`, a Rigidbody and one
collider, its origin at the middle of the collider. The look is a child "Model" built from
the renderer's meshes (Cube 1 x 1 x 1, Sphere 1 across, Cylinder and Capsule 1 across and
2 high, Wedge), so the root keeps scale 1 and the collider its size in metres. Gadgets face
+z (the barrel points ahead in the hand), except the blaster, whose barrel points -z: the
hand turns it round.

Run from the repository root: python3 tools/make_inventory_items.py [--no-sprites]
"""
import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import greybox_parts as gp  # noqa: E402

OUT = os.path.join(HERE, "..", "assets", "resources", "InventoryItems")

# Colours of the things.
IRON = [0.30, 0.30, 0.33, 1]
STEEL = [0.62, 0.64, 0.68, 1]
SILVER = [0.84, 0.86, 0.90, 1]
GOLD = [0.92, 0.72, 0.18, 1]
COPPER = [0.78, 0.46, 0.26, 1]
BLACK = [0.08, 0.08, 0.09, 1]
WHITE = [0.95, 0.95, 0.93, 1]
RED = [0.80, 0.12, 0.10, 1]
APPLE_RED = [0.78, 0.10, 0.08, 1]
GREEN = [0.20, 0.62, 0.25, 1]
LEAF = [0.25, 0.55, 0.18, 1]
BROWN = [0.36, 0.22, 0.10, 1]
YELLOW = [0.95, 0.78, 0.10, 1]
GLASS_GREEN = [0.25, 0.55, 0.35, 1]
GOO = [0.55, 0.90, 0.20, 1]
GOO_GLOW = [0.20, 0.45, 0.05, 1]
CYAN_GLOW = [0.20, 0.75, 1.00, 1]
ALIEN = [0.32, 0.42, 0.40, 1]
ALIEN_GLOW = [0.25, 1.00, 0.70, 1]
SCREEN_GLOW = [0.25, 0.55, 0.85, 1]
SPHERE_GLOW = [0.55, 0.20, 0.85, 1]

STACKABLE = ("Apple", "Battery", "StickyBullet", "SoundTrap", "ElectroTrap", "IceTrap")


def part(name, mesh, pos, size, color=None, rot=None, emission=None, surface=None):
    """One drawn primitive of a model (no collider: the item's one collider is on its root)."""
    return gp.piece(name, pos, size, surface=surface, color=color, mesh=mesh, rot=rot, emission=emission)


def ring(name, centre, radius, thick, depth, color, plane="xy", n=10, emission=None):
    """A ring of n short boxes round `centre`: in the x-y plane (its axis along z) or the
    x-z plane (axis along y)."""
    out = []
    seg = 2 * math.pi * radius / n * 1.08
    for i in range(n):
        a = 2 * math.pi * i / n
        c, s = math.cos(a), math.sin(a)
        if plane == "xy":
            pos = [centre[0] + radius * c, centre[1] + radius * s, centre[2]]
            out.append(part(f"{name}{i}", "Cube", pos, [seg, thick, depth], color, rot=[0, 0, math.degrees(a) + 90],
                            emission=emission))
        else:
            pos = [centre[0] + radius * c, centre[1], centre[2] + radius * s]
            out.append(part(f"{name}{i}", "Cube", pos, [seg, depth, thick], color, rot=[0, -math.degrees(a) - 90, 0],
                            emission=emission))
    return out


# ----------------------------------------------------------------------------- models
# Each returns (pieces, collider, mass in kg).
def box_collider(size):
    return {"type": "BoxCollider", "size": [round(v, 4) for v in size]}


def apple():
    r = 0.045
    parts = [part("Fruit", "Sphere", [0, 0, 0], [2 * r * 1.05, 2 * r * 0.92, 2 * r * 1.05], APPLE_RED),
             part("Blush", "Sphere", [0.012, 0.006, 0.014], [2 * r * 0.9, 2 * r * 0.8, 2 * r * 0.9],
                  [0.90, 0.25, 0.12, 1]),
             part("Stalk", "Cylinder", [0.003, r * 0.95, 0], [0.007, 0.014, 0.007], BROWN, rot=[0, 0, -12]),
             part("Leaf", "Sphere", [0.016, r * 1.0, 0.002], [0.032, 0.006, 0.016], LEAF, rot=[0, 20, 25])]
    return parts, {"type": "SphereCollider", "radius": r}, 0.15


def battery():
    # A big cell standing up: a blue body, a copper top band, the plus cap.
    parts = [part("Body", "Cylinder", [0, -0.008, 0], [0.05, 0.037, 0.05], [0.12, 0.25, 0.70, 1]),
             part("Band", "Cylinder", [0, 0.036, 0], [0.051, 0.008, 0.051], COPPER),
             part("Label", "Cylinder", [0, -0.012, 0], [0.0512, 0.008, 0.0512], WHITE),
             part("Cap", "Cylinder", [0, 0.048, 0], [0.018, 0.005, 0.018], STEEL),
             part("Base", "Cylinder", [0, -0.0445, 0], [0.046, 0.001, 0.046], STEEL)]
    return parts, box_collider([0.05, 0.1, 0.05]), 0.14


def sticky_bullet():
    # A round of goo: a short brass case holding a glowing green ball.
    parts = [part("Case", "Cylinder", [0, -0.012, 0], [0.034, 0.014, 0.034], GOLD),
             part("Rim", "Cylinder", [0, -0.027, 0], [0.038, 0.003, 0.038], GOLD),
             part("Goo", "Sphere", [0, 0.012, 0], [0.04, 0.04, 0.04], GOO, emission=GOO_GLOW),
             part("Drip", "Sphere", [0.012, -0.004, 0.012], [0.012, 0.018, 0.012], GOO, emission=GOO_GLOW)]
    return parts, box_collider([0.04, 0.064, 0.04]), 0.05


def trap(variety):
    # The same machines the levels set (greybox_parts.trap), a little smaller, centred.
    def build():
        pieces = gp.trap("", variety)
        height = {"cryo": 0.48, "electro": 0.46}.get(variety, 0.30)
        k = 0.6
        for p in pieces:
            p["position"] = [round(p["position"][0] * k, 4), round((p["position"][1] - height / 2) * k, 4),
                             round(p["position"][2] * k, 4)]
            p["scale"] = [round(v * k, 4) for v in p["scale"]]
            p["name"] = p["name"] or "Plate"
        return pieces, box_collider([0.3, height * k, 0.3]), 1.2

    return build


def key(metal, length=0.14, bow=0.028, teeth=2, gem=None):
    """A key lying in the x-y plane: a round bow (a ring), the shank along +x, its bit below."""
    def build():
        half = length / 2
        bow_x = -half + bow
        shank_len = length - 2 * bow
        parts = ring("Bow", [bow_x, 0, 0], bow * 0.72, bow * 0.42, 0.012, metal)
        parts.append(part("Collar", "Cylinder", [bow_x + bow * 1.05, 0, 0], [0.02, 0.004, 0.02], metal,
                          rot=[0, 0, 90]))
        parts.append(part("Shank", "Cylinder", [bow_x + bow + shank_len / 2, 0, 0], [0.011, shank_len / 2, 0.011],
                          metal, rot=[0, 0, 90]))
        bit_w = length * 0.09
        for i in range(teeth):
            x = half - bit_w * (0.6 + 1.3 * i)
            depth = bit_w * (1.6 if i % 2 == 0 else 1.1)
            parts.append(part(f"Bit{i}", "Cube", [x, -depth / 2, 0], [bit_w, depth, 0.008], metal))
        parts.append(part("Tip", "Cube", [half - bit_w * 0.3, 0, 0], [bit_w * 0.6, 0.012, 0.009], metal))
        if gem:
            parts.append(part("Gem", "Sphere", [bow_x, 0, 0], [bow * 0.55, bow * 0.55, 0.014], gem, emission=[
                gem[0] * 0.3, gem[1] * 0.3, gem[2] * 0.3, 1]))
        return parts, box_collider([length, 2 * bow, 0.016]), 0.06 if length < 0.18 else 0.15

    return build


def card(color, stripe=BLACK):
    """An access card lying flat, a chip and a magnetic stripe on its top face."""
    def build():
        w, t, d = 0.13, 0.004, 0.085
        parts = [part("Card", "Cube", [0, 0, 0], [w, t, d], color),
                 part("Stripe", "Cube", [0, t / 2 + 0.0005, d * 0.28], [w, 0.001, d * 0.2], stripe),
                 part("Chip", "Cube", [-w * 0.3, t / 2 + 0.0005, -d * 0.08], [0.022, 0.0012, 0.018], GOLD),
                 part("Label", "Cube", [w * 0.18, t / 2 + 0.0005, -d * 0.2], [w * 0.45, 0.001, d * 0.18], WHITE)]
        return parts, box_collider([w, 0.01, d]), 0.05

    return build


def valve():
    # A hand wheel: a red rim, four spokes, a steel hub; its axis along z.
    r = 0.14
    parts = ring("Rim", [0, 0, 0], r, 0.024, 0.024, RED, n=14)
    for i in range(2):
        parts.append(part(f"Spoke{i}", "Cube", [0, 0, 0], [2 * r, 0.016, 0.012], RED, rot=[0, 0, 45 + 90 * i]))
    parts.append(part("Hub", "Cylinder", [0, 0, 0], [0.05, 0.02, 0.05], STEEL, rot=[90, 0, 0]))
    parts.append(part("Nut", "Cube", [0, 0, 0.022], [0.024, 0.024, 0.01], IRON))
    return parts, box_collider([2 * r + 0.03, 2 * r + 0.03, 0.05]), 0.9


def alien_key(active):
    """A key of no earthly make: a ribbed grip, a three-pronged head round a crystal that
    glows once the key is activated."""
    def build():
        glow = ALIEN_GLOW if active else [0.02, 0.05, 0.04, 1]
        crystal = [0.55, 1.0, 0.85, 1] if active else [0.35, 0.45, 0.42, 1]
        parts = [part("Grip", "Capsule", [-0.06, 0, 0], [0.032, 0.045, 0.032], ALIEN, rot=[0, 0, 90])]
        for i in range(3):
            parts.append(part(f"Rib{i}", "Cylinder", [-0.09 + i * 0.03, 0, 0], [0.036, 0.003, 0.036], IRON,
                              rot=[0, 0, 90]))
        parts.append(part("Neck", "Cylinder", [0.0, 0, 0], [0.016, 0.02, 0.016], IRON, rot=[0, 0, 90]))
        for i, a in enumerate((0, 120, 240)):
            y, z = 0.022 * math.cos(math.radians(a)), 0.022 * math.sin(math.radians(a))
            parts.append(part(f"Prong{i}", "Cube", [0.05, y, z], [0.05, 0.01, 0.01], ALIEN, rot=[a, 0, 0]))
        parts.append(part("Crystal", "Cube", [0.05, 0, 0], [0.028, 0.028, 0.028], crystal, rot=[45, 0, 45],
                          emission=glow))
        parts.append(part("Point", "Cube", [0.085, 0, 0], [0.014, 0.014, 0.014], crystal, rot=[45, 0, 45],
                          emission=glow))
        return parts, box_collider([0.2, 0.06, 0.06]), 0.3

    return build


def nippers():
    # Bolt cutters: two long handles with red grips, short jaws at the pivot, along +z.
    parts = []
    for i, sx in enumerate((-1, 1)):
        parts.append(part(f"Handle{i}", "Cylinder", [sx * 0.03, 0, -0.08], [0.018, 0.17, 0.018], STEEL,
                          rot=[90, sx * 6, 0]))
        parts.append(part(f"Grip{i}", "Capsule", [sx * 0.045, 0, -0.22], [0.03, 0.07, 0.03], RED,
                          rot=[90, sx * 6, 0]))
        parts.append(part(f"Jaw{i}", "Cube", [sx * 0.012, 0, 0.16], [0.022, 0.03, 0.08], IRON, rot=[0, -sx * 8, 0]))
        parts.append(part(f"Arm{i}", "Cube", [sx * 0.02, 0, 0.1], [0.02, 0.026, 0.06], IRON))
    parts.append(part("Pivot", "Cylinder", [0, 0, 0.1], [0.03, 0.018, 0.03], STEEL))
    return parts, box_collider([0.12, 0.04, 0.56]), 2.0


def blaster():
    # The barrel points -z (the hand turns the blaster round): a body, a ringed barrel, a
    # glowing emitter, a grip and a charge cell.
    parts = [part("Body", "Cube", [0, 0.02, 0.02], [0.07, 0.08, 0.2], [0.85, 0.86, 0.88, 1]),
             part("Top", "Cube", [0, 0.066, 0.03], [0.05, 0.012, 0.16], [0.15, 0.35, 0.75, 1]),
             part("Barrel", "Cylinder", [0, 0.025, -0.13], [0.04, 0.06, 0.04], STEEL, rot=[90, 0, 0])]
    for i in range(3):
        parts.append(part(f"Ring{i}", "Cylinder", [0, 0.025, -0.09 - i * 0.035], [0.05, 0.005, 0.05],
                          [0.15, 0.35, 0.75, 1], rot=[90, 0, 0]))
    parts.append(part("Emitter", "Sphere", [0, 0.025, -0.19], [0.035, 0.035, 0.02], CYAN_GLOW, emission=CYAN_GLOW))
    parts.append(part("Grip", "Cube", [0, -0.06, 0.07], [0.045, 0.1, 0.05], IRON, rot=[-15, 0, 0]))
    parts.append(part("Cell", "Cylinder", [0.045, 0.02, 0.04], [0.025, 0.04, 0.025], CYAN_GLOW, rot=[90, 0, 0],
                      emission=[0.08, 0.3, 0.45, 1]))
    return parts, box_collider([0.1, 0.18, 0.42]), 1.2


def shocker():
    # A stun gun: a yellow and black body, two prongs ahead with a spark between them.
    parts = [part("Body", "Cube", [0, 0.015, 0], [0.05, 0.05, 0.14], YELLOW),
             part("Stripe", "Cube", [0, 0.015, 0.02], [0.052, 0.052, 0.02], BLACK),
             part("Head", "Cube", [0, 0.015, 0.08], [0.04, 0.04, 0.02], BLACK),
             part("Grip", "Cube", [0, -0.045, -0.04], [0.04, 0.08, 0.045], BLACK, rot=[-12, 0, 0]),
             part("Button", "Cube", [0, 0.042, -0.02], [0.018, 0.006, 0.018], RED)]
    for i, sx in enumerate((-1, 1)):
        parts.append(part(f"Prong{i}", "Cylinder", [sx * 0.012, 0.015, 0.1], [0.006, 0.012, 0.006], STEEL,
                          rot=[90, 0, 0]))
    parts.append(part("Spark", "Sphere", [0, 0.015, 0.112], [0.014, 0.014, 0.008], CYAN_GLOW, emission=CYAN_GLOW))
    return parts, box_collider([0.06, 0.13, 0.24]), 0.5


def sticky_gun():
    # A chunky green gun with a glass canister of goo on top, its wide muzzle ahead (+z).
    parts = [part("Body", "Cube", [0, 0.02, 0], [0.08, 0.07, 0.2], GREEN),
             part("Muzzle", "Cylinder", [0, 0.02, 0.13], [0.05, 0.035, 0.05], IRON, rot=[90, 0, 0]),
             part("Mouth", "Cylinder", [0, 0.02, 0.166], [0.035, 0.002, 0.035], GOO, rot=[90, 0, 0], emission=GOO_GLOW),
             part("Canister", "Cylinder", [0, 0.085, -0.01], [0.05, 0.035, 0.05], GOO, rot=[90, 0, 0],
                  emission=GOO_GLOW),
             part("Grip", "Cube", [0, -0.06, -0.06], [0.045, 0.1, 0.05], IRON, rot=[-15, 0, 0]),
             part("Trigger", "Cube", [0, -0.025, -0.02], [0.01, 0.03, 0.01], BLACK)]
    return parts, box_collider([0.09, 0.2, 0.34]), 1.0


def smartphone():
    # Lying on its back, the lit screen up and its top towards +z: held, it is turned to show
    # the screen.
    parts = [part("Case", "Cube", [0, 0, 0], [0.075, 0.01, 0.15], BLACK),
             part("Screen", "Cube", [0, 0.0052, 0.002], [0.066, 0.001, 0.128], [0, 0, 0, 1], emission=SCREEN_GLOW),
             part("Speaker", "Cube", [0, 0.0053, 0.07], [0.02, 0.001, 0.003], [0.3, 0.3, 0.3, 1]),
             part("Camera", "Cylinder", [0.025, -0.0055, 0.06], [0.012, 0.001, 0.012], [0.2, 0.2, 0.25, 1])]
    return parts, box_collider([0.075, 0.012, 0.15]), 0.18


def secret_sphere():
    # An orb that glows from inside, held by a golden band and a little stand.
    parts = [part("Orb", "Sphere", [0, 0.01, 0], [0.14, 0.14, 0.14], [0.45, 0.2, 0.7, 1], emission=SPHERE_GLOW),
             part("Core", "Sphere", [0, 0.01, 0], [0.07, 0.07, 0.07], [1, 0.85, 1, 1], emission=[0.9, 0.6, 1, 1])]
    parts += ring("Band", [0, 0.01, 0], 0.071, 0.012, 0.012, GOLD, plane="xz", n=14)
    parts.append(part("Stand", "Cylinder", [0, -0.065, 0], [0.08, 0.01, 0.08], GOLD))
    return parts, box_collider([0.15, 0.16, 0.15]), 0.8


# The kinds: item name -> (model, isKey). The six stackable kinds are tagged with their
# kind and stack; everything else is "InvObj".
ITEMS = {
    "Apple": (apple, False),
    "Battery": (battery, False),
    "StickyBullet": (sticky_bullet, False),
    "SoundTrap": (trap("sound"), False),
    "ElectroTrap": (trap("electro"), False),
    "IceTrap": (trap("cryo"), False),
    "GateKey": (key(IRON, length=0.2, bow=0.038, teeth=3), True),
    "MedKey": (key(COPPER), True),
    "SilverKey": (key(SILVER), True),
    "GoldKey": (key(GOLD, gem=[0.85, 0.1, 0.15, 1]), True),
    "Card Silver": (card(SILVER), False),
    "Card Green": (card([0.15, 0.70, 0.28, 1]), False),
    "Card Red": (card([0.85, 0.15, 0.15, 1]), False),
    "Water Valve": (valve, False),
    "AlienKey": (alien_key(False), True),
    "AlienKeyActivated": (alien_key(True), True),
    "Nippers": (nippers, False),
    "Blaster": (blaster, False),
    "Shocker": (shocker, False),
    "Gun": (sticky_gun, False),
    "CodeSmartPhone": (smartphone, False),
    "SecretSphere": (secret_sphere, False),
}


def template(name):
    model, is_key = ITEMS[name]
    pieces, collider, mass = model()
    item = {"type": "InventoryItem", "isCollectable": name in STACKABLE, "isKey": is_key}
    return {"name": name, "tag": name if name in STACKABLE else "InvObj",
            "components": [item, {"type": "Rigidbody", "mass": mass}, collider],
            "children": [{"name": "Model", "children": pieces}]}


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--no-sprites", action="store_true", help="only the templates")
    args = ap.parse_args()
    os.makedirs(OUT, exist_ok=True)
    import make_weapon_templates
    for name in ITEMS:
        path = os.path.join(OUT, name + ".json")
        obj = template(name)
        # The gadgets and traps carry their working parts (muzzle, lamps, trap volume).
        make_weapon_templates.add_weapon_parts(name, obj)
        with open(path, "w", encoding="utf-8") as f:
            json.dump(gp.rounded(obj), f, indent=1)
            f.write("\n")
    print("wrote", len(ITEMS), "templates to", os.path.normpath(OUT))
    if not args.no_sprites:
        import make_inventory_sprites
        make_inventory_sprites.main(list(ITEMS))


if __name__ == "__main__":
    main()
