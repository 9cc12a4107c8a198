#!/usr/bin/env python3
"""Writes the projectiles' templates and the traps' sounds, and gives the inventory's gadget and
trap templates the parts that make them work.

- assets/resources/Bullets/CryoBullet.json (the blaster's and the turrets' freezing bolt, a
  glowing blue ball tagged "Bullet"), LightningBullet.json (the shocker's yellow spark) and
  their bursts CryoImpact.json, LightningImpact.json: a Bullet, a Rigidbody without gravity,
  a trigger sphere and a model on the "Projectiles" layer.
- assets/resources/Sounds/Traps/Warning.wav, Siren.wav: a trap's warning beep and the sound
  trap's blare.
- add_weapon_parts(name, template): the components a gadget or trap template needs besides
  `InventoryItem` (Blaster with its muzzle and four lamps, Shocker, StickyGun, Trap with its
  detection sphere and effect; the gadgets with a recharge sound and the traps get a sound
  source of their own). The item generator calls it for each template it writes;
  run alone, this script applies it to the templates already under
  assets/resources/InventoryItems (idempotent).

Run from the repository root: python3 tools/make_weapon_templates.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import greybox_parts as gp  # noqa: E402
import make_sounds as ms  # noqa: E402

RESOURCES = os.path.join(HERE, "..", "assets", "resources")

CRYO_BLUE = [0.35, 0.75, 1.0, 1]
CRYO_GLOW = [0.25, 0.65, 1.0, 1]
SPARK_YELLOW = [1.0, 0.92, 0.3, 1]
SPARK_GLOW = [1.0, 0.85, 0.15, 1]
LAMP_GLOW = [0.2, 0.8, 1.0, 1]


def particles(**fields):
    c = {"type": "ParticleSystem"}
    c.update(fields)
    return c


def projectile(name, tag, core, glow, trail_start, trail_end, impact, sound, size):
    return {
        "name": name, "tag": tag, "layer": "Projectiles",
        "components": [
            {"type": "Bullet", "impactEffect": impact, "lifeTime": 5},
            {"type": "Rigidbody", "mass": 1, "useGravity": False, "drag": 0},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.12},
            {"type": "AudioSource", "clip": sound, "volume": 0.8},
        ],
        "children": [
            gp.piece("Core", [0, 0, 0], [size, size, size], color=core, mesh="Sphere", emission=glow, cast=False,
                     layer="Projectiles"),
            {"name": "Trail", "layer": "Projectiles",
             "components": [particles(emissionRate=40, lifetime=0.3, startSpeed=0.3, spread=1, startSize=size * 0.3,
                                      startColor=trail_start, endColor=trail_end)]},
        ],
    }


def burst(name, start, end):
    return {"name": name, "layer": "Projectiles",
            "components": [particles(emissionRate=600, lifetime=0.5, startSpeed=3, spread=1, startSize=0.12,
                                     startColor=start, endColor=end, gravity=-2, loop=False, duration=0.1)]}


def write(path, obj):
    full = os.path.join(RESOURCES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    tmp = full + ".tmp"
    with open(tmp, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")
    os.replace(tmp, full)


def write_projectiles():
    write("Bullets/CryoBullet", projectile("CryoBullet", "Bullet", CRYO_BLUE, CRYO_GLOW, [0.6, 0.9, 1, 1],
                                           [0.3, 0.6, 1, 0], "Bullets/CryoImpact", "Sounds/BlasterShot", 0.14))
    write("Bullets/LightningBullet", projectile("LightningBullet", "Untagged", SPARK_YELLOW, SPARK_GLOW,
                                                [1, 1, 0.6, 1], [1, 0.7, 0.1, 0], "Bullets/LightningImpact",
                                                "Sounds/ShockerShot", 0.1))
    write("Bullets/CryoImpact", burst("CryoImpact", [0.8, 0.95, 1, 1], [0.4, 0.7, 1, 0]))
    write("Bullets/LightningImpact", burst("LightningImpact", [1, 1, 0.7, 1], [1, 0.6, 0.1, 0]))


def write_sounds():
    ms.OUT = os.path.join(RESOURCES, "Sounds")
    ms.write("Traps/Warning", ms.seq(ms.tone(1760, 0.07, "square", vol=0.3), ms.silence(0.05),
                                     ms.tone(1760, 0.07, "square", vol=0.3), ms.silence(0.25)))
    ms.write("Traps/Siren", ms.tone(500, 0.6, "saw", slide=700, vol=0.35))


# ---- the inventory's templates -------------------------------------------------------------

TRAP_KINDS = {"SoundTrap": "SoundTrap", "IceTrap": "CryoTrap", "ElectroTrap": "ElectroTrap"}
GADGETS = ("Blaster", "Shocker", "Gun")


def _has(obj, kind):
    return any(c.get("type") == kind for c in obj.get("components", []))


def _child(obj, name):
    return next((c for c in obj.get("children", []) if c.get("name") == name), None)


def _half_length(obj):
    """Half the item's length along z, from its one box collider (the templates' rule)."""
    for c in obj.get("components", []):
        if c.get("type") == "BoxCollider":
            return c.get("size", [1, 1, 1])[2] / 2
    return 0.2


def _muzzle(obj, ahead):
    """A child "Muzzle" just past the barrel, facing the way shots leave (+z, or -z for the blaster)."""
    if _child(obj, "Muzzle"):
        return
    z = (_half_length(obj) + 0.03) * ahead
    m = {"name": "Muzzle", "position": [0, 0.025, round(z, 3)]}
    if ahead < 0:
        m["rotation"] = [0, 180, 0]
    obj.setdefault("children", []).append(m)


def _blaster_lamps(obj):
    """Four lamps along the blaster's top, nearest the grip first: lit while shots are left."""
    if not _child(obj, "Lamps"):
        lamps = [gp.piece(f"Lamp{i}", [0.03, 0.07, round(0.09 - i * 0.045, 3)], [0.022, 0.022, 0.022],
                          color=LAMP_GLOW, mesh="Sphere", emission=LAMP_GLOW, cast=False) for i in range(4)]
        obj.setdefault("children", []).append({"name": "Lamps", "children": lamps})
    return [f"~/Lamps/Lamp{i}" for i in range(4)]


