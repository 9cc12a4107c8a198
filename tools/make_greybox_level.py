#!/usr/bin/env python3
"""Writes assets/scenes/SimpleGameLevel.json, the greybox of the first level, and Level_2.json
(tools/greybox_level2.py).

The player's house and its door "MyDoor" lie south of the street; across it the fence
with the gate closes the neighbour's yard, and his two-storey house stands at its back.
Later work adds its objects into this layout (see docs/levels.md). Run from the
repository root: python3 tools/make_greybox_level.py
"""
import json
import math
import os
import sys

import greybox_enemies
import greybox_guards
import greybox_hints
import greybox_items
import greybox_look
import greybox_mechanisms as mech
import greybox_quests
import greybox_sounds
import greybox_tutorial

import greybox_parts as gp

GREY = [0.72, 0.72, 0.70, 1]
WALL = [0.86, 0.82, 0.72, 1]
WALL2 = [0.78, 0.74, 0.66, 1]
ROOF = [0.48, 0.20, 0.18, 1]
WOOD = [0.45, 0.30, 0.18, 1]
GRASS = [0.36, 0.55, 0.30, 1]
ROAD = [0.25, 0.25, 0.27, 1]
FENCE = [0.55, 0.42, 0.28, 1]
FLOOR = [0.60, 0.52, 0.42, 1]

# The minimap: its shapes are seen only by "MiniMapCam", which sees nothing else.
MINIMAP_LAYER = 16  # "Minimap" in the layer table
ONLY_MINIMAP = 1 << MINIMAP_LAYER
ALL_BUT_MINIMAP = ~ONLY_MINIMAP  # -65537 as a signed 32-bit mask
MAP_GRASS = [0.20, 0.36, 0.18, 1]
MAP_ROAD = [0.30, 0.30, 0.33, 1]
MAP_PATH = [0.55, 0.55, 0.52, 1]
MAP_WALL = [0.92, 0.90, 0.84, 1]
MAP_FLOOR = [0.62, 0.48, 0.32, 1]
MAP_HOUSE = [0.70, 0.30, 0.24, 1]
MAP_HOME = [0.30, 0.45, 0.75, 1]
MAP_FENCE = [0.75, 0.55, 0.30, 1]
MAP_DOOR = [0.95, 0.80, 0.20, 1]
MAP_STAIRS = [0.85, 0.65, 0.35, 1]
MAP_VOID = [0.10, 0.10, 0.12, 1]
MAP_PLAYER = [1.00, 0.15, 0.15, 1]


def box(name, pos, size, color, tag=None, solid=True, trigger=False, mesh="Cube", rot=None, layer=None,
        extra=None, children=None, render=True):
    """A unit cube scaled to `size`, drawn and (unless told otherwise) solid."""
    return mech.cube(name, pos, size, color, tag=tag, solid=solid, trigger=trigger, rot=rot, layer=layer,
                     extra=extra, children=children, render=render, mesh=mesh)


def volume(name, pos, size, tag):
    """An invisible trigger volume."""
    return box(name, pos, size, GREY, tag=tag, solid=False, trigger=True, render=False, layer="Ignore Raycast")


def walls(prefix, cx, cz, w, d, y0, h, color, door_side=None, door_w=1.4, door_h=2.2, thick=0.2):
    """Four walls of a storey; `door_side` ('south', 'north') leaves a door gap."""
    out = []
    yc = y0 + h / 2
    for side, z in (("south", cz - d / 2), ("north", cz + d / 2)):
        if door_side == side:
            seg = (w - door_w) / 2
            out.append(box(f"{prefix}Wall_{side}_L", [cx - door_w / 2 - seg / 2, yc, z], [seg, h, thick], color))
            out.append(box(f"{prefix}Wall_{side}_R", [cx + door_w / 2 + seg / 2, yc, z], [seg, h, thick], color))
            out.append(box(f"{prefix}Wall_{side}_Top", [cx, y0 + door_h + (h - door_h) / 2, z],
                           [door_w, h - door_h, thick], color))
        else:
            out.append(box(f"{prefix}Wall_{side}", [cx, yc, z], [w, h, thick], color))
    for side, x in (("west", cx - w / 2), ("east", cx + w / 2)):
        out.append(box(f"{prefix}Wall_{side}", [x, yc, cz], [thick, h, d], color))
    return out


