"""The house's mechanisms for the greybox levels: doors that swing, drawers, bolts, locks,
panes, notes and machines, as scene entries. tools/make_greybox_level.py places them in
SimpleGameLevel; tools/greybox_level2.py builds Level_2 from them.

A door is a hinge object (tag "Door", `Doors`, and a square volume around the hinge that
the neighbour's "DoorChecker" sensor opens it through) whose first child is the solid leaf;
a closed leaf blocks the player, and a bolted door carves the navigation mesh.
"""

WOOD = [0.45, 0.30, 0.18, 1]
DARK_WOOD = [0.32, 0.21, 0.12, 1]
METAL = [0.55, 0.57, 0.6, 1]
SHACKLE = [0.78, 0.62, 0.22, 1]  # brass
BRASS = [0.78, 0.62, 0.25, 1]
GLASS = [0.6, 0.8, 0.95, 0.35]
PAPER = [0.95, 0.93, 0.85, 1]
SCREEN = [0.15, 0.55, 0.35, 1]
WALL = [0.86, 0.82, 0.72, 1]


def _r(v):
    return [round(x, 4) for x in v]


def cube(name, pos, size, color, tag=None, solid=True, trigger=False, rot=None, layer=None, extra=None,
         children=None, render=True, mesh="Cube", emission=None):
    """A unit cube scaled to `size` at local `pos`."""
    o = {"name": name, "position": _r(pos), "scale": _r(size)}
    if tag:
        o["tag"] = tag
    if rot:
        o["rotation"] = rot
    if layer:
        o["layer"] = layer
    comps = []
    if render:
        r = {"type": "MeshRenderer", "mesh": mesh, "color": color}
        if emission:
            r["emission"] = emission
        comps.append(r)
    if solid or trigger:
        c = {"type": "BoxCollider"}
        if trigger:
            c["isTrigger"] = True
        comps.append(c)
    comps += extra or []
    o["components"] = comps
    if children:
        o["children"] = children
    return o


def hinged_door(name, hinge, width, height, open_angle, yaw=0, color=WOOD, thick=0.08, fields=None,
                devices=None, extra=None, tag="Door"):
    """A door hinged at `hinge` (its foot), the leaf running `width` along the hinge's +x.

    `yaw` turns the whole door (0: the leaf along world +x). A negative `open_angle` swings
    the leaf towards the hinge's +z. `devices` are further children in the hinge's frame.
    """
    doors = {"type": "Doors", "openAngle": open_angle}
    doors.update(fields or {})
    half = width + 0.2
    # Square about the hinge: the same ground whichever way the leaf stands.
    volume = {"type": "BoxCollider", "isTrigger": True, "center": [0, height / 2, 0],
              "size": _r([2 * half, height, 2 * half])}
    leaf = cube(name + "Leaf", [width / 2, height / 2, 0], [width, height, thick], color, tag=tag,
                extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False}])
    knob = cube(name + "Knob", [width - 0.12, 1.0, 0], [0.06, 0.06, thick + 0.1], BRASS, solid=False)
    o = {"name": name, "tag": tag, "layer": "Ignore Raycast", "position": _r(hinge), "rotation": [0, yaw, 0],
         "components": [doors, volume] + (extra or []),
         "children": [leaf, knob] + (devices or [])}
    return o


def sliding_bolt(name, pos, opened, lock_type="Default"):
    """A bolt the player slides back with one press (tag "Bolt"), in its door's frame."""
    return cube(name, pos, [0.26, 0.07, 0.07], METAL, tag="Bolt",
                extra=[{"type": "BoltController", "openedPosition": _r(opened), "_lockType": lock_type,
                        "_lockDescription": name}])


def code_padlock(name, pos, digits=4):
    """A padlock with a keypad: the HUD keypad opens when the player works it."""
    screen = {"name": "LockScreen", "position": [0, 0.02, -0.07], "rotation": [0, 0, 0],
              "components": [{"type": "TextMesh", "text": "", "characterSize": 0.05, "color": [0.3, 1, 0.4, 1]}]}
    return cube(name, pos, [0.16, 0.2, 0.08], BRASS, tag="Bolt", children=[screen],
                extra=[{"type": "BoltController", "isLock": True, "isCodeLock": True, "_lockDescription": name},
                       {"type": "CodeLock", "code": [0] * digits}])