def _trap_effect(kind):
    if kind == "CryoTrap":
        return particles(emissionRate=80, lifetime=1.2, startSpeed=1.2, spread=0.8, startSize=0.25,
                         startColor=[0.8, 0.95, 1, 0.9], endColor=[0.6, 0.85, 1, 0], gravity=0.3)
    return particles(emissionRate=150, lifetime=0.25, startSpeed=3, spread=1, startSize=0.04,
                     startColor=[0.85, 0.9, 1, 1], endColor=[0.5, 0.6, 1, 0])


def add_weapon_parts(name, obj):
    """Adds what the gadget or trap `name` needs to its template `obj` (in place; once)."""
    comps = obj.setdefault("components", [])
    if name == "Blaster" and not _has(obj, "Blaster"):
        _muzzle(obj, -1)
        comps.append({"type": "Blaster", "lamps": _blaster_lamps(obj), "bulletPlace": "~/Muzzle"})
    elif name == "Shocker" and not _has(obj, "Shocker"):
        _muzzle(obj, 1)
        comps.append({"type": "Shocker", "bulletPlace": "~/Muzzle"})
    elif name == "Gun" and not _has(obj, "StickyGun"):
        _muzzle(obj, 1)
        comps.append({"type": "StickyGun", "bulletPlace": "~/Muzzle"})
    elif name in TRAP_KINDS and not _has(obj, "Trap"):
        kind = TRAP_KINDS[name]
        comps.append({"type": "Trap", "trapType": kind, "warningSignal": "Sounds/Traps/Warning",
                      "trapSound": "Sounds/Traps/Siren" if kind == "SoundTrap" else "", "detectRadius": 3})
        comps.append({"type": "SphereCollider", "isTrigger": True, "radius": 3})
        if kind != "SoundTrap" and not _child(obj, "Effect"):
            obj.setdefault("children", []).append({"name": "Effect", "position": [0, 0.1, 0],
                                                   "components": [_trap_effect(kind)]})
    # Its recharge, warning and blare come from the thing itself, heard where it lies or is held.
    if name in ("Blaster", "Shocker") + tuple(TRAP_KINDS) and not _has(obj, "AudioSource"):
        comps.append({"type": "AudioSource"})
    return obj


def patch_inventory_items():
    folder = os.path.join(RESOURCES, "InventoryItems")
    for name in GADGETS + tuple(TRAP_KINDS):
        path = os.path.join(folder, name + ".json")
        if not os.path.exists(path):
            print(f"make_weapon_templates: no {path}; run the item generator first", file=sys.stderr)
            continue
        with open(path) as f:
            obj = json.load(f)
        before = json.dumps(obj, sort_keys=True)
        add_weapon_parts(name, obj)
        if json.dumps(obj, sort_keys=True) != before:
            write("InventoryItems/" + name, obj)


def main():
    write_projectiles()
    write_sounds()
    patch_inventory_items()


if __name__ == "__main__":
    main()
