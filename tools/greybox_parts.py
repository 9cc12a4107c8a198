"""Named building parts for the level generators: surfaces, roofs, windows, doors, porches,
furniture, the yard's plants and the street's lamps and kerbs.

Every function returns scene entries (dicts as the scene files hold them). A part is made of
pieces: boxes (or other primitives) with a surface from SURFACES, decorative unless told to be
solid, so dressing a level never changes where the player or the neighbour can walk except
where a piece says so (furniture, trunks, steps). A room is a short list of furniture
placements (see ROOMS): change the list to change the room.

Axes as in the levels: metres, +y up, +z north. `facing` names the way a part's front looks:
"south" is -z, "north" +z, "west" -x, "east" +x.
"""
import math

# What each kind of surface looks like: texture resource, metres one copy of it covers, and
# the colour it is tinted with (textures drawn light are tinted; coloured ones keep white).
SURFACES = {
    "brick": ("Textures/Brick", 0.6, [1, 1, 1, 1]),
    "siding": ("Textures/Siding", 1.6, [0.92, 0.90, 0.84, 1]),
    "siding_blue": ("Textures/Siding", 1.6, [0.62, 0.72, 0.82, 1]),
    "roof_tiles": ("Textures/RoofTiles", 1.0, [1, 1, 1, 1]),
    "wood_floor": ("Textures/WoodFloor", 1.2, [1, 1, 1, 1]),
    "planks": ("Textures/Planks", 1.2, [1, 1, 1, 1]),
    "dark_wood": ("Textures/WoodFloor", 1.2, [0.62, 0.50, 0.42, 1]),
    "painted_wood": ("Textures/Planks", 1.2, [0.95, 0.95, 0.92, 1]),
    "wallpaper": ("Textures/Wallpaper", 0.8, [1, 1, 1, 1]),
    "wallpaper_rose": ("Textures/Wallpaper", 0.8, [1.0, 0.86, 0.84, 1]),
    "plaster": ("Textures/Plaster", 2.0, [0.96, 0.94, 0.88, 1]),
    "plaster_grey": ("Textures/Plaster", 2.0, [0.70, 0.72, 0.72, 1]),
    "kitchen_tiles": ("Textures/KitchenTiles", 0.6, [1, 1, 1, 1]),
    "bathroom_tiles": ("Textures/BathroomTiles", 0.5, [1, 1, 1, 1]),
    "concrete": ("Textures/Concrete", 2.0, [1, 1, 1, 1]),
    "metal": ("Textures/Metal", 1.0, [1, 1, 1, 1]),
    "dark_metal": ("Textures/Metal", 1.0, [0.45, 0.47, 0.50, 1]),
    "grass": ("Textures/Grass", 2.0, [1, 1, 1, 1]),
    "soil": ("Textures/Soil", 2.0, [1, 1, 1, 1]),
    "asphalt": ("Textures/Asphalt", 3.0, [1, 1, 1, 1]),
    "pavement": ("Textures/Pavement", 1.2, [1, 1, 1, 1]),
    "lab_panels": ("Textures/LabPanels", 2.0, [1, 1, 1, 1]),
    "fabric": ("Textures/Fabric", 0.4, [1, 1, 1, 1]),
    "bark": ("Textures/Bark", 1.0, [1, 1, 1, 1]),
    "leaves": ("Textures/Leaves", 1.0, [1, 1, 1, 1]),
}

GLASS = [0.55, 0.70, 0.80, 1]
GLASS_GLOW = [0.10, 0.14, 0.18, 1]  # a little of the sky's light, so glass reads in the shade
FRAME_WHITE = [0.93, 0.93, 0.90, 1]
LAMP_WARM = [1.0, 0.85, 0.60, 1]
SCREEN_GLOW = [0.25, 0.65, 0.85, 1]

FACINGS = {"south": (0, -1), "north": (0, 1), "west": (-1, 0), "east": (1, 0)}
YAW = {"north": 0, "east": 90, "south": 180, "west": 270}


def renderer(surface=None, color=None, mesh="Cube", emission=None, cast=True):
    """A MeshRenderer entry with a surface's texture, tiling and tint (or a plain colour)."""
    r = {"type": "MeshRenderer", "mesh": mesh}
    if surface:
        tex, tile, tint = SURFACES[surface]
        r.update({"color": color or tint, "texture": tex, "tileSize": tile})
    else:
        r["color"] = color or [0.7, 0.7, 0.7, 1]
    if emission:
        r["emission"] = emission
    if not cast:
        r["castShadows"] = False
    return r


def piece(name, pos, size, surface=None, color=None, solid=False, mesh="Cube", rot=None, emission=None,
          cast=True, layer=None):
    """One drawn primitive scaled to `size`; solid ones get a box collider."""
    o = {"name": name, "position": list(pos), "scale": list(size)}
    if rot:
        o["rotation"] = list(rot)
    if layer:
        o["layer"] = layer
    comps = [renderer(surface, color, mesh, emission, cast)]
    if solid:
        comps.append({"type": "BoxCollider"})
    o["components"] = comps
    return o