def padlock(name, pos, key_path=None, nippers=False, lock_type="Default"):
    b = {"type": "BoltController", "isLock": True, "Nippers": nippers, "_lockType": lock_type,
         "_lockDescription": name}
    if key_path:
        b["key"] = key_path
    # The shackle ("Ear", in the body's unit cube) lifts when the lock opens, then drops off.
    ear = {"name": "Ear", "position": [0, 0.5, 0], "children": [
        cube("EarLeft", [-0.3, 0.25, 0], [0.14, 0.5, 0.5], SHACKLE, solid=False),
        cube("EarRight", [0.3, 0.25, 0], [0.14, 0.5, 0.5], SHACKLE, solid=False),
        cube("EarTop", [0, 0.5, 0], [0.74, 0.14, 0.5], SHACKLE, solid=False)]}
    helper = {"type": "LockHelper", "_goldenLockEarPosition": [0, 0.85, 0]}
    return cube(name, pos, [0.14, 0.18, 0.07], METAL, tag="Bolt", extra=[b, helper], children=[ear])


def card_reader(name, pos, door_path, key_path, on_x_wall=False):
    """A card reader flat on its wall: its face 14 cm wide, whichever way the wall runs (turned
    the wrong way on a wall across x, only a 6 cm edge of it shows to aim at)."""
    size = [0.06, 0.22, 0.14] if on_x_wall else [0.14, 0.22, 0.06]
    return cube(name, pos, size, [0.2, 0.22, 0.26, 1], tag="AlienLock",
                emission=[0.1, 0.5, 0.2, 1],
                extra=[{"type": "AlienLock", "isLock": True, "parentDoor": door_path, "key": key_path,
                        "_lockDescription": name}])


def electronic_lock(name, pos):
    """A lock only a shocker shot breaks."""
    sparks = {"name": "Sparks", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "loop": False, "duration": 0.4, "emissionRate": 80,
         "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.5, 0.1, 0], "gravity": 4, "startSize": 0.05}]}
    return cube(name, pos, [0.18, 0.26, 0.08], [0.15, 0.16, 0.2, 1], emission=[0.5, 0.05, 0.05, 1],
                children=[sparks],
                extra=[{"type": "Rigidbody", "isKinematic": True}, {"type": "ElectronicLockHelper"}])


def drawer(name, pos, opened_pos, size, contents=None):
    """A drawer sliding from `pos` to `opened_pos` (local), tag "Door"; `contents` ride in it."""
    return cube(name, pos, size, DARK_WOOD, tag="Door",
                extra=[{"type": "DrawerController", "openedPos": _r(opened_pos)}], children=contents)


def pane(name, pos, size, yaw=0, planks=0, plank_side=-1):
    """A window pane (`BrokenGlass`) in a wall opening, its noise point a metre inside
    (towards the pane's +z), four shards, and `planks` planks nailed on the side `plank_side`."""
    w, h = size
    shards = []
    for i, (sx, sy) in enumerate(((-0.25, 0.25), (0.25, 0.25), (-0.25, -0.25), (0.25, -0.25))):
        shards.append(cube(f"Shard{i + 1}", [sx, sy, 0], [0.45, 0.45, 1], GLASS, solid=True,
                           extra=[{"type": "Rigidbody", "mass": 0.2}]))
    # On "TransparentFX", which the neighbour's sight ray passes: he sees through glass.
    glass = {"name": name, "layer": "TransparentFX", "position": _r(pos), "rotation": [0, yaw, 0], "scale": [w, h, 0.04],
             "components": [{"type": "MeshRenderer", "mesh": "Cube", "color": GLASS},
                            {"type": "BoxCollider"},
                            {"type": "BoxCollider", "isTrigger": True, "size": [1, 1, 10]},
                            {"type": "BrokenGlass"}],
             "children": [{"name": "NoisePoint", "position": [0, 0, 25]}] + shards}
    if not planks:
        return [glass]
    # The planks hang in one holder in the pane's frame, over the opening on `plank_side`.
    holder = {"name": name + " Planks", "position": _r(pos), "rotation": [0, yaw, 0], "children": [
        cube(f"{name} Plank{i + 1}", [0, (i - (planks - 1) / 2) * h * 0.3, plank_side * 0.06], [w + 0.3, 0.14, 0.04],
             WOOD, solid=False, rot=[0, 0, 8 * (1 if i % 2 else -1)]) for i in range(planks)]}
    glass["components"].append({"type": "WindowWoods", "_windowWoods": []})
    return [glass, holder]


def set_planks(pane_entries, scene_path):
    """Points the pane's WindowWoods at its planks once the pane's scene path is known."""
    glass, holder = pane_entries[0], pane_entries[1] if len(pane_entries) > 1 else None
    if not holder:
        return
    for c in glass["components"]:
        if c["type"] == "WindowWoods":
            c["_windowWoods"] = [f"{scene_path}/{holder['name']}/{p['name']}" for p in holder["children"]]


def note(name, pos, text="", key=None, rot=None, wall_text=False, size=(0.3, 0.02, 0.4)):
    """A readable note (`TheNote`) lying at `pos`; `wall_text` writes a code lock's digits on it
    as well, big enough to read from where he stands."""
    n = {"type": "TheNote", "noteText": text}
    if key:
        n["key"] = key
    children = [cube("Paper", [0, 0, 0], list(size), PAPER, solid=False)]
    if wall_text:
        # Face up, its top towards the note's +x: read from its -x side, looking down at it.
        children.append({"name": "WallText", "position": [0, size[1] / 2 + 0.004, 0], "rotation": [90, 90, 0],
                         "components": [{"type": "TextMesh", "text": "", "characterSize": 0.09,
                                         "color": [0.1, 0.1, 0.18, 1]}]})
    o = {"name": name, "position": _r(pos), "components": [n, {"type": "BoxCollider", "size": list(size)}],
         "children": children}
    if rot:
        o["rotation"] = rot
    return o


def door_sensor():
    """The neighbour's door sensor: doors open as it comes in and close as it leaves."""
    return {"name": "DoorChecker", "tag": "DoorChecker", "layer": "Ignore Raycast", "position": [0, 0, 0.3],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [0.8, 1.6, 0.8]}]}


