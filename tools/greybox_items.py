"""The things that lie about in the greybox levels: the loose objects of the yard (crates, a
box, bottles, a barrel: tag "MapObj", carried in both hands and thrown), the pickups (apples,
a battery, the gate key: instances of the inventory's templates), the places the apple and
present spawners use, and each level's "Inventory". tools/make_greybox_level.py calls
`yard_objects()` for the yard and `with_inventory(scene)` on every level it writes.

A loose object's root is unscaled: it carries the tag, `MapObj`, a Rigidbody and its one
collider (centred on the root), and its look is a child "Model". Its children "RightHand"
and "LeftHand" are where the player's hands grip it: on its sides, a little towards him (he
holds it with its -z face to him), palms turned to the object.
"""
import greybox_parts as gp

import make_inventory_items as items

GLASS_GREEN = [0.28, 0.58, 0.36, 1]
GLASS_BROWN = [0.50, 0.30, 0.12, 1]
CAP = [0.75, 0.72, 0.65, 1]
CARDBOARD = [0.72, 0.55, 0.36, 1]
TAPE = [0.85, 0.78, 0.60, 1]


def grips(half_width, y=0.0, z=0.0):
    return [{"name": "RightHand", "position": [half_width, y, z], "rotation": [0, 0, 90]},
            {"name": "LeftHand", "position": [-half_width, y, z], "rotation": [0, 0, -90]}]


def loose(name, pos, model, collider, mass, half_width, grip_y=0.0, grip_z=0.0, yaw=0):
    """A loose object at pos (the middle of its collider)."""
    o = {"name": name, "tag": "MapObj", "position": list(pos),
         "components": [{"type": "MapObj"}, {"type": "Rigidbody", "mass": mass}, collider],
         "children": [{"name": "Model", "children": model}] + grips(half_width, grip_y, grip_z)}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def crate(name, x, z, s=0.8, yaw=0):
    """A slatted wooden crate: planked sides, dark battens on its edges."""
    h = s / 2
    model = [gp.piece("Box", [0, 0, 0], [s, s, s], "planks")]
    b = 0.07
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        model.append(gp.piece(f"Batten{i}", [sx * (h - b / 2 + 0.005), 0, sz * (h - b / 2 + 0.005)],
                              [b, s + 0.01, b], "dark_wood"))
    for i, sy in enumerate((-1, 1)):
        model.append(gp.piece(f"Band{i}", [0, sy * (h - b / 2 + 0.005), 0], [s + 0.01, b, s + 0.01], "dark_wood"))
    return loose(name, [x, h, z], model, {"type": "BoxCollider", "size": [s, s, s]}, 6.0 * (s / 0.8) ** 3, h,
                 grip_z=-h * 0.3, yaw=yaw)


def cardboard_box(name, x, z, w=0.5, hgt=0.38, d=0.4, yaw=0):
    model = [gp.piece("Box", [0, 0, 0], [w, hgt, d], color=CARDBOARD),
             gp.piece("Tape", [0, hgt / 2 + 0.002, 0], [0.08, 0.004, d + 0.004], color=TAPE),
             gp.piece("Seam", [0, hgt / 2 + 0.001, 0], [0.006, 0.003, d], color=[0.45, 0.33, 0.2, 1])]
    return loose(name, [x, hgt / 2, z], model, {"type": "BoxCollider", "size": [w, hgt, d]}, 1.5, w / 2,
                 grip_z=-d * 0.15, yaw=yaw)


# A bottle's box is wider than its glass, so the look ray finds it without hunting for it.
GRAB = 0.16


