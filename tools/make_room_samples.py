#!/usr/bin/env python3
"""Writes assets/scenes/RoomSamples.json: every furnished room of tools/greybox_parts.py in a
row, and the people in their outfits and poses, to look them over (`quillmoor --scene
RoomSamples`) and for the photo test. Not a level: nothing here is part of the game's flow.

Each room is a closed box (floor, walls, ceiling) lit by its own lamp, entered by a gap in
its south wall; room i has its middle at x = 12 i, z = 0. The people stand on the grass
south of the rooms, the machines (drone, turret, camera, the three traps) west of them. Run from anywhere: python3 tools/make_room_samples.py
"""
import json
import os

import greybox_parts as gp

ROOM_W, ROOM_D, ROOM_H = 7.0, 6.0, 2.9
SPACING = 12.0
ORDER = ["living_room", "kitchen", "bedroom", "monitor_room", "cellar", "basement", "laboratory"]
# The people: (name, outfit, speed, pose flag), left to right.
PEOPLE = [("Neighbour", "Neighbour", 0, None), ("NeighbourWalking", "Neighbour", 1, None),
          ("NeighbourRunning", "Neighbour", 2.5, None), ("NeighbourStunned", "Neighbour", 0, "stunned"),
          ("NeighbourShocked", "Neighbour", 0, "shocked"), ("NeighbourVictory", "Neighbour", 0, "victory"),
          ("Officer", "Officer", 0, None), ("OfficerRunning", "Officer", 2.5, None), ("Seller", "Seller", 0, None)]


def room(i, kind):
    cx = i * SPACING
    x0, x1, z0, z1 = cx - ROOM_W / 2, cx + ROOM_W / 2, -ROOM_D / 2, ROOM_D / 2
    wall, floor = gp.ROOM_FINISH[kind]
    t = 0.2
    shell = [
        gp.piece("Floor", [cx, -0.05, 0], [ROOM_W + 2 * t, 0.1, ROOM_D + 2 * t], "concrete", solid=True),
        gp.piece("Ceiling", [cx, ROOM_H + 0.05, 0], [ROOM_W + 2 * t, 0.1, ROOM_D + 2 * t], "plaster"),
        gp.piece("WallN", [cx, ROOM_H / 2, z1 + t / 2], [ROOM_W + 2 * t, ROOM_H, t], "brick", solid=True),
        gp.piece("WallW", [x0 - t / 2, ROOM_H / 2, 0], [t, ROOM_H, ROOM_D], "brick", solid=True),
        gp.piece("WallE", [x1 + t / 2, ROOM_H / 2, 0], [t, ROOM_H, ROOM_D], "brick", solid=True),
    ]
    door = 1.2
    seg = (ROOM_W + 2 * t - door) / 2
    for side, x in (("L", x0 - t + seg / 2), ("R", x1 + t - seg / 2)):
        shell.append(gp.piece("WallS" + side, [x, ROOM_H / 2, z0 - t / 2], [seg, ROOM_H, t], "brick", solid=True))
    shell.append(gp.piece("WallSTop", [cx, 2.5, z0 - t / 2], [door, ROOM_H - 2.3, t], "brick"))
    inside = gp.lining("Lining", x0, x1, z0, z1, 0, ROOM_H, wall, gap=("south", cx, door))
    inside.append(gp.floor_cover("FloorCover", x0, x1, z0, z1, 0, floor))
    inside += gp.furnish("", kind, cx, 0, 0)
    inside += gp.ceiling_light("Lamp", cx, ROOM_H, 0, color=gp.ROOM_LAMP.get(kind, gp.LAMP_WARM))
    if kind not in ("cellar", "basement", "laboratory"):
        inside += gp.window("Window", x0 + 1.8, 1.6, z1, 1.4, 1.1, "south")
    return {"name": "Room_" + kind, "children": shell + gp.no_shadows(inside)}


def people():
    out = []
    for i, (name, outfit, speed, flag) in enumerate(PEOPLE):
        fig = {"type": "CharacterFigure", "outfit": outfit, "speed": speed}
        if flag:
            fig[flag] = True
        out.append({"name": name, "position": [i * 1.5, 0, -8], "rotation": [0, 180, 0], "components": [fig]})
    return {"name": "People", "children": out}


# The machines, on the grass beyond the people: (kind, options, height above the ground).
MACHINES = [("drone", {}, 1.6), ("turret", {}, 0), ("camera", {}, 2.0), ("trap", {"variety": "sound"}, 0),
            ("trap", {"variety": "cryo"}, 0), ("trap", {"variety": "electro"}, 0)]


def machines():
    out = []
    for i, (kind, kw, y) in enumerate(MACHINES):
        out.append(gp.place(f"{kind.capitalize()}{i}", kind, [-2 - i * 1.3, y, -8], "south", **kw))
    return {"name": "Machines", "children": out}


def scene():
    rooms = [room(i, kind) for i, kind in enumerate(ORDER)]
    return {"name": "RoomSamples", "objects": [
        {"name": "SceneSettings", "components": [
            {"type": "SceneRenderSettings", "ambientLight": [0.42, 0.45, 0.50, 1], "ambientGroundShade": 0.6,
             "fog": False, "sky": "Day"}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "color": [1, 0.96, 0.88, 1], "shadows": "Hard"}]},
        gp.piece("Ground", [30, -0.15, 0], [120, 0.2, 60], "grass", cast=False),
        {"name": "Rooms", "children": rooms},
        people(),
        machines(),
        {"name": "SampleCamera", "tag": "MainCamera", "position": [6, 1.6, -14], "components": [
            {"type": "Camera", "fieldOfView": 60, "clearFlags": "Skybox"}]},
    ]}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(root, "assets", "scenes", "RoomSamples.json")
    text = json.dumps(scene(), indent=1)  # built whole before the file is touched
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