def map_shape(name, pos, size, color, mesh="Cube"):
    """A flat shape of the minimap plan: lit by its own colour, no collider, on the "Minimap" layer."""
    return {"name": name, "position": pos, "scale": size, "layer": "Minimap",
            "components": [{"type": "MeshRenderer", "mesh": mesh, "color": [0, 0, 0, 1], "emission": color}]}


def map_walls(prefix, cx, cz, w, d, y, door_south=False, door_w=1.4, thick=0.35):
    """The outline of a storey as four strips, with a gap in the south side for the door."""
    out = []
    if door_south:
        seg = (w - door_w) / 2
        out.append(map_shape(f"{prefix}Wall_S_L", [cx - door_w / 2 - seg / 2, y, cz - d / 2], [seg, 0.05, thick],
                             MAP_WALL))
        out.append(map_shape(f"{prefix}Wall_S_R", [cx + door_w / 2 + seg / 2, y, cz - d / 2], [seg, 0.05, thick],
                             MAP_WALL))
        out.append(map_shape(f"{prefix}Door", [cx, y, cz - d / 2], [door_w, 0.05, thick], MAP_DOOR))
    else:
        out.append(map_shape(f"{prefix}Wall_S", [cx, y, cz - d / 2], [w, 0.05, thick], MAP_WALL))
    out.append(map_shape(f"{prefix}Wall_N", [cx, y, cz + d / 2], [w, 0.05, thick], MAP_WALL))
    out.append(map_shape(f"{prefix}Wall_W", [cx - w / 2, y, cz], [thick, 0.05, d], MAP_WALL))
    out.append(map_shape(f"{prefix}Wall_E", [cx + w / 2, y, cz], [thick, 0.05, d], MAP_WALL))
    return out


def player():
    return {
        "name": "FPSController", "tag": "Player", "layer": "PlayerLayer", "position": [0, 0.8, -34],
        "components": [
            {"type": "CharacterController", "height": 1.5, "radius": 0.3, "stepOffset": 0.3},
            {"type": "Animator"},
            # His own steps and jumps are heard flat, as in his head.
            {"type": "AudioSource", "spatial": False},
            {"type": "FirstPersonController", "walkSpeed": 2.0, "runSpeed": 4.0, "crouchWalkSpeed": 1.0,
             "crouchRunSpeed": 2.0, "jumpSpeed": 4.5, "stepInterval": 2.0, "XSensitivity": 2.0,
             "YSensitivity": 2.0, "MinimumX": -80, "MaximumX": 80,
             "footstepSounds": ["Sounds/Player/Footstep1", "Sounds/Player/Footstep2", "Sounds/Player/Footstep3",
                                "Sounds/Player/Footstep4"],
             "jumpSound": "Sounds/Player/Jump", "landSound": "Sounds/Player/Land"},
            # Standing up is blocked by anything solid except the player and volumes.
            {"type": "PlayerController", "_isWalkingLimit": 0.7, "sitShift": [0, -0.35, 0],
             "standmask": -261, "glowEffect": "/HUD/FrozenGlow"},
            {"type": "PlayerData"},
        ],
        "children": [
            {"name": "FirstPersonCharacter", "tag": "MainCamera", "position": [0, 0.6, 0],
             "components": [
                 {"type": "Camera", "fieldOfView": 60, "clearFlags": "Skybox",
                  "backgroundColor": [0.62, 0.72, 0.82, 1], "cullingMask": ALL_BUT_MINIMAP},
                 {"type": "AudioListener"},
                 # Sounds out of his sight are muffled by the walk to him and the doors between.
                 {"type": "SoundTravel"},
                 # Everything but the player's own layer and invisible volumes.
                 {"type": "PlayerRaycaster", "rayLength": 2.5, "_layerMask": -261},
                 {"type": "IKLocalController"},
             ],
             "children": [
                 {"name": "ItemPlace", "position": [0.3, -0.3, 0.7]},
                 {"name": "BulletPlace", "position": [0.25, -0.2, 0.9]},
                 {"name": "GunPlace", "position": [0.3, -0.35, 0.5]},
             ]},
            {"name": "kid", "position": [0, -0.1, 0]},
            # Where the player is on the minimap: always its centre, as the map camera follows him.
            map_shape("MapMarker", [0, 0.3, 0], [0.9, 0.05, 0.9], MAP_PLAYER, mesh="Sphere"),
        ],
    }


