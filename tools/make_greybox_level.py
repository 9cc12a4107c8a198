#!/usr/bin/env python3
"""Writes assets/scenes/SimpleGameLevel.json: the greybox of the first level.

The player's house and its door "MyDoor" lie south of the street; across it the fence
with the gate closes the neighbour's yard, and his two-storey house stands at its back.
Later work adds its objects into this layout (see docs/levels.md). Run from the
repository root: python3 tools/make_greybox_level.py
"""
import json
import os

GREY = [0.72, 0.72, 0.70, 1]
WALL = [0.86, 0.82, 0.72, 1]
WALL2 = [0.78, 0.74, 0.66, 1]
ROOF = [0.48, 0.20, 0.18, 1]
WOOD = [0.45, 0.30, 0.18, 1]
GRASS = [0.36, 0.55, 0.30, 1]
ROAD = [0.25, 0.25, 0.27, 1]
FENCE = [0.55, 0.42, 0.28, 1]
FLOOR = [0.60, 0.52, 0.42, 1]


def box(name, pos, size, color, tag=None, solid=True, trigger=False, mesh="Cube", rot=None, layer=None,
        extra=None, children=None, render=True):
    """A unit cube scaled to `size`, drawn and (unless told otherwise) solid."""
    o = {"name": name, "position": pos, "scale": size}
    if tag:
        o["tag"] = tag
    if rot:
        o["rotation"] = rot
    if layer:
        o["layer"] = layer
    comps = []
    if render:
        comps.append({"type": "MeshRenderer", "mesh": mesh, "color": color})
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


def player():
    return {
        "name": "FPSController", "tag": "Player", "layer": "PlayerLayer", "position": [0, 0.8, -34],
        "components": [
            {"type": "CharacterController", "height": 1.5, "radius": 0.3, "stepOffset": 0.3},
            {"type": "Animator"},
            {"type": "AudioSource"},
            {"type": "FirstPersonController", "m_WalkSpeed": 2.0, "m_RunSpeed": 4.0, "m_CrouchWalkSpeed": 1.0,
             "m_CrouchRunSpeed": 2.0, "m_JumpSpeed": 4.5, "m_StepInterval": 2.0, "XSensitivity": 2.0,
             "YSensitivity": 2.0, "MinimumX": -80, "MaximumX": 80,
             "m_FootstepSounds": ["Sounds/Player/Footstep1", "Sounds/Player/Footstep2", "Sounds/Player/Footstep3",
                                  "Sounds/Player/Footstep4"],
             "m_JumpSound": "Sounds/Player/Jump", "m_LandSound": "Sounds/Player/Land"},
            # Standing up is blocked by anything solid except the player and volumes.
            {"type": "PlayerController", "_isWalkingLimit": 0.7, "sitShift": [0, -0.35, 0],
             "standmask": -261},
            {"type": "PlayerData"},
        ],
        "children": [
            {"name": "FirstPersonCharacter", "tag": "MainCamera", "position": [0, 0.6, 0],
             "components": [
                 {"type": "Camera", "fieldOfView": 60, "clearFlags": "SolidColor",
                  "backgroundColor": [0.62, 0.72, 0.82, 1]},
                 {"type": "AudioListener"},
                 # Everything but the player's own layer and invisible volumes.
                 {"type": "PlayerRaycaster", "rayLength": 2.5, "_layerMask": -261},
             ],
             "children": [
                 {"name": "ItemPlace", "position": [0.3, -0.3, 0.7]},
                 {"name": "BulletPlace", "position": [0.25, -0.2, 0.9]},
                 {"name": "GunPlace", "position": [0.3, -0.35, 0.5]},
             ]},
            {"name": "kid", "position": [0, -0.1, 0]},
        ],
    }


def player_house():
    cx, cz = 0, -40
    parts = walls("Home", cx, cz, 10, 8, 0, 3, WALL2, door_side="north")
    parts.append(box("HomeRoof", [cx, 3.2, cz], [10.6, 0.4, 8.6], ROOF, tag="Roof"))
    parts.append(box("MyDoor", [cx, 1.1, cz + 4], [1.4, 2.2, 0.1], WOOD, tag="Door"))
    return {"name": "PlayerHouse", "children": parts}


def street():
    return {"name": "Street", "children": [
        box("Road", [0, 0.01, -22], [140, 0.02, 8], ROAD, solid=False),
        box("Pavement_S", [0, 0.06, -27], [140, 0.12, 2], GREY),
        box("Pavement_N", [0, 0.06, -17], [140, 0.12, 2], GREY),
    ]}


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
    parts.append(box("Gate", [0, 1, z0], [gate_w, 2, 0.1], WOOD, tag="Door"))
    return {"name": "Fence", "children": parts}


def yard():
    return {"name": "Yard", "children": [
        volume("YardArea", [0, 1.5, 14], [49, 3, 55], "Yard"),
        box("Shed", [-17, 1.25, 5], [4, 2.5, 3], WALL2),
        box("Crate1", [6, 0.4, 2], [0.8, 0.8, 0.8], WOOD, tag="MapObj"),
        box("Crate2", [-8, 0.4, 9], [0.8, 0.8, 0.8], WOOD, tag="MapObj"),
        box("Barrel", [12, 0.6, 6], [0.8, 1.2, 0.8], [0.3, 0.35, 0.4, 1], mesh="Cylinder", tag="MapObj"),
        box("AppleTree", [-12, 2, -4], [1.6, 4, 1.6], [0.25, 0.45, 0.2, 1], mesh="Cylinder"),
    ]}