def group(name, pos, children, yaw=0):
    """Pieces placed around a point, turned by `yaw` degrees about the vertical."""
    o = {"name": name, "position": list(pos), "children": children}
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def dress(obj, surface, color=None, cast=True):
    """Gives an existing box (keeping its name, tag, collider, place) a surface."""
    for c in obj.get("components", []):
        if c["type"] == "MeshRenderer":
            tex, tile, tint = SURFACES[surface]
            c.update({"texture": tex, "tileSize": tile, "color": color or tint})
            if not cast:
                c["castShadows"] = False
    return obj


def no_shadows(objs):
    """Marks every drawn piece below these entries as casting no shadow (rooms under a roof:
    the house's own shadow already covers them by day, and the shadow pass skips them)."""
    for o in objs:
        for c in o.get("components", []):
            if c["type"] == "MeshRenderer":
                c["castShadows"] = False
        no_shadows(o.get("children", []))
    return objs


def dress_all(objs, surface, color=None):
    """`dress` for a list of boxes; returns the list."""
    for o in objs:
        dress(o, surface, color)
    return objs


def lamp_light(name, pos, color=LAMP_WARM, intensity=1.6, rng=7.0, only_dark=True):
    return {"name": name, "position": list(pos), "components": [
        {"type": "Light", "lightType": "Point", "color": color, "intensity": intensity, "range": rng,
         "onlyWhenDark": only_dark}]}


# ----------------------------------------------------------------------------- the house's shell
def gabled_roof(prefix, cx, cz, w, d, y, rise, overhang=0.45, thick=0.12, gable="siding", cover="roof_tiles"):
    """A roof over a w x d plan whose walls end at height y: the ridge runs along x, `rise`
    above y; the gable ends take the wall's surface, the slopes tiles, overhanging the walls."""
    parts = [piece(prefix + "Gables", [cx, y + rise / 2, cz], [w, rise, d], gable, mesh="Wedge")]
    half = d / 2 + overhang
    slope = math.degrees(math.atan2(rise, d / 2))
    length = math.hypot(half, rise * half / (d / 2))
    for side, sign in (("S", -1), ("N", 1)):
        # Each slab lies on its slope, its lower edge past the wall by `overhang`.
        mz = cz + sign * half / 2
        my = y + rise - rise * (half / 2) / (d / 2) + thick / 2
        parts.append(piece(f"{prefix}Slope_{side}", [cx, my, mz], [w + 2 * overhang, thick, length], cover,
                           rot=[sign * slope, 0, 0]))
    parts.append(piece(prefix + "Ridge", [cx, y + rise + thick, cz], [w + 2 * overhang, 0.14, 0.26], "dark_metal"))
    return parts


def window(prefix, x, y, z, w, h, facing, depth=0.06, inside=None):
    """A window drawn on a wall face: glass, a frame with a cross bar, a sill. `z` (or x for
    east and west) is the wall's face; `inside` is the other face, for the room's own frame."""
    fx, fz = FACINGS[facing]
    parts = []

    def at(off, px, py, sx, sy, sz):
        # px along the wall, off out of it; sizes along, up, out.
        if fz:
            return [x + px, py, z + fz * off], [sx, sy, sz]
        return [x + fx * off, py, z + px], [sz, sy, sx]

    def add(name, off, px, py, sx, sy, sz, **kw):
        pos, size = at(off, px, py, sx, sy, sz)
        parts.append(piece(prefix + name, pos, size, **kw))

    bar = 0.08
    add("Glass", depth * 0.3, 0, y, w, h, 0.02, color=GLASS, emission=GLASS_GLOW, cast=False)
    for side, px in (("L", -(w + bar) / 2), ("R", (w + bar) / 2)):
        add("Frame" + side, depth / 2, px, y, bar, h + 2 * bar, depth, color=FRAME_WHITE)
    add("FrameTop", depth / 2, 0, y + (h + bar) / 2, w, bar, depth, color=FRAME_WHITE)
    add("Sill", depth, 0, y - (h + bar) / 2, w + 0.3, bar, depth * 2.5, color=FRAME_WHITE)
    add("BarV", depth / 2, 0, y, 0.05, h, depth * 0.8, color=FRAME_WHITE)
    add("BarH", depth / 2, 0, y + h * 0.1, w, 0.05, depth * 0.8, color=FRAME_WHITE)
    if inside is not None:
        back = {"south": "north", "north": "south", "east": "west", "west": "east"}[facing]
        if fz:
            parts += window(prefix + "In", x, y, inside, w, h, back, depth)
        else:
            parts += window(prefix + "In", inside, y, z, w, h, back, depth)
    return parts