def player_house():
    cx, cz = 0, -40
    parts = gp.dress_all(walls("Home", cx, cz, 10, 8, 0, 3, WALL2, door_side="north"), "siding_blue")
    parts.append(gp.dress(box("HomeRoof", [cx, 3.2, cz], [10.6, 0.4, 8.6], ROOF, tag="Roof"), "painted_wood"))
    # Not tagged "Door": the look ray takes anything so tagged for an ordinary door, and the
    # player's own door has its own event and button.
    parts.append(gp.dress(box("MyDoor", [cx, 1.1, cz + 4], [1.4, 2.2, 0.1], WOOD), "painted_wood",
                          [0.30, 0.42, 0.62, 1]))
    parts += gp.gabled_roof("Home", cx, cz, 10.6, 8.6, 3.4, 2.2, gable="siding_blue")
    parts += gp.door_frame("MyDoor", cx, cz + 4, 1.4, 2.2, "north")
    parts += gp.porch("MyDoor", cx, cz + 4.1, 1.8, "north", depth=1.2)
    for i, x in enumerate((-3, 3)):
        parts += gp.window(f"HomeWindow{i}", cx + x, 1.6, cz + 4.1, 1.2, 1.1, "north")
    parts += player_home_inside(cx, cz)
    return {"name": "PlayerHouse", "children": parts}


# His front room, seen through the door when it swings open at the day's end. The leaf
# swings in over a 1.5 m square west of the doorway: nothing stands there.
HOME_ROOM = [
    ("rug", 0, -0.6, "north", {"w": 3.2, "d": 2.2}),
    ("sofa", 0, -2.8, "north", {}),
    ("table", 0, -1.0, "north", {"w": 0.9, "d": 0.6, "h": 0.45}),
    ("armchair", -3.2, -0.6, "east", {}),
    ("bookshelf", 4.4, 0.8, "west", {}),
    ("tv", 4.4, -2.0, "west", {}),
]


def player_home_inside(cx, cz):
    inner = (cx - 4.9, cx + 4.9, cz - 3.9, cz + 3.9)
    parts = gp.lining("HomeInside", *inner, 0, 3, "wallpaper", gap=("north", cx, 1.4))
    parts.append(gp.floor_cover("HomeFloor", *inner, 0, "wood_floor"))
    parts += gp.furnish("Home", "living_room", cx, 0, cz, HOME_ROOM)
    parts += gp.ceiling_light("HomeLamp", cx, 3.0, cz, only_dark=True)
    return parts


def street():
    parts = [
        gp.dress(box("Road", [0, 0.01, -22], [140, 0.02, 8], ROAD, solid=False), "asphalt", cast=False),
        gp.dress(box("Pavement_S", [0, 0.06, -27], [140, 0.12, 2], GREY), "pavement", cast=False),
        gp.dress(box("Pavement_N", [0, 0.06, -17], [140, 0.12, 2], GREY), "pavement", cast=False),
        gp.kerb("Kerb_S", 0, -26.05, 140), gp.kerb("Kerb_N", 0, -17.95, 140),
        gp.piece("RoadLine", [0, 0.025, -22], [140, 0.005, 0.15], color=[0.9, 0.88, 0.8, 1], cast=False),
    ]
    for i, x in enumerate((-30, -10, 10, 30)):
        parts += gp.street_lamp(f"StreetLamp{i}", x, -16.4, "south")
    parts += gp.street_lamp("StreetLampHome", 8, -27.6, "north")
    return {"name": "Street", "children": parts}