def bottle(name, x, z, glass=GLASS_GREEN, ground=0.0):
    """A standing glass bottle, 32 cm: body, shoulder, neck and cap. Full and heavy (2.5 kg):
    thrown hard it flies at 4 units per second and lands as a loud noise, not a very loud one."""
    h = 0.32
    r = 0.04
    model = [gp.piece("Body", [0, -0.06, 0], [2 * r, 0.1, 2 * r], color=glass, mesh="Cylinder"),
             gp.piece("Label", [0, -0.07, 0], [2 * r + 0.002, 0.035, 2 * r + 0.002], color=[0.92, 0.88, 0.75, 1],
                      mesh="Cylinder"),
             gp.piece("Shoulder", [0, 0.04, 0], [2 * r, 0.07, 2 * r], color=glass, mesh="Sphere"),
             gp.piece("Neck", [0, 0.095, 0], [0.028, 0.045, 0.028], color=glass, mesh="Cylinder"),
             gp.piece("Cap", [0, 0.15, 0], [0.032, 0.012, 0.032], color=CAP, mesh="Cylinder")]
    return loose(name, [x, ground + h / 2, z], model, {"type": "BoxCollider", "size": [GRAB, h, GRAB]}, 2.5, r,
                 grip_y=-0.05)


def barrel(name, x, z):
    model = [gp.piece("Staves", [0, 0, 0], [0.6, 0.45, 0.6], "dark_wood", mesh="Cylinder")]
    for i, y in enumerate((-0.3, 0.3)):
        model.append(gp.piece(f"Hoop{i}", [0, y, 0], [0.62, 0.03, 0.62], "dark_metal", mesh="Cylinder"))
    return loose(name, [x, 0.45, z], model, {"type": "BoxCollider", "size": [0.6, 0.9, 0.6]}, 12.0, 0.3)


