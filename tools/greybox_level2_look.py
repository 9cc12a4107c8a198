"""Level_2's look over its greybox: the walls and floors covered, each room furnished so it
reads as what it is, and lit by its own lamps.

The basement is a boiler room and store at the foot of the cellar stairs; the water room
behind the valve gate holds the pumps; the laboratory has its benches, specimen tanks and
consoles, a store room of shelves and crates behind the green card and an office behind
the red one. Furniture keeps to the walls and corners: the ways between the doors, the
mechanisms and the stairs stay open (see docs/levels.md for the map).
"""
import greybox_parts as gp

LAMP_COLD = gp.LAMP_COLD
LAMP_BULB = [0.95, 0.9, 0.75, 1]

# Surfaces by name prefix of the greybox's boxes (the first match wins), with their tints:
# under ground the lamps are near, so the pale textures are toned down.
GREY_CONCRETE = [0.62, 0.62, 0.60, 1]
DARK_CONCRETE = [0.45, 0.45, 0.46, 1]
PANEL = [0.78, 0.82, 0.86, 1]
FINISH = [
    ("BasementFloor", "concrete", DARK_CONCRETE), ("BasementCeiling", "concrete", GREY_CONCRETE),
    ("BasementWall", "concrete", GREY_CONCRETE),
    ("WaterRoomFloor", "bathroom_tiles", [0.7, 0.75, 0.8, 1]), ("WaterRoomWall", "bathroom_tiles", [0.62, 0.68, 0.72, 1]),
    ("WaterTank", "metal", [0.45, 0.6, 0.75, 1]),
    ("LabStoreWall", "lab_panels", PANEL), ("LabOfficeWall", "lab_panels", PANEL), ("LabWall", "lab_panels", PANEL),
    ("LabFloor", "metal", [0.6, 0.63, 0.68, 1]), ("LabCeiling", "lab_panels", PANEL), ("Gallery", "metal", None),
    ("Crate", "planks", None), ("ShelfBoard", "planks", None), ("TableTop", "metal", None),
]

# (kind, x, z, facing, options) in the level's own coordinates, floor at y 0 unless given.
BASEMENT = [
    ("boiler", -4.9, -4.6, "north", {}),
    ("boiler", -3.8, -5.0, "north", {}),
    ("pipes", -5.75, -1.0, "north", {"length": 6.0}),
    ("shelves", 5.55, -3.6, "west", {"w": 1.6}),
    ("barrel", 5.2, -5.3, "north", {}),
    ("barrel", 4.5, -5.4, "north", {}),
    ("crate", -5.3, 3.0, "east", {"s": 0.6}),
    ("crate", -5.35, 3.7, "east", {"s": 0.5}),
    ("table", 4.9, 3.3, "west", {"w": 1.4, "d": 0.7, "surface": "planks"}),
    ("rug", 0, -4.4, "north", {"w": 1.6, "d": 1.0, "color": (0.35, 0.30, 0.25, 1)}),
]
WATER_ROOM = [
    ("pipes", 1.75, 8.0, "north", {"length": 3.4}),
    ("barrel", 4.0, 9.4, "north", {}),
]
LAB = [
    # Under the gallery, along the north wall: the tanks and the consoles that watch them.
    ("tank", -4.5, 21.2, "south", {}),
    ("tank", -3.2, 21.2, "south", {}),
    ("tank", -1.9, 21.2, "south", {}),
    ("console", 0.3, 21.3, "south", {}),
    ("lab_bench", 2.9, 21.3, "south", {"w": 2.0}),
    # Along the east wall, between the office and the panel, and past it.
    ("lab_bench", 9.35, 15.6, "west", {"w": 2.0}),
    ("shelves", 9.7, 11.7, "west", {"w": 1.0, "items": False}),
    # The west wall beside the stairs' foot.
    ("console", -9.4, 19.5, "east", {}),
    # The open floor's south side, beside the doorway from the basement.
    ("lab_bench", -1.0, 6.55, "north", {"w": 1.6}),
]
LAB_STORE = [
    ("shelves", -9.7, 8.5, "east", {"w": 1.6}),
    ("shelves", -8.0, 10.7, "south", {"w": 1.6}),
    ("crate", -9.4, 6.6, "north", {"s": 0.6}),
    ("crate", -8.7, 6.55, "north", {"s": 0.5}),
    ("barrel", -9.5, 10.4, "north", {}),
]
LAB_OFFICE = [
    # The red card lies on this desk.
    ("table", 8.0, 8.5, "north", {"w": 1.4, "d": 0.7, "h": 0.85, "surface": "dark_wood"}),
    ("chair", 8.0, 9.3, "south", {}),
    ("bookshelf", 9.7, 7.2, "west", {"w": 1.0}),
    ("monitors", 8.2, 10.5, "south", {"cols": 2, "rows": 1}),
]
GALLERY = [
    ("shelves", 2.9, 21.6, "south", {"w": 1.6}),
    ("crate", 4.2, 16.5, "north", {"s": 0.6}),
]