def yard_fence():
    parts = []
    x0, x1, z0, z1 = -25, 25, -14, 42
    gate_w = 3
    seg = (x1 - x0 - gate_w) / 2
    parts.append(box("Fence_S_L", [x0 + seg / 2, 1, z0], [seg, 2, 0.15], FENCE))
    parts.append(box("Fence_S_R", [x1 - seg / 2, 1, z0], [seg, 2, 0.15], FENCE))
    parts.append(box("Fence_N", [0, 1, z1], [x1 - x0, 2, 0.15], FENCE))
    parts.append(box("Fence_W", [x0, 1, (z0 + z1) / 2], [0.15, 2, z1 - z0], FENCE))
    parts.append(box("Fence_E", [x1, 1, (z0 + z1) / 2], [0.15, 2, z1 - z0], FENCE))
    gp.dress_all(parts, "planks")
    parts.append(mech.yard_gate(z0, gate_w))
    gate = (0, z0, gate_w / 2 + 0.2)
    parts += gp.fence_posts("FencePost_S", x0, z0 - 0.1, x1, z0 - 0.1, skip=gate)
    parts += gp.fence_posts("FencePost_W", x0 - 0.1, z0, x0 - 0.1, z1)
    parts += gp.fence_posts("FencePost_E", x1 + 0.1, z0, x1 + 0.1, z1)
    parts += gp.fence_posts("FencePost_N", x0, z1 + 0.1, x1, z1 + 0.1)
    parts += [gp.piece(f"GatePost{i}", [x, 1.15, z0], [0.2, 2.3, 0.2], "dark_wood") for i, x in
              enumerate((-gate_w / 2 - 0.1, gate_w / 2 + 0.1))]
    return {"name": "Fence", "children": parts}


def yard():
    parts = [
        dict(volume("YardArea", [0, 1.5, 14], [49, 3, 55], "Yard"),
             components=[{"type": "BoxCollider", "isTrigger": True}, {"type": "OnYardDetection"}]),
        gp.dress(box("Shed", [-17, 1.25, 5], [4, 2.5, 3], WALL2), "planks"),
        *greybox_items.yard_objects(),
        # The apple tree's trunk keeps its place and collider; its crown sits on top.
        gp.dress(box("AppleTree", [-12, 2, -4], [0.6, 2, 0.6], [0.25, 0.45, 0.2, 1], mesh="Cylinder"), "bark"),
    ]
    parts += gp.tree("AppleTreeTop", -12, -4, height=4.4, crown=3.4)[1:]
    parts += gp.gabled_roof("Shed", -17, 5, 4.3, 3.3, 2.5, 0.9, overhang=0.25, gable="planks")
    parts.append(gp.piece("ShedDoor", [-17, 1.0, 3.48], [1.0, 2.0, 0.05], "painted_wood", [0.45, 0.25, 0.2, 1]))
    parts.append(gp.piece("Flowerbed", [0, 0.02, 23], [10, 0.04, 1.2], "soil", cast=False))
    parts.append(gp.piece("Path", [0, 0.015, 5], [1.6, 0.03, 37.4], "pavement", cast=False))
    for i, (x, z) in enumerate(((-22, 38), (20, 38), (-22, -8), (21, 15))):
        parts += gp.tree(f"YardTree{i}", x, z, height=5.5 + i % 2, crown=3.6)
    for i, (x, z) in enumerate(((-5, 23), (5, 23), (-9, 22.6), (9, 22.6), (-20, 2), (18, -10), (-6, -12.6),
                                   (7, -12.6))):
        parts += gp.bush(f"Bush{i}", x, z, 1.0 + 0.2 * (i % 3))
    return {"name": "Yard", "children": parts}


# The neighbour's house: centre, size, and the heights its storeys meet at.
HOUSE_X, HOUSE_Z, HOUSE_W, HOUSE_D = 0, 30, 16, 12
WALL_THICK = 0.2
FLOOR2_Y, SLAB = 3.0, 0.1  # the upper floor's slab lies from 3.0 to 3.1
ROOF_Y, ROOF_THICK = 6.2, 0.4  # the roof's underside
WINDOW = (HOUSE_X - 4, 4.6)  # the upper window in the south face (x, y), the binoculars' target
WINDOW_THICK = 0.05