def with_door_sensor(objects, name):
    """Gives the walker called `name` among `objects` the door sensor."""
    for o in objects:
        if o.get("name") == name:
            o.setdefault("children", []).append(door_sensor())
    return objects


def map_limits(half):
    """Invisible walls at the map's edge, each with a volume in front that says so."""
    out = []
    for name, pos, size in (("North", [0, 2, half], [2 * half, 4, 0.4]), ("South", [0, 2, -half], [2 * half, 4, 0.4]),
                            ("East", [half, 2, 0], [0.4, 4, 2 * half]), ("West", [-half, 2, 0], [0.4, 4, 2 * half])):
        out.append(cube("MapLimit" + name, pos, size, WALL, render=False))
        inner = [p * (half - 1.5) / half if abs(p) == half else p for p in pos]
        vsize = [s if s > 1 else 2.5 for s in size]
        out.append(cube("MapLimitTips" + name, inner, vsize, WALL, render=False, solid=False, trigger=True,
                        layer="Ignore Raycast", extra=[{"type": "MapLimitsTips"}]))
    return {"name": "MapLimits", "children": out}


# --- SimpleGameLevel -------------------------------------------------------------------------

def yard_gate(z0, gate_w=3.0, height=1.3):
    """The yard gate "Gate" in the fence's south side, a garden gate lower than the fence. It is
    bolted by "FirstGateLock" on its yard side, which a player on the street reaches over the
    top to slide back. A gate: the neighbour walks through it bolted or not."""
    # On the top edge just right of the middle, at the height of the player's eyes.
    bolt = sliding_bolt("FirstGateLock", [gate_w / 2 + 0.1, height + 0.05, 0.1], [gate_w / 2 - 0.2, height + 0.05, 0.1],
                        lock_type="GateLock")
    bolt["scale"] = [0.24, 0.1, 0.07]
    return hinged_door("Gate", [-gate_w / 2, 0, z0], gate_w, height, -90, color=[0.5, 0.36, 0.22, 1],
                       fields={"isGate": True, "boltLocked": True}, devices=[bolt])