def _finish(objs):
    for o in objs:
        for prefix, surface, tint in FINISH:
            if o["name"].startswith(prefix) and any(c["type"] == "MeshRenderer" for c in o.get("components", [])):
                gp.dress(o, surface, tint)
                break
        _finish(o.get("children", []))


def _place(prefix, layout, y=0.0):
    out = []
    for i, (kind, x, z, facing, kw) in enumerate(layout):
        out.append(gp.place(f"{prefix}{kind.capitalize()}{i}", kind, [x, y, z], facing, **kw))
    return out


def _lamp(name, x, y, z, color, rng):
    glow = [0.8 * color[0], 0.8 * color[1], 0.8 * color[2], 1]
    return [gp.piece(name + "Shade", [x, y - 0.1, z], [0.9, 0.08, 0.3], color=[0.9, 0.92, 0.95, 1],
                     emission=glow, cast=False),
            gp.lamp_light(name + "Light", [x, y - 0.4, z], color=color, intensity=1.3, rng=rng, only_dark=False)]


def dressed(basement, laboratory):
    """The two greybox groups (scene entries), dressed in place; returns them as a list."""
    _finish(basement["children"])
    _finish(laboratory["children"])
    room = _place("Basement", BASEMENT) + _place("WaterRoom", WATER_ROOM)
    room += _lamp("BasementLamp", 0, 3.0, 0, LAMP_BULB, 7.0)
    room += _lamp("WaterRoomLamp", 3, 3.0, 8.2, LAMP_BULB, 5.0)
    basement["children"] += gp.no_shadows(room)
    # The greybox's laboratory table is a bare top: give it legs.
    for o in laboratory["children"]:
        if o["name"] == "LabTable":
            o["children"] += [gp.piece(f"LabTableLeg{i}", [sx * 1.1, 0.38, sz * 0.42], [0.06, 0.76, 0.06], "dark_metal")
                              for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    lab = _place("Lab", LAB) + _place("LabStore", LAB_STORE) + _place("LabOffice", LAB_OFFICE)
    lab += _place("Gallery", GALLERY, y=3.0)
    lab += _lamp("LabLampSouth", 0, 6.0, 10.5, LAMP_COLD, 9.0)
    lab += _lamp("LabLampGallery", -2, 6.0, 19.0, LAMP_COLD, 7.5)
    lab += _lamp("LabLampUnder", -1, 2.95, 19.0, LAMP_COLD, 6.0)
    lab += _lamp("LabStoreLamp", -8, 3.0, 8.5, LAMP_BULB, 5.0)
    lab += _lamp("LabOfficeLamp", 8, 3.0, 8.5, LAMP_BULB, 5.0)
    laboratory["children"] += gp.no_shadows(lab)
    return [basement, laboratory]