def south_face_z():
    """The outer surface of the house's south wall."""
    return HOUSE_Z - HOUSE_D / 2 - WALL_THICK / 2


def neighbour_house():
    cx, cz, w, d = HOUSE_X, HOUSE_Z, HOUSE_W, HOUSE_D
    parts = []
    # Each storey's walls run to the next one's walls and the top ones to the roof: no slit of
    # sky between them.
    top1 = FLOOR2_Y + SLAB
    parts += walls("F1", cx, cz, w, d, 0, top1, WALL, door_side="south", thick=WALL_THICK)
    parts.append(box("Floor1", [cx, 0.05, cz], [w, 0.1, d], FLOOR))
    # Second storey: its floor leaves a stairwell on the east side.
    parts.append(box("Floor2", [cx - 2, FLOOR2_Y + SLAB / 2, cz], [w - 4, SLAB, d], FLOOR))
    parts += walls("F2", cx, cz, w, d, top1, ROOF_Y - top1, WALL, door_side=None, thick=WALL_THICK)
    parts.append(box("Stairs", [cx + 6, 1.55, cz - 1], [2, 0.2, 7.4], WOOD, rot=[-24, 0, 0]))
    # The stairs come up at z 32.4 (their top end); the landing from there to the north wall
    # joins them to the upper floor, for the player and the neighbour's mesh alike.
    stairs_top_z = cz - 1 + 3.7 * math.cos(math.radians(24))
    parts.append(box("Landing", [cx + 6, FLOOR2_Y + SLAB / 2, (stairs_top_z + cz + d / 2) / 2],
                     [4, SLAB, cz + d / 2 - stairs_top_z], FLOOR))
    parts.append(box("Roof", [cx, ROOF_Y + ROOF_THICK / 2, cz], [w + 0.8, ROOF_THICK, d + 0.8], ROOF, tag="Roof"))
    cuts, mechanisms = mech.neighbour_house_mechanisms(cx, cz, w, d, FLOOR2_Y, WALL_THICK)
    parts = mech.cut_openings(parts, cuts) + mechanisms
    # The window pane lies on the wall's outer surface, not inside the wall.
    parts.append(box("Window_F2", [WINDOW[0], WINDOW[1], south_face_z() - WINDOW_THICK / 2], [2, 1.2, WINDOW_THICK],
                     [0.55, 0.75, 0.9, 1], solid=False))
    # A ground-floor window in the west wall: the neighbour's way out while he chases.
    parts += mech.pane("Window_F1_W", [cx - w / 2, 1.5, cz], (2, 1.2), yaw=90)
    parts.append(volume("FirstFloorVolume", [cx, 1.5, cz], [w - 0.4, 2.9, d - 0.4], "FirstFloorArea"))
    parts.append(volume("SecondFloorVolume", [cx, 4.6, cz], [w - 0.4, 2.9, d - 0.4], "SecondFloorArea"))
    return {"name": "NeighbourHouse", "children": dress_neighbour_house(parts)}