def pickup(item, pos, rot=None, name=None):
    """One of the inventory's templates placed in the level (pos is the middle of its collider)."""
    o = {"name": name or item, "template": "InventoryItems/" + item, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    return o


# The bottle on the yard path: a thrown one lands about 10 m of walking from the neighbour's
# patrol point P3 (6, 18) and 17 from where he waits in his hall, close enough for him to walk
# to a level-2 noise (up to 20).
PATH_BOTTLE = (0.3, 10.5)
APPLE_TREE = (-12, -4)
APPLE_SPAWN_INTERVAL = 30
APPLE_SPAWN_LIMIT = 3


def yard_objects():
    """The yard's loose objects and pickups (and the box outside its fence), in level coordinates."""
    out = [
        crate("Crate1", 6, 2),
        crate("Crate2", -8, 9, yaw=15),
        crate("Crate3", -14.6, 8.2, s=0.6, yaw=-10),
        cardboard_box("Box1", -15.6, 2.9, yaw=20),
        barrel("Barrel", 12, 6),
        bottle("Bottle", *PATH_BOTTLE, ground=0.03),
        bottle("Bottle (1)", -14.6, 6.9, glass=GLASS_BROWN),
        bottle("Bottle (2)", 2.4, 21.6),
        bottle("Bottle (3)", -7.3, 9.7, glass=GLASS_BROWN),
    ]
    # Windfalls under the apple tree, and the places its spawner drops new ones.
    tx, tz = APPLE_TREE
    for i, (dx, dz) in enumerate(((0.8, 0.9), (-0.9, -0.8), (0.5, -1.2))):
        out.append(pickup("Apple", [tx + dx, 0.042, tz + dz], name="Apple" if i == 0 else f"Apple ({i})"))
    # The spawner grows one back every APPLE_SPAWN_INTERVAL s while fewer than three lie about.
    out.append({"name": "AppleSpawnPoints", "position": [tx, 0.05, tz], "components": [
        {"type": "AppleSpawner", "appleTemplate": "InventoryItems/Apple",
         "SpawnInterval": APPLE_SPAWN_INTERVAL, "SpawnLimit": APPLE_SPAWN_LIMIT}], "children": [
        {"name": f"SpawnPoint{i}", "position": [dx, 0, dz]}
        for i, (dx, dz) in enumerate(((1.2, 0.2), (-1.0, 0.6), (0.2, -1.3), (-0.4, 1.2)))]})
    # A battery in front of the shed door; the gate key flat in the grass on the yard's west
    # side, off the path (the tutorial's way from it back to the gate keeps off the path).
    out.append(pickup("Battery", [-16.3, 0.05, 2.9]))
    out.append(pickup("GateKey", [-12.5, 0.008, 12.0], rot=[90, 30, 0]))
    # The player's own traps and a battery by his porch, an electro-trap by the shed's battery, the sticky
    # gun and its bullets on the crate by the path.
    out.append({"name": "PorchItems", "children": [
        pickup("SoundTrap", [-2.6, 0.09, -33.6], rot=[0, 20, 0]),
        pickup("Battery", [-1.8, 0.05, -33.5]),
        pickup("IceTrap", [-3.4, 0.144, -33.7], rot=[0, -15, 0])]})
    out.append(pickup("ElectroTrap", [-15.3, 0.138, 2.5], rot=[0, 40, 0]))
    out.append(pickup("Gun", [6.0, 0.85, 2.0], rot=[0, 0, 90]))
    out.append(pickup("StickyBullet", [6.25, 0.84, 2.25]))
    # The present waits on the player's own porch step: where its spawner puts a blaster and a battery.
    out.append({"name": "Presents", "position": [0, 0.15, -35.3], "components": [
        {"type": "PresentsSpawner", "_blaster": "InventoryItems/Blaster", "_battery": "InventoryItems/Battery",
         "_blasterSpawnPos": "/Level/Yard/Presents/BlasterSpawnPos",
         "_batterySpawnPos": "/Level/Yard/Presents/BatterySpawnPos"}], "children": [
        {"name": "BlasterSpawnPos", "position": [0.5, 0.06, 0]},
        {"name": "BatterySpawnPos", "position": [-0.5, 0.05, 0]}]})
    # Outside the fence, on the street side: the box the player sets against it to climb over.
    out.append(cardboard_box("newBox", 5.0, -15.3, w=0.55, hgt=0.45, d=0.45))
    return out


def _walk(objs, fn):
    for o in objs:
        fn(o)
        _walk(o.get("children", []), fn)


def equip_pickups(objs):
    """Makes every object tagged "InvObj" that the level builds inline an inventory item (the
    `InventoryItem` of its kind and a kinematic body: it stays where it lies, in a drawer or on
    a shelf, until the player drops it), and every inline "MapObj" a loose object."""
    def equip(o):
        if o.get("tag") != "InvObj" or "template" in o:
            return
        comps = o.setdefault("components", [])
        if any(c["type"] == "InventoryItem" for c in comps):
            return
        known = items.ITEMS.get(o["name"])
        comps.append({"type": "InventoryItem", "isCollectable": False, "isKey": bool(known and known[1])})
        if not any(c["type"] == "Rigidbody" for c in comps):
            comps.append({"type": "Rigidbody", "mass": 0.2, "isKinematic": True})

    def equip_loose(o):
        # A loose object built inline (the bottle in the hall cabinet's drawer): it rides in
        # its drawer, kinematic, until the player takes it.
        if o.get("tag") != "MapObj" or "template" in o:
            return
        comps = o.setdefault("components", [])
        if any(c["type"] == "MapObj" for c in comps):
            return
        comps.insert(0, {"type": "MapObj"})
        if not any(c["type"] == "Rigidbody" for c in comps):
            comps.append({"type": "Rigidbody", "mass": 0.6, "isKinematic": True})
        # In the object's own (scaled) units: its sides.
        o.setdefault("children", []).extend(grips(0.5))

    _walk(objs, equip)
    _walk(objs, equip_loose)
    return objs


def with_inventory(scene):
    """The level with its inventory (one per level scene) and its inline pickups equipped."""
    equip_pickups(scene["objects"])
    scene["objects"].append({"name": "Inventory", "components": [{"type": "Inventory"}]})
    return scene