def door_frame(prefix, x, z, w, h, facing, depth=0.28, color=FRAME_WHITE):
    """Jambs and a lintel round a door gap of w x h whose foot is at (x, 0, z) in a wall."""
    fx, fz = FACINGS[facing]
    t = 0.1
    parts = []
    for side, off in (("L", -(w + t) / 2), ("R", (w + t) / 2)):
        pos = [x + off, h / 2, z] if fz else [x, h / 2, z + off]
        size = [t, h, depth] if fz else [depth, h, t]
        parts.append(piece(prefix + "Jamb" + side, pos, size, color=color))
    pos = [x, h + t / 2, z]
    size = [w + 2 * t, t, depth] if fz else [depth, t, w + 2 * t]
    parts.append(piece(prefix + "Lintel", pos, size, color=color))
    return parts


def porch(prefix, x, z, w, facing, depth=1.4, canopy_y=2.6):
    """Before a door at (x, z): a low step (solid, 15 cm), a canopy on two posts."""
    fx, fz = FACINGS[facing]
    parts = []

    def out(off):
        return (x + fx * off, z + fz * off)

    sx, sz = out(depth / 2)
    step_size = [w, 0.15, depth] if fz else [depth, 0.15, w]
    parts.append(piece(prefix + "Step", [sx, 0.075, sz], step_size, "concrete", solid=True))
    cx, cz = out(depth / 2)
    canopy = [w + 0.4, 0.1, depth + 0.2] if fz else [depth + 0.2, 0.1, w + 0.4]
    parts.append(piece(prefix + "Canopy", [cx, canopy_y, cz], canopy, "painted_wood"))
    for side, along in (("L", -w / 2), ("R", w / 2)):
        px, pz = out(depth - 0.1)
        pos = [px + along, canopy_y / 2, pz] if fz else [px, canopy_y / 2, pz + along]
        parts.append(piece(prefix + "Post" + side, pos, [0.12, canopy_y, 0.12], "painted_wood", solid=True))
    parts.append(lamp_light(prefix + "Light", [cx, canopy_y - 0.3, cz], rng=6))
    parts.append(piece(prefix + "Lamp", [cx, canopy_y - 0.12, cz], [0.22, 0.14, 0.22], color=[0.2, 0.2, 0.2, 1],
                       mesh="Sphere", emission=[0.9, 0.75, 0.45, 1]))
    return parts


def lining(prefix, x0, x1, z0, z1, y0, y1, surface, sides=("south", "north", "west", "east"), gap=None):
    """A room's wall covering: thin panels on the inner faces of the walls round x0..x1, z0..z1.
    `gap` (side, centre, width) leaves a doorway."""
    parts = []
    t = 0.02
    h = y1 - y0
    for side in sides:
        if side in ("south", "north"):
            z = z0 + t / 2 if side == "south" else z1 - t / 2
            spans = [(x0, x1)]
            if gap and gap[0] == side:
                spans = [(x0, gap[1] - gap[2] / 2), (gap[1] + gap[2] / 2, x1)]
            for i, (a, b) in enumerate(spans):
                if b - a > 0.05:
                    parts.append(piece(f"{prefix}{side}{i}", [(a + b) / 2, y0 + h / 2, z], [b - a, h, t], surface,
                                       cast=False))
        else:
            x = x0 + t / 2 if side == "west" else x1 - t / 2
            parts.append(piece(f"{prefix}{side}", [x, y0 + h / 2, (z0 + z1) / 2], [t, h, z1 - z0], surface,
                               cast=False))
    return parts


def floor_cover(name, x0, x1, z0, z1, y, surface):
    """A floor's own surface, laid a few millimetres over the slab."""
    return piece(name, [(x0 + x1) / 2, y + 0.005, (z0 + z1) / 2], [x1 - x0, 0.01, z1 - z0], surface, cast=False)


def ceiling_light(name, x, y, z, only_dark=False, color=LAMP_WARM):
    """A lamp under a ceiling at height y: a glowing shade and its light."""
    glow = [0.8 * color[0], 0.8 * color[1], 0.8 * color[2], 1]
    return [piece(name + "Shade", [x, y - 0.12, z], [0.45, 0.16, 0.45], color=[0.9, 0.88, 0.8, 1], mesh="Sphere",
                  emission=glow, cast=False),
            lamp_light(name + "Light", [x, y - 0.45, z], color=color, intensity=1.3, rng=6.5, only_dark=only_dark)]