def dress_neighbour_house(parts):
    """The house's look over its greybox: brick below, siding above, a gabled roof, framed
    doors and windows, a porch, and its rooms: the living room (west) and the kitchen (north
    east) downstairs, the bedroom (west) and the monitor room upstairs."""
    cx, cz, w, d = HOUSE_X, HOUSE_Z, HOUSE_W, HOUSE_D
    south, north = cz - d / 2, cz + d / 2
    inner_s, inner_n = south + WALL_THICK / 2, north - WALL_THICK / 2
    inner_w, inner_e = cx - w / 2 + WALL_THICK / 2, cx + w / 2 - WALL_THICK / 2
    top1 = FLOOR2_Y + SLAB
    for o in parts:
        name = o["name"]
        if name.startswith("F1Wall"):
            gp.dress(o, "brick")
        elif name.startswith("F2Wall"):
            gp.dress(o, "siding")
        elif name in ("Floor1", "Floor2", "Landing"):
            gp.dress(o, "wood_floor")
        elif name == "Stairs":
            gp.dress(o, "dark_wood")
        elif name == "Roof":
            gp.dress(o, "painted_wood")
        elif name == "Door1":
            gp.dress(o, "painted_wood", [0.45, 0.18, 0.15, 1])
        elif name == "Window_F2":
            gp.dress(o, "metal", gp.GLASS, cast=False)
    out = list(parts)
    out += gp.gabled_roof("House", cx, cz, w + 0.8, d + 0.8, ROOF_Y + ROOF_THICK, 2.6)
    out += gp.door_frame("Door1", cx, south, 1.4, 2.2, "south")
    out += gp.porch("Door1", cx, south - 0.1, 2.4, "south")
    # Window_F2 is the binoculars' pane; the frame goes round it, the others match it.
    face = south_face_z() - WINDOW_THICK
    out += gp.window("Window_F2", WINDOW[0], WINDOW[1], face, 2, 1.2, "south", inside=inner_s)[1:]
    for name, x, y in (("WindowF2E", 2.5, WINDOW[1]), ("WindowF1W", -4.5, 1.6), ("WindowF1E", 4.0, 1.6)):
        out += gp.window(name, cx + x, y, south - WALL_THICK / 2, 1.6, 1.2, "south", inside=inner_s)
    # Downstairs the west window is the pane "Window_F1_W" itself: a frame round its opening and
    # no glass of its own, which would hide the pane's outline and stay whole when it breaks.
    frame = gp.window("WindowWest1", cx - w / 2 - WALL_THICK / 2, 1.5, cz, 2, 1.2, "west", inside=inner_w)
    out += [o for o in frame if not o["name"].endswith("Glass")]
    out += gp.window("WindowWest2", cx - w / 2 - WALL_THICK / 2, 4.6, cz, 1.6, 1.2, "west", inside=inner_w)
    for name, x, y in (("WindowNorth1", -3, 1.6), ("WindowNorth2", -3, 4.6), ("WindowNorth3", 2, 4.6)):
        out += gp.window(name, cx + x, y, north + WALL_THICK / 2, 1.4, 1.1, "north", inside=inner_n)
    # Rooms: wall covering (up to the ceiling), floor covering, furniture, a ceiling lamp.
    rooms = [("LivingRoom", "living_room", inner_w, cx - 1, inner_s, inner_n, 0.1, FLOOR2_Y),
             ("Kitchen", "kitchen", cx - 1, cx + 4.8, cz, inner_n, 0.1, FLOOR2_Y),
             ("Bedroom", "bedroom", inner_w, cx - 2, inner_s, inner_n, top1, ROOF_Y),
             ("MonitorRoom", "monitor_room", cx - 2, cx + 3.9, inner_s, inner_n, top1, ROOF_Y)]
    for prefix, kind, x0, x1, z0, z1, y0, y1 in rooms:
        wall, floor = gp.ROOM_FINISH[kind]
        sides = [s for s, edge in (("west", x0 == inner_w), ("north", z1 == inner_n), ("south", z0 == inner_s))
                 if edge]
        room = gp.lining(prefix + "Wall", x0, x1, z0, z1, y0, y1, wall, sides=sides,
                         gap=("south", cx, 1.6) if z0 == inner_s and x0 < cx < x1 else None)
        room.append(gp.floor_cover(prefix + "Floor", x0, x1, z0, z1, y0, floor))
        mx, mz = (x0 + x1) / 2, (z0 + z1) / 2
        room += gp.furnish(prefix, kind, mx, y0, mz)
        room += gp.ceiling_light(prefix + "Lamp", mx, y1, mz)
        out += gp.no_shadows(room)
    out += greybox_look.hall_lining(gp, cx, cz, w, d, WALL_THICK, 0.1, FLOOR2_Y, top1, ROOF_Y)
    return out


def binoculars():
    return {"name": "BinocularsStand", "children": [
        box("Binoculars", [4, 1.1, -32], [0.3, 0.3, 0.5], [0.2, 0.2, 0.2, 1], tag="Binoculars",
            extra=[{"type": "BinocularsHelper"}]),
        box("Post", [4, 0.5, -32], [0.1, 1, 0.1], GREY, solid=False),
        # On the face of the neighbour's upper window.
        {"name": "BinocularsTarget", "position": [WINDOW[0], WINDOW[1], south_face_z() - WINDOW_THICK]},
    ]}