def cut_openings(parts, cuts):
    """Cuts door and window openings into wall boxes. `cuts` maps a wall's name to a list of
    (along, bottom, top, width) openings: `along` is the opening's centre along the wall."""
    out = []
    for p in parts:
        if p.get("name") not in cuts:
            out.append(p)
            continue
        (x, y, z), (sx, sy, sz) = p["position"], p["scale"]
        along_x = sx >= sz
        length = sx if along_x else sz
        start = (x if along_x else z) - length / 2
        y0, y1 = y - sy / 2, y + sy / 2
        color = p["components"][0]["color"]
        openings = sorted(cuts[p["name"]])
        cursor = start
        pieces = []

        def piece(suffix, a0, a1, b0, b1):
            if a1 - a0 < 1e-3 or b1 - b0 < 1e-3:
                return
            c, l = (a0 + a1) / 2, a1 - a0
            pos = [c, (b0 + b1) / 2, z] if along_x else [x, (b0 + b1) / 2, c]
            size = [l, b1 - b0, sz] if along_x else [sx, b1 - b0, l]
            pieces.append(cube(p["name"] + suffix, pos, size, color))

        for i, (centre, bottom, top, width) in enumerate(openings):
            a0, a1 = centre - width / 2, centre + width / 2
            piece(f"_{i}", cursor, a0, y0, y1)
            piece(f"_{i}Below", a0, a1, y0, bottom)
            piece(f"_{i}Above", a0, a1, top, y1)
            cursor = a1
        piece("_End", cursor, start + length, y0, y1)
        out += pieces
    return out