def neighbour_house():
    cx, cz, w, d = 0, 30, 16, 12
    parts = []
    parts += walls("F1", cx, cz, w, d, 0, 3, WALL, door_side="south")
    parts.append(box("Floor1", [cx, 0.05, cz], [w, 0.1, d], FLOOR))
    # Second storey: its floor leaves a stairwell on the east side.
    parts.append(box("Floor2", [cx - 2, 3.05, cz], [w - 4, 0.1, d], FLOOR))
    parts += walls("F2", cx, cz, w, d, 3.1, 3, WALL, door_side=None)
    parts.append(box("Stairs", [cx + 6, 1.55, cz - 1], [2, 0.2, 7.4], WOOD, rot=[-24, 0, 0]))
    parts.append(box("Roof", [cx, 6.4, cz], [w + 0.8, 0.4, d + 0.8], ROOF, tag="Roof"))
    parts.append(box("Door1", [cx, 1.1, cz - d / 2], [1.4, 2.2, 0.1], WOOD, tag="Door"))
    parts.append(box("Window_F2", [cx - 4, 4.6, cz - d / 2 - 0.02], [2, 1.2, 0.05], [0.55, 0.75, 0.9, 1],
                     solid=False))
    parts.append(volume("FirstFloorVolume", [cx, 1.5, cz], [w - 0.4, 2.9, d - 0.4], "FirstFloorArea"))
    parts.append(volume("SecondFloorVolume", [cx, 4.6, cz], [w - 0.4, 2.9, d - 0.4], "SecondFloorArea"))
    return {"name": "NeighbourHouse", "children": parts}


def binoculars():
    return {"name": "BinocularsStand", "children": [
        box("Binoculars", [4, 1.1, -32], [0.3, 0.3, 0.5], [0.2, 0.2, 0.2, 1], tag="Binoculars",
            extra=[{"type": "BinocularsHelper"}]),
        box("Post", [4, 0.5, -32], [0.1, 1, 0.1], GREY, solid=False),
        {"name": "BinocularsTarget", "position": [-4, 4.6, 24]},
    ]}


def minimap():
    floors = [
        {"name": "MapFloor1", "position": [0, 0.2, 30], "active": True},
        {"name": "MapFloor2", "position": [0, 3.2, 30], "active": True},
        {"name": "MapFloor3", "position": [0, 6.2, 30], "active": True},
        {"name": "MapOutside", "position": [0, 0, 0], "active": True},
    ]
    return {"name": "Minimap", "components": [
        {"type": "MinimapCameraController", "yPosition": 30,
         "_houseFloors": ["/Minimap/MapFloor1", "/Minimap/MapFloor2", "/Minimap/MapFloor3", "/Minimap/MapOutside"]},
    ], "children": floors + [{"name": "MiniMapCam"}]}


def scene():
    level = {
        "name": "Level",
        "components": [{"type": "NavMeshStatic"},
                       {"type": "NavMeshSettings", "agentRadius": 0.35, "agentHeight": 1.8, "agentClimb": 0.35,
                        "agentSlope": 40}],
        "children": [
            box("Ground", [0, -0.5, 0], [140, 1, 140], GRASS, tag="Ground"),
            player_house(), street(), yard_fence(), yard(), neighbour_house(),
        ],
    }
    return {"name": "SimpleGameLevel", "objects": [
        {"name": "SceneSettings", "components": [
            {"type": "SceneRenderSettings", "ambientLight": [0.38, 0.40, 0.44, 1], "fog": True,
             "fogColor": [0.62, 0.72, 0.82, 1], "fogMode": "ExponentialSquared", "fogDensity": 0.012}]},
        {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "color": [1, 0.96, 0.88, 1]}]},
        {"name": "Localization", "components": [{"type": "Localization", "languageFiles": [
            "Languages/English", "Languages/Russian", "Languages/Turkish", "Languages/Spanish",
            "Languages/Portuguese", "Languages/Italian", "Languages/French", "Languages/German",
            "Languages/Chinese"]}]},
        level,
        player(),
        binoculars(),
        minimap(),
        {"name": "Neighbour", "tag": "Enemy", "position": [3, 0.9, 26], "components": [
            {"type": "EnemyController"}, {"type": "CharacterFigure"}]},
        {"name": "HUD", "template": "HUD/LevelHUD"},
    ]}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(root, "assets", "scenes", "SimpleGameLevel.json")

    def rounded(o):
        if isinstance(o, float):
            return round(o, 4)
        if isinstance(o, list):
            return [rounded(x) for x in o]
        if isinstance(o, dict):
            return {k: rounded(v) for k, v in o.items()}
        return o

    with open(path, "w", encoding="utf-8") as f:
        json.dump(rounded(scene()), f, indent=1, ensure_ascii=False)
        f.write("\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