def map_outside():
    """The plan outside: grass, the street, both houses as blocks, the fence with its gate, the yard's things."""
    y = 0.02
    parts = [
        map_shape("MapGround", [0, y, 0], [140, 0.02, 140], MAP_GRASS),
        map_shape("MapRoad", [0, y + 0.02, -22], [140, 0.02, 8], MAP_ROAD),
        map_shape("MapPavement_S", [0, y + 0.02, -27], [140, 0.02, 2], MAP_PATH),
        map_shape("MapPavement_N", [0, y + 0.02, -17], [140, 0.02, 2], MAP_PATH),
        map_shape("MapHome", [0, y + 0.04, -40], [10, 0.02, 8], MAP_HOME),
        map_shape("MapMyDoor", [0, y + 0.06, -36], [1.4, 0.02, 0.6], MAP_DOOR),
        map_shape("MapHouse", [0, y + 0.04, 30], [16, 0.02, 12], MAP_HOUSE),
        map_shape("MapHouseDoor", [0, y + 0.06, 24], [1.4, 0.02, 0.6], MAP_DOOR),
        map_shape("MapShed", [-17, y + 0.04, 5], [4, 0.02, 3], MAP_WALL),
        map_shape("MapTree", [-12, y + 0.04, -4], [2.4, 0.02, 2.4], [0.35, 0.62, 0.25, 1], mesh="Cylinder"),
    ]
    x0, x1, z0, z1 = -25, 25, -14, 42
    gate_w = 3
    seg = (x1 - x0 - gate_w) / 2
    fy = y + 0.06
    parts += [
        map_shape("MapFence_S_L", [x0 + seg / 2, fy, z0], [seg, 0.02, 0.4], MAP_FENCE),
        map_shape("MapFence_S_R", [x1 - seg / 2, fy, z0], [seg, 0.02, 0.4], MAP_FENCE),
        map_shape("MapGate", [0, fy, z0], [gate_w, 0.02, 0.4], MAP_DOOR),
        map_shape("MapFence_N", [0, fy, z1], [x1 - x0, 0.02, 0.4], MAP_FENCE),
        map_shape("MapFence_W", [x0, fy, (z0 + z1) / 2], [0.4, 0.02, z1 - z0], MAP_FENCE),
        map_shape("MapFence_E", [x1, fy, (z0 + z1) / 2], [0.4, 0.02, z1 - z0], MAP_FENCE),
    ]
    return parts


def map_floor(level):
    """One storey of the neighbour's house, in coordinates around the house's centre."""
    w, d = 16, 12
    if level == 1:
        return [map_shape("MapFloor", [0, 0, 0], [w, 0.02, d], MAP_FLOOR),
                map_shape("MapStairs", [6, 0.03, -1], [2, 0.02, 6.8], MAP_STAIRS)] + map_walls(
                    "Map", 0, 0, w, d, 0.05, door_south=True)
    if level == 2:
        return [map_shape("MapFloor", [-2, 0, 0], [w - 4, 0.02, d], MAP_FLOOR),
                map_shape("MapStairwell", [6, 0, 0], [4, 0.02, d], MAP_VOID),
                map_shape("MapStairs", [6, 0.03, -1], [2, 0.02, 6.8], MAP_STAIRS),
                map_shape("MapWindow", [-4, 0.08, -d / 2], [2, 0.02, 0.6], [0.55, 0.75, 0.9, 1])] + map_walls(
                    "Map", 0, 0, w, d, 0.05)
    return [map_shape("MapRoof", [0, 0, 0], [w + 0.8, 0.02, d + 0.8], MAP_HOUSE),
            map_shape("MapRidge", [0, 0.03, 0], [w + 0.8, 0.02, 0.4], MAP_WALL)]