def neighbour_house_mechanisms(cx, cz, w, d, floor2_y, wall_thick):
    """Doors, rooms, drawers, locks, panes and props of the neighbour's house. Returns the
    wall openings to cut and the objects to add (positions in world coordinates)."""
    south, north, west = cz - d / 2, cz + d / 2, cx - w / 2
    part_x = cx - 3  # the partition between the hall and the two west rooms
    room_z = cz - 1.5  # the wall between the cellar room (south) and the monitor room
    cellar_z, monitor_z = (south + room_z) / 2, cz + 3  # their doorways' centres
    cuts = {
        "F1Wall_north": [(cx + 1.5, 0, 2.2, 1.4), (cx - 6, 1.0, 2.2, 1.2)],
        # The monitor room's window (the pane "Window_F1_W", the neighbour's way out).
        "F1Wall_west": [(cz, 0.9, 2.1, 2.0)],
        "F2Wall_west": [(cz, floor2_y + 1.1, floor2_y + 2.3, 1.4)],
    }
    objs = []
    objs.append(hinged_door("Door1", [cx - 0.7, 0, south], 1.4, 2.2, -90, fields={"isDoor": True}))
    objs.append(hinged_door("BackDoor", [cx + 1.5 - 0.7, 0, north], 1.4, 2.2, 90,
                            fields={"isDoor": True, "locked": True, "key": "/Level/NeighbourHouse/HallCabinet/"
                                                                             "CabinetDrawerTop/SilverKey"}))
    # The partition along x = part_x with two doorways, and the wall between the two rooms.
    wall_h = floor2_y
    objs += cut_openings([cube("PartitionWall", [part_x, wall_h / 2, cz], [wall_thick, wall_h, d], WALL)],
                         {"PartitionWall": [(cellar_z, 0, 2.2, 1.4), (monitor_z, 0, 2.2, 1.4)]})
    objs.append(cube("RoomWall", [(west + part_x) / 2, wall_h / 2, room_z], [part_x - west, wall_h, wall_thick],
                     WALL))
    # The cellar room (south-west) behind the code-lock door.
    code_lock = code_padlock("CodeLock", [1.25, 1.15, 0.1])
    objs.append(hinged_door("CodeLockDoor", [part_x, 0, cellar_z + 0.7], 1.4, 2.2, -90, yaw=90,
                            fields={"isDoor": True, "boltLocked": True}, devices=[code_lock]))
    objs.append(hinged_door("CellarDoor", [west + 0.12, 0, cellar_z - 0.7], 1.4, 2.2, 90, yaw=-90,
                            color=[0.3, 0.24, 0.2, 1], fields={"isDoor": True},
                            extra=[{"type": "DoorNextLevel", "nextLevelName": "Level_2",
                                    "spawn": "/Level/NeighbourHouse/CellarSpawn"}]))
    objs.append({"name": "CellarSpawn", "position": [west + 1.2, 0.9, cellar_z], "rotation": [0, 90, 0]})
    objs.append(cube("CellarSign", [west + 0.14, 2.45, cellar_z], [0.05, 0.25, 0.8], [0.2, 0.2, 0.2, 1],
                     solid=False))
    # The monitor room (north-west): its door held by an electronic lock; its windows are the
    # west one ("Window_F1_W", placed with the house) and this north one.
    objs.append(hinged_door("MonitorRoomDoor", [part_x, 0, monitor_z - 0.7], 1.4, 2.2, 90, yaw=-90,
                            fields={"isDoor": True, "boltLocked": True},
                            devices=[electronic_lock("MonitorLock", [1.2, 1.1, -0.1])]))
    objs.append(cube("MonitorDesk", [west + 2.2, 0.4, north - 0.6], [3, 0.8, 0.8], DARK_WOOD))
    for i in range(3):
        objs.append(cube(f"Monitor{i + 1}", [west + 1.2 + i, 1.15, north - 0.7], [0.8, 0.6, 0.1],
                         [0.05, 0.05, 0.05, 1], emission=SCREEN))
    objs += pane("BrokenGlass (8)", [cx - 6, 1.6, north], (1.2, 1.2), yaw=180)
    # The hall: a cabinet with two drawers (the back door's key, a bottle), a table with the note
    # that has the code on it.
    # Children of a drawer share its scale: these sizes are fractions of the drawer.
    key = cube("SilverKey", [0.1, 0.7, 0], [0.3, 0.4, 0.3], [0.8, 0.8, 0.85, 1], tag="InvObj")
    bottle = cube("Bottle", [-0.1, 0.8, 0], [0.12, 0.6, 0.4], [0.3, 0.55, 0.35, 1], tag="MapObj", mesh="Cylinder")
    cab_x, cab_z = cx - 1.4, north - 0.45
    objs.append({"name": "HallCabinet", "position": [cab_x, 0, cab_z], "children": [
        cube("CabinetBody", [0, 0.5, 0.05], [1.2, 1.0, 0.5], WOOD),
        drawer("CabinetDrawerTop", [0, 0.78, -0.05], [0, 0.78, -0.45], [1.1, 0.18, 0.45], contents=[key]),
        drawer("CabinetDrawerBottom", [0, 0.45, -0.05], [0, 0.45, -0.45], [1.1, 0.18, 0.45], contents=[bottle]),
    ]})
    objs.append(cube("HallTable", [cx + 2.5, 0.4, south + 1.6], [1.2, 0.8, 0.7], WOOD))
    objs.append(note("CodeNote", [cx + 2.75, 0.815, south + 1.6], rot=[0, 10, 0], wall_text=True))
    objs.append(note("Newspaper", [cx + 2.1, 0.815, south + 1.55], key="NEWSPAPER_HEADER_5", rot=[0, -20, 0],
                     size=(0.45, 0.02, 0.32)))
    # Upstairs: a boarded window and the globe.
    planked = pane("BrokenGlass (4)", [west, floor2_y + 1.7, cz], (1.4, 1.2), yaw=90, planks=3, plank_side=-1)
    set_planks(planked, "/Level/NeighbourHouse")
    objs += planked
    objs.append(cube("GlobeStand", [west + 1.5, floor2_y + 0.55, north - 1.5], [0.15, 0.9, 0.15], DARK_WOOD))
    objs.append(cube("Globe", [west + 1.5, floor2_y + 1.25, north - 1.5], [0.55, 0.55, 0.55], [0.3, 0.5, 0.8, 1],
                     mesh="Sphere", extra=[{"type": "GlobusHelper"}]))
    return cuts, objs