# ----------------------------------------------------------------------------- furniture
# Each piece of furniture is built at the origin facing north (its front towards +z) and
# placed by `place`.
def table(n, w=1.4, d=0.8, h=0.76, surface="dark_wood"):
    legs = [piece(f"{n}Leg{i}", [sx * (w / 2 - 0.06), h / 2, sz * (d / 2 - 0.06)], [0.06, h, 0.06], surface)
            for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    top = piece(n + "Top", [0, h - 0.02, 0], [w, 0.04, d], surface, solid=True)
    return [top] + legs


def chair(n, surface="dark_wood"):
    parts = [piece(n + "Seat", [0, 0.45, 0], [0.44, 0.05, 0.44], surface, solid=True),
             piece(n + "Back", [0, 0.72, -0.2], [0.44, 0.5, 0.04], surface)]
    for i, (sx, sz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(piece(f"{n}Leg{i}", [sx * 0.19, 0.22, sz * 0.19], [0.04, 0.44, 0.04], surface))
    return parts


def sofa(n, w=2.0, color=(0.45, 0.55, 0.42, 1)):
    c = list(color)
    return [piece(n + "Base", [0, 0.22, 0], [w, 0.36, 0.9], "fabric", c, solid=True),
            piece(n + "Cushion", [0, 0.45, 0.05], [w - 0.3, 0.12, 0.75], "fabric", c),
            piece(n + "Back", [0, 0.62, -0.35], [w, 0.55, 0.2], "fabric", c),
            piece(n + "ArmL", [-w / 2 + 0.1, 0.52, 0], [0.2, 0.25, 0.9], "fabric", c),
            piece(n + "ArmR", [w / 2 - 0.1, 0.52, 0], [0.2, 0.25, 0.9], "fabric", c)]


def armchair(n, color=(0.62, 0.36, 0.30, 1)):
    return sofa(n, 0.95, color)


def rug(n, w, d, color=(0.62, 0.22, 0.20, 1)):
    return [piece(n, [0, 0.012, 0], [w, 0.012, d], "fabric", list(color), cast=False)]


def tv_stand(n):
    return [piece(n + "Stand", [0, 0.25, 0], [1.4, 0.5, 0.45], "dark_wood", solid=True),
            piece(n + "Tv", [0, 0.85, -0.05], [1.1, 0.65, 0.06], color=[0.05, 0.05, 0.06, 1]),
            piece(n + "Picture", [0, 0.85, -0.015], [1.0, 0.56, 0.01], color=[0, 0, 0, 1],
                  emission=[0.12, 0.20, 0.30, 1], cast=False)]


def bookshelf(n, w=1.2, h=2.0):
    parts = [piece(n + "Case", [0, h / 2, 0], [w, h, 0.35], "dark_wood", solid=True)]
    colours = [[0.55, 0.15, 0.12, 1], [0.15, 0.30, 0.50, 1], [0.75, 0.65, 0.30, 1], [0.20, 0.40, 0.25, 1]]
    for row in range(4):
        y = 0.3 + row * (h - 0.3) / 4
        parts.append(piece(f"{n}Books{row}", [0, y + 0.15, 0.1], [w - 0.12, 0.3, 0.2],
                           color=colours[row % 4]))
    return parts


def bed(n, w=1.6, length=2.1, color=(0.75, 0.80, 0.90, 1)):
    return [piece(n + "Frame", [0, 0.22, 0], [w, 0.3, length], "dark_wood", solid=True),
            piece(n + "Mattress", [0, 0.45, 0.05], [w - 0.08, 0.18, length - 0.2], "fabric", [0.95, 0.95, 0.95, 1]),
            piece(n + "Blanket", [0, 0.56, 0.3], [w - 0.04, 0.06, length - 0.9], "fabric", list(color)),
            piece(n + "Pillow", [0, 0.58, -length / 2 + 0.35], [w - 0.5, 0.12, 0.4], "fabric", [1, 1, 1, 1]),
            piece(n + "Head", [0, 0.6, -length / 2 + 0.04], [w, 1.0, 0.08], "dark_wood")]


def wardrobe(n, w=1.2, h=2.1):
    return [piece(n + "Body", [0, h / 2, 0], [w, h, 0.6], "wood_floor", solid=True),
            piece(n + "Split", [0, h / 2, 0.305], [0.02, h - 0.1, 0.01], color=[0.2, 0.15, 0.1, 1], cast=False),
            piece(n + "KnobL", [-0.08, h / 2, 0.32], [0.04, 0.12, 0.03], "metal"),
            piece(n + "KnobR", [0.08, h / 2, 0.32], [0.04, 0.12, 0.03], "metal")]


def kitchen_counter(n, w=2.4, sink=True, stove=True):
    parts = [piece(n + "Base", [0, 0.44, 0], [w, 0.88, 0.6], "painted_wood", [0.80, 0.86, 0.82, 1], solid=True),
             piece(n + "Top", [0, 0.9, 0], [w + 0.04, 0.04, 0.64], "concrete", [0.85, 0.85, 0.85, 1]),
             piece(n + "Upper", [0, 1.85, -0.12], [w, 0.7, 0.36], "painted_wood", [0.80, 0.86, 0.82, 1])]
    if sink:
        parts.append(piece(n + "Sink", [-w / 4, 0.91, 0.02], [0.55, 0.02, 0.4], "metal", cast=False))
        parts.append(piece(n + "Tap", [-w / 4, 1.05, -0.2], [0.04, 0.28, 0.04], "metal"))
    if stove:
        parts.append(piece(n + "Hob", [w / 4, 0.925, 0.02], [0.6, 0.01, 0.5], color=[0.08, 0.08, 0.08, 1],
                           cast=False))
        for i, (dx, dz) in enumerate(((-0.14, -0.12), (0.14, -0.12), (-0.14, 0.12), (0.14, 0.12))):
            parts.append(piece(f"{n}Ring{i}", [w / 4 + dx, 0.935, 0.02 + dz], [0.18, 0.005, 0.18], "dark_metal",
                               mesh="Cylinder", cast=False))
    return parts


def fridge(n):
    return [piece(n + "Body", [0, 0.95, 0], [0.7, 1.9, 0.65], "metal", [0.95, 0.95, 0.95, 1], solid=True),
            piece(n + "Seam", [0, 1.25, 0.33], [0.66, 0.02, 0.01], color=[0.4, 0.4, 0.4, 1], cast=False),
            piece(n + "Handle", [0.26, 1.0, 0.35], [0.03, 0.4, 0.04], "metal")]


def desk(n, w=1.6):
    return table(n, w, 0.7, 0.75, "wood_floor")


def monitor_wall(n, cols=3, rows=2):
    """The screens a watcher keeps on the yard: a rack of glowing monitors on a desk."""
    parts = desk(n + "Desk", 2.2)
    for r in range(rows):
        for c in range(cols):
            x = (c - (cols - 1) / 2) * 0.62
            y = 1.05 + r * 0.42
            parts.append(piece(f"{n}Screen{r}{c}", [x, y, -0.2], [0.58, 0.38, 0.05], color=[0.03, 0.03, 0.04, 1]))
            glow = [SCREEN_GLOW[0] * (0.7 + 0.1 * c), SCREEN_GLOW[1] * (0.8 + 0.1 * r), SCREEN_GLOW[2], 1]
            parts.append(piece(f"{n}Glow{r}{c}", [x, y, -0.172], [0.52, 0.32, 0.005], color=[0, 0, 0, 1],
                               emission=glow, cast=False))
    parts.append(piece(n + "Keyboard", [0, 0.77, 0.15], [0.5, 0.02, 0.16], "dark_metal"))
    return parts


def crate(n, s=0.7):
    return [piece(n, [0, s / 2, 0], [s, s, s], "planks", solid=True)]


def barrel(n):
    return [piece(n, [0, 0.45, 0], [0.6, 0.45, 0.6], "dark_wood", mesh="Cylinder", solid=True)]


def shelves(n, w=1.8, h=1.9, items=True):
    parts = [piece(n + "SideL", [-w / 2, h / 2, 0], [0.05, h, 0.45], "metal", solid=True),
             piece(n + "SideR", [w / 2, h / 2, 0], [0.05, h, 0.45], "metal")]
    for i in range(4):
        y = 0.1 + i * (h - 0.2) / 3
        parts.append(piece(f"{n}Board{i}", [0, y, 0], [w, 0.03, 0.45], "planks"))
        if items:
            for k in range(5):
                x = -w / 2 + 0.25 + k * (w - 0.5) / 4
                colour = [[0.70, 0.45, 0.20, 1], [0.30, 0.50, 0.30, 1], [0.80, 0.75, 0.60, 1]][(i + k) % 3]
                parts.append(piece(f"{n}Jar{i}{k}", [x, y + 0.13, 0], [0.14, 0.11, 0.14], color=colour,
                                   mesh="Cylinder", cast=False))
    return parts


def boiler(n):
    return [piece(n + "Tank", [0, 0.9, 0], [0.8, 0.9, 0.8], "metal", [0.85, 0.80, 0.70, 1], mesh="Cylinder",
                  solid=True),
            piece(n + "Pipe", [0, 2.1, 0], [0.15, 0.3, 0.15], "dark_metal", mesh="Cylinder"),
            piece(n + "Gauge", [0, 1.2, 0.41], [0.16, 0.16, 0.02], color=[0.9, 0.9, 0.85, 1], mesh="Cylinder",
                  rot=[90, 0, 0])]


def pipes(n, length, y=2.3):
    return [piece(f"{n}{i}", [0, y - i * 0.18, 0], [0.1, length / 2, 0.1], "dark_metal", mesh="Cylinder",
                  rot=[90, 0, 0]) for i in range(3)]


def lab_bench(n, w=2.4):
    return [piece(n + "Top", [0, 0.9, 0], [w, 0.05, 0.8], "metal", solid=True),
            piece(n + "Cabinet", [0, 0.44, 0], [w - 0.1, 0.84, 0.7], "lab_panels", [0.85, 0.90, 0.92, 1]),
            piece(n + "Flask", [-0.5, 1.05, 0], [0.16, 0.12, 0.16], color=[0.3, 0.9, 0.5, 1], mesh="Sphere",
                  emission=[0.1, 0.5, 0.2, 1], cast=False),
            piece(n + "Scope", [0.5, 1.1, 0], [0.12, 0.32, 0.2], "dark_metal")]


def specimen_tank(n):
    """A tall glass cylinder of glowing liquid on a steel base."""
    return [piece(n + "Base", [0, 0.15, 0], [0.9, 0.15, 0.9], "dark_metal", mesh="Cylinder", solid=True),
            piece(n + "Liquid", [0, 1.2, 0], [0.75, 0.9, 0.75], color=[0.1, 0.4, 0.3, 1], mesh="Cylinder",
                  emission=[0.1, 0.55, 0.40, 1], cast=False),
            piece(n + "Cap", [0, 2.15, 0], [0.9, 0.08, 0.9], "dark_metal", mesh="Cylinder")]


def console(n):
    parts = [piece(n + "Body", [0, 0.5, 0], [1.8, 1.0, 0.7], "lab_panels", [0.7, 0.75, 0.8, 1], solid=True),
             piece(n + "Panel", [0, 1.05, 0.1], [1.7, 0.05, 0.5], "dark_metal", rot=[-20, 0, 0])]
    for i in range(6):
        colour = [[0.9, 0.2, 0.2, 1], [0.2, 0.9, 0.3, 1], [0.95, 0.8, 0.2, 1]][i % 3]
        parts.append(piece(f"{n}Led{i}", [-0.6 + i * 0.24, 1.09, 0.12], [0.06, 0.02, 0.06], color=[0, 0, 0, 1],
                           emission=colour, cast=False))
    return parts


# ----------------------------------------------------------------------------- machines
# The enemy machines and the traps as the machines they are, built at the origin facing north
# (+z); their own behaviour is added where they are placed.
def drone(n):
    """A quadcopter: a body with a red eye, four arms with rotor discs."""
    parts = [piece(n + "Body", [0, 0, 0], [0.36, 0.14, 0.36], "dark_metal"),
             piece(n + "Eye", [0, -0.02, 0.18], [0.08, 0.08, 0.04], color=[0.2, 0, 0, 1], mesh="Sphere",
                   emission=[1.0, 0.15, 0.1, 1], cast=False)]
    for i, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        parts.append(piece(f"{n}Arm{i}", [x * 0.2, 0.02, z * 0.2], [0.32, 0.03, 0.05], "metal", rot=[0, 45 * x * z, 0]))
        parts.append(piece(f"{n}Rotor{i}", [x * 0.32, 0.06, z * 0.32], [0.3, 0.01, 0.3], color=[0.1, 0.1, 0.1, 1],
                           mesh="Cylinder", cast=False))
    return parts


def turret(n):
    """A ground turret: a tripod base, a turning head with a barrel and a sight lamp."""
    parts = [piece(n + "Base", [0, 0.1, 0], [0.6, 0.1, 0.6], "dark_metal", mesh="Cylinder", solid=True),
             piece(n + "Column", [0, 0.5, 0], [0.16, 0.3, 0.16], "metal", mesh="Cylinder"),
             piece(n + "Head", [0, 0.9, 0], [0.45, 0.3, 0.5], "dark_metal"),
             piece(n + "Barrel", [0, 0.9, 0.45], [0.08, 0.25, 0.08], "metal", mesh="Cylinder", rot=[90, 0, 0]),
             piece(n + "Sight", [0.15, 1.0, 0.26], [0.06, 0.06, 0.02], color=[0.2, 0, 0, 1],
                   emission=[1.0, 0.2, 0.1, 1], cast=False)]
    return parts


def security_camera(n):
    """A wall camera on a bracket: housing, lens, the lamp that tells yellow from red."""
    return [piece(n + "Bracket", [0, 0, -0.15], [0.06, 0.06, 0.3], "metal"),
            piece(n + "Housing", [0, -0.05, 0.05], [0.16, 0.14, 0.34], "metal", [0.9, 0.9, 0.9, 1], rot=[15, 0, 0]),
            piece(n + "Lens", [0, -0.1, 0.23], [0.1, 0.1, 0.02], color=[0.02, 0.02, 0.03, 1], mesh="Sphere"),
            piece(n + "Lamp", [0.06, 0.02, 0.2], [0.03, 0.03, 0.03], color=[0.2, 0.15, 0, 1], mesh="Sphere",
                  emission=[1.0, 0.8, 0.1, 1], cast=False)]


def trap(n, variety="sound"):
    """A trap on the floor: "sound" (a speaker), "cryo" (a frosty canister), "electro" (a coil)."""
    plate = piece(n + "Plate", [0, 0.02, 0], [0.5, 0.04, 0.5], "dark_metal", cast=False)
    if variety == "cryo":
        return [plate, piece(n + "Canister", [0, 0.22, 0], [0.22, 0.18, 0.22], "metal", [0.75, 0.9, 1.0, 1],
                             mesh="Cylinder"),
                piece(n + "Frost", [0, 0.42, 0], [0.18, 0.06, 0.18], color=[0.7, 0.9, 1, 1], mesh="Sphere",
                      emission=[0.2, 0.45, 0.6, 1], cast=False)]
    if variety == "electro":
        parts = [plate, piece(n + "Core", [0, 0.2, 0], [0.1, 0.16, 0.1], "metal", mesh="Cylinder")]
        for i in range(3):
            parts.append(piece(f"{n}Coil{i}", [0, 0.1 + i * 0.1, 0], [0.24, 0.02, 0.24], color=[0.7, 0.45, 0.2, 1],
                               mesh="Cylinder"))
        parts.append(piece(n + "Spark", [0, 0.42, 0], [0.08, 0.08, 0.08], color=[0, 0, 0, 1], mesh="Sphere",
                           emission=[0.5, 0.7, 1.0, 1], cast=False))
        return parts
    return [plate, piece(n + "Box", [0, 0.17, 0], [0.32, 0.26, 0.22], "dark_wood"),
            piece(n + "Cone", [0, 0.17, 0.115], [0.2, 0.2, 0.02], color=[0.1, 0.1, 0.1, 1], mesh="Cylinder",
                  rot=[90, 0, 0])]


FURNITURE = {
    "table": table, "chair": chair, "sofa": sofa, "armchair": armchair, "rug": rug, "tv": tv_stand,
    "bookshelf": bookshelf, "bed": bed, "wardrobe": wardrobe, "counter": kitchen_counter, "fridge": fridge,
    "desk": desk, "monitors": monitor_wall, "crate": crate, "barrel": barrel, "shelves": shelves,
    "boiler": boiler, "pipes": pipes, "lab_bench": lab_bench, "tank": specimen_tank, "console": console,
    "drone": drone, "turret": turret, "camera": security_camera, "trap": trap,
}


def place(name, kind, pos, facing="north", **kw):
    """One piece of furniture of `kind` at pos (x, floor y, z), its front to `facing`."""
    return group(name, pos, FURNITURE[kind](name, **kw), YAW[facing])


# A room is a list of (kind, x, z, facing, options) around the room's own origin: the floor
# at its centre. Edit the lists to refurnish a room.
ROOMS = {
    "living_room": [
        ("rug", 0, 0, "north", {"w": 3.2, "d": 2.2}),
        ("sofa", 0, -1.9, "north", {}),
        ("armchair", -2.2, 0, "east", {}),
        ("tv", 0, 2.4, "south", {}),
        ("bookshelf", 2.9, 1.6, "west", {}),
        ("table", 2.2, -1.6, "north", {"w": 0.9, "d": 0.6, "h": 0.5}),
    ],
    "kitchen": [
        # The north wall's middle is the back door: the counter and the fridge keep east of it.
        ("counter", 1.25, 2.35, "south", {"w": 1.7}),
        ("fridge", 2.5, 2.3, "south", {}),
        ("table", -0.2, 0.2, "north", {"w": 1.2, "d": 0.8}),
        ("chair", -0.2, -0.6, "north", {}),
        ("chair", -0.2, 1.0, "south", {}),
    ],
    "bedroom": [
        ("bed", -0.6, 1.6, "south", {}),
        ("wardrobe", 1.9, 2.2, "south", {}),
        ("rug", -0.6, -0.3, "north", {"w": 1.8, "d": 1.2, "color": (0.30, 0.35, 0.55, 1)}),
        ("chair", 1.8, -1.2, "west", {}),
    ],
    "monitor_room": [
        ("monitors", 0, 2.3, "south", {}),
        ("chair", 0, 1.3, "north", {}),
        ("shelves", 2.0, -2.3, "north", {"w": 1.2, "items": False}),
    ],
    "cellar": [
        ("shelves", -1.5, 2.2, "south", {}),
        ("shelves", 1.5, 2.2, "south", {}),
        ("barrel", -2.4, -1.5, "north", {}),
        ("barrel", -1.7, -2.0, "north", {}),
        ("crate", 2.2, -1.6, "north", {}),
        ("crate", 2.3, -0.8, "north", {"s": 0.5}),
    ],
    "basement": [
        ("boiler", -2.2, 2.0, "south", {}),
        ("pipes", 0.5, 2.5, "south", {"length": 4.0}),
        ("crate", 2.0, -1.8, "north", {}),
        ("shelves", 2.2, 1.8, "west", {"w": 1.4}),
        ("table", -0.5, -1.0, "north", {"w": 1.6, "d": 0.8, "surface": "planks"}),
    ],
    "laboratory": [
        ("lab_bench", -1.4, 1.9, "south", {}),
        ("console", 1.6, 2.1, "south", {}),
        ("tank", -2.6, -1.8, "north", {}),
        ("tank", -1.4, -2.2, "north", {}),
        ("lab_bench", 1.8, -1.5, "north", {"w": 1.8}),
    ],
}

# The light of each room's ceiling lamp: warm in the house, cold tubes in the laboratory.
LAMP_COLD = [0.75, 0.88, 1.0, 1]
ROOM_LAMP = {"laboratory": LAMP_COLD, "basement": [0.9, 0.9, 0.8, 1]}

# What each room's walls and floor are covered with.
ROOM_FINISH = {
    "living_room": ("wallpaper", "wood_floor"),
    "kitchen": ("kitchen_tiles", "bathroom_tiles"),
    "bedroom": ("wallpaper_rose", "wood_floor"),
    "monitor_room": ("plaster_grey", "dark_wood"),
    "cellar": ("brick", "concrete"),
    "basement": ("concrete", "concrete"),
    "laboratory": ("lab_panels", "metal"),
}


def furnish(prefix, room, cx, y, cz, layout=None):
    """The furniture of `room` (a key of ROOMS, or the given layout) placed around (cx, y, cz)."""
    out = []
    for i, (kind, x, z, facing, kw) in enumerate(layout or ROOMS[room]):
        out.append(place(f"{prefix}{kind.capitalize()}{i}", kind, [cx + x, y, cz + z], facing, **kw))
    return out


# ----------------------------------------------------------------------------- outside
def tree(name, x, z, height=5.0, crown=3.2):
    """A trunk (solid) and a crown of three overlapping leafy balls."""
    trunk_h = height * 0.45
    parts = [piece(name + "Trunk", [x, trunk_h / 2, z], [0.35, trunk_h / 2, 0.35], "bark", mesh="Cylinder",
                   solid=True)]
    for i, (dx, dy, dz, k) in enumerate(((0, 0.55, 0, 1.0), (0.5, 0.3, 0.3, 0.7), (-0.45, 0.35, -0.35, 0.75))):
        parts.append(piece(f"{name}Crown{i}", [x + dx * crown / 2, trunk_h + dy * crown, z + dz * crown / 2],
                           [crown * k, crown * k * 0.85, crown * k], "leaves", mesh="Sphere"))
    return parts


def bush(name, x, z, size=1.0):
    return [piece(f"{name}{i}", [x + dx * size, size * 0.38, z + dz * size], [size * k, size * 0.75 * k, size * k],
                  "leaves", [0.85, 1.0, 0.85, 1], mesh="Sphere")
            for i, (dx, dz, k) in enumerate(((0, 0, 1.0), (0.45, 0.2, 0.7), (-0.4, -0.15, 0.75)))]


def fence_posts(prefix, x0, z0, x1, z1, height=2.15, spacing=2.5, skip=None):
    """Posts along a fence line from (x0, z0) to (x1, z1); `skip` (x, z, radius) keeps a gap free."""
    length = math.hypot(x1 - x0, z1 - z0)
    count = max(1, int(round(length / spacing)))
    out = []
    for i in range(count + 1):
        t = i / count
        x, z = x0 + (x1 - x0) * t, z0 + (z1 - z0) * t
        if skip and math.hypot(x - skip[0], z - skip[1]) < skip[2]:
            continue
        out.append(piece(f"{prefix}{i}", [x, height / 2, z], [0.14, height, 0.14], "dark_wood"))
    return out


def kerb(name, x, z, length, axis="x"):
    size = [length, 0.16, 0.2] if axis == "x" else [0.2, 0.16, length]
    return piece(name, [x, 0.08, z], size, "concrete", [0.85, 0.85, 0.82, 1], cast=False)


def street_lamp(name, x, z, facing="north", height=4.2):
    """A post with an arm and a glowing head; its light shines when the sun is low."""
    fx, fz = FACINGS[facing]
    hx, hz = x + fx * 0.7, z + fz * 0.7
    return [piece(name + "Post", [x, height / 2, z], [0.12, height / 2, 0.12], "dark_metal", mesh="Cylinder",
                  solid=True),
            piece(name + "Arm", [(x + hx) / 2, height - 0.05, (z + hz) / 2],
                  [0.8 if fx else 0.08, 0.08, 0.8 if fz else 0.08], "dark_metal"),
            piece(name + "Head", [hx, height - 0.18, hz], [0.36, 0.16, 0.36], color=[0.2, 0.2, 0.2, 1],
                  emission=[1.0, 0.85, 0.55, 1], cast=False),
            lamp_light(name + "Light", [hx, height - 0.4, hz], intensity=2.0, rng=11)]


def rounded(o):
    """Floats to four places all through a JSON value, so generated files diff cleanly."""
    if isinstance(o, float):
        return round(o, 4)
    if isinstance(o, list):
        return [rounded(x) for x in o]
    if isinstance(o, dict):
        return {k: rounded(v) for k, v in o.items()}
    return o