def minimap():
    floors = [
        {"name": "MapFloor1", "position": [0, 0.2, 30], "active": True, "children": map_floor(1)},
        {"name": "MapFloor2", "position": [0, 3.2, 30], "active": True, "children": map_floor(2)},
        {"name": "MapFloor3", "position": [0, 6.2, 30], "active": True, "children": map_floor(3)},
        {"name": "MapOutside", "position": [0, 0, 0], "active": True, "children": map_outside()},
    ]
    # Looking straight down from above the player (the controller places and turns it), into the
    # texture the HUD's "MiniMap" image shows.
    cam = {"name": "MiniMapCam", "position": [0, 30, -34], "rotation": [90, 0, 0], "components": [
        {"type": "Camera", "fieldOfView": 45, "nearClipPlane": 1, "farClipPlane": 60, "clearFlags": "SolidColor",
         "backgroundColor": [0.06, 0.07, 0.09, 1], "depth": -1, "cullingMask": ONLY_MINIMAP,
         "targetTexture": "MiniMap", "targetWidth": 256, "targetHeight": 256}]}
    return {"name": "Minimap", "components": [
        {"type": "MinimapCameraController", "yPosition": 30,
         "_houseFloors": ["/Minimap/MapFloor1", "/Minimap/MapFloor2", "/Minimap/MapFloor3", "/Minimap/MapOutside"]},
    ], "children": floors + [cam]}


def localization():
    return {"name": "Localization", "components": [{"type": "Localization", "languageFiles": [
            "Languages/English", "Languages/Russian", "Languages/Turkish", "Languages/Spanish",
            "Languages/Portuguese", "Languages/Italian", "Languages/French", "Languages/German",
            "Languages/Chinese"]}]}


def scene():
    level = {
        "name": "Level",
        "components": [{"type": "NavMeshStatic"},
                       {"type": "NavMeshSettings", "agentRadius": 0.35, "agentHeight": 1.8, "agentClimb": 0.35,
                        "agentSlope": 40}],
        "children": [
            gp.dress(box("Ground", [0, -0.5, 0], [140, 1, 140], GRASS, tag="Ground"), "grass", cast=False),
            player_house(), street(), yard_fence(), yard(), neighbour_house(), mech.map_limits(60),
        ],
    }
    greybox_look.tile_surfaces(level)
    return {"name": "SimpleGameLevel", "objects": [
        {"name": "SceneSettings", "components": [
            # Built in daylight: no fog by day; the fog here is the night's, which the change to
            # night switches on.
            {"type": "SceneRenderSettings", "ambientLight": [0.42, 0.45, 0.50, 1], "ambientGroundShade": 0.6,
             "fog": False, "fogColor": [0.05, 0.06, 0.10, 1], "fogMode": "ExponentialSquared", "fogDensity": 0.025,
             "sky": "Day"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "color": [1, 0.96, 0.88, 1], "shadows": "Hard"}]},
        localization(),
        level,
        player(),
        binoculars(),
        minimap(),
        *mech.with_door_sensor(greybox_enemies.objects(window_pane="/Level/NeighbourHouse/Window_F1_W"), "Neighbour"),
        {"name": "HUD", "template": "HUD/LevelHUD"},
        chase_vignette(),
        *greybox_guards.first_level(),
        *greybox_hints.first_level(),
    ]}


def chase_vignette():
    """The HUD's vignette and the pursuit music while an enemy chases the player (both levels)."""
    return {"name": "ChaseVignette", "components": [{"type": "VignetteController", "pursuit": "Sounds/Music/Chase"}]}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(root, "assets", "scenes", "SimpleGameLevel.json")

    import greybox_level2
    level2 = os.path.join(root, "assets", "scenes", "Level_2.json")
    for out, content in ((path, scene()), (level2, greybox_level2.scene(sys.modules[__name__]))):
        content = greybox_quests.place(content)
        if out == path:
            content = greybox_tutorial.place(content)
        else:
            content = greybox_hints.with_arrow(greybox_tutorial.place_level2(content))
        greybox_items.with_inventory(content)
        greybox_sounds.add_sources(content)
        # Written whole beside the file, then moved over it: a failed run leaves the level as it was.
        text = json.dumps(gp.rounded(content), indent=1, ensure_ascii=False) + "\n"
        with open(out + ".tmp", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(out + ".tmp", out)
        print("wrote", out)


if __name__ == "__main__":
    main()
