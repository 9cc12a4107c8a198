"""Level_2 (chapter 3): under the neighbour's house. The player comes down the cellar stairs
into the basement; a code-lock door leads to the laboratory (card readers, the laboratory
panel, the elevator up to the gallery, the lever row, the stairs switch, the electric field
and the portal), a valve gate to the water room. Written by tools/make_greybox_level.py
together with the first level; see docs/levels.md for the map.
"""
import greybox_level2_look
import greybox_mechanisms as mech
import greybox_guards
import greybox_hints
from greybox_mechanisms import cube, hinged_door

CONCRETE = [0.66, 0.64, 0.6, 1]
CONCRETE_DARK = [0.42, 0.43, 0.46, 1]
LAB_WALL = [0.78, 0.82, 0.86, 1]
LAB_FLOOR = [0.35, 0.38, 0.42, 1]
STEEL = [0.5, 0.55, 0.6, 1]
FIELD = [0.4, 0.6, 1.0, 0.5]
THICK = 0.2


def room_walls(prefix, x0, x1, z0, z1, h, color, y0=0.0, openings=None):
    """Four walls around x0..x1, z0..z1; `openings` maps "north"/"south"/"west"/"east" to
    (along, bottom, top, width) openings cut into that wall."""
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    yc = y0 + h / 2
    walls = [cube(f"{prefix}Wall_south", [cx, yc, z0], [w, h, THICK], color),
             cube(f"{prefix}Wall_north", [cx, yc, z1], [w, h, THICK], color),
             cube(f"{prefix}Wall_west", [x0, yc, cz], [THICK, h, d], color),
             cube(f"{prefix}Wall_east", [x1, yc, cz], [THICK, h, d], color)]
    cuts = {f"{prefix}Wall_{side}": [(a, y0 + b, y0 + t, wd) for a, b, t, wd in cuts_]
            for side, cuts_ in (openings or {}).items()}
    return mech.cut_openings(walls, cuts)


def basement():
    """The room at the foot of the cellar stairs, x -6..6, z -6..6."""
    parts = [cube("BasementFloor", [0, -0.05, 0], [12, 0.1, 12], CONCRETE_DARK),
             cube("BasementCeiling", [0, 3.05, 0], [12.4, 0.1, 12.4], CONCRETE, tag="Roof")]
    parts += room_walls("Basement", -6, 6, -6, 6, 3, CONCRETE,
                        openings={"north": [(-3, 0, 2.2, 1.4), (3, 0, 2.4, 1.6)]})
    # Back up the stairs to the first level; arriving from there puts him in front of it.
    parts.append(hinged_door("CellarUpDoor", [-0.7, 0, -5.88], 1.4, 2.2, -90, color=[0.3, 0.24, 0.2, 1],
                             fields={"isDoor": True},
                             extra=[{"type": "DoorNextLevel", "nextLevelName": "SimpleGameLevel",
                                     "spawn": "/Level/Basement/Level2Spawn"}]))
    parts.append({"name": "Level2Spawn", "position": [0, 0.9, -4.6], "rotation": [0, 0, 0]})
    # The code-lock door to the laboratory, its code on a note on the crate.
    parts.append(hinged_door("BasementCodeDoor", [-3.7, 0, 6], 1.4, 2.2, -90, color=[0.22, 0.36, 0.3, 1],
                             fields={"isDoor": True, "boltLocked": True},
                             devices=[mech.code_padlock("BasementCodeLock", [1.2, 1.15, -0.1])]))
    parts.append(cube("Crate", [-4.5, 0.4, 1.5], [0.9, 0.8, 0.9], mech.WOOD))
    parts.append(mech.note("BasementCodeNote", [-4.5, 0.815, 1.5], rot=[0, 30, 0], wall_text=True))
    # The valve gate to the water room, and its valve on a shelf (hidden until quest 9 shows it,
    # so the quest always begins before its valve is found).
    parts.append({"name": "PipeGate", "position": [3, 0, 6], "tag": "Door", "components": [
        {"type": "DoorVertical", "valve": "/Level/Basement/Shelf/Water Valve", "instaledValve":
            "/Level/Basement/PipeGate/Instaled Valve/ValveWheel", "doorTransform": "/Level/Basement/PipeGate/GateBars",
         "verticaleValue": 2.2}],
        "children": [
            # Tagged as a door: the look ray takes the bars for their gate, so the valve can be fitted.
            cube("GateBars", [0, 1.2, 0], [1.6, 2.4, 0.12], [0.52, 0.3, 0.2, 1], tag="Door",
                 extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]),
            {"name": "Instaled Valve", "position": [1.1, 1.2, -0.2], "children": [
                cube("ValveWheel", [0, 0, 0], [0.4, 0.4, 0.06], [0.7, 0.15, 0.1, 1], tag="Door", mesh="Cylinder",
                     rot=[90, 0, 0])]},
            cube("ValveSocket", [1.1, 1.2, -0.1], [0.12, 0.12, 0.12], STEEL, solid=False)]})
    parts.append({"name": "Shelf", "position": [5.4, 0, 0], "children": [
        cube("ShelfBoard", [0, 1.0, 0], [0.5, 0.06, 1.6], mech.WOOD),
        dict(cube("Water Valve", [0, 1.12, 0], [0.35, 0.35, 0.06], [0.7, 0.15, 0.1, 1], tag="InvObj",
                  mesh="Cylinder", rot=[90, 0, 0]), active=False)]})
    # A blaster and its battery on the work table by the east wall.
    parts.append({"name": "Blaster", "template": "InventoryItems/Blaster", "position": [4.9, 0.81, 3.0],
                  "rotation": [0, 0, 90]})
    parts.append({"name": "Battery", "template": "InventoryItems/Battery", "position": [4.75, 0.81, 3.65]})
    parts.append(cube("WaterRoomFloor", [3, -0.05, 8], [3, 0.1, 4], CONCRETE_DARK))
    parts += room_walls("WaterRoom", 1.5, 4.5, 6.1, 10, 3, CONCRETE)[1:]
    parts.append(cube("WaterTank", [3, 0.8, 8.6], [1.6, 1.6, 1.6], [0.3, 0.45, 0.6, 1], mesh="Cylinder"))
    return {"name": "Basement", "children": parts}


def laboratory():
    """The laboratory behind the code-lock door, x -10..10, z 6..22, 6 high, with a gallery at
    3 along its north side (z 16..22)."""
    g = 3.0  # the gallery's floor
    parts = [cube("LabFloor", [0, -0.05, 14], [20, 0.1, 16], LAB_FLOOR),
             cube("LabCeiling", [0, 6.05, 14], [20.4, 0.1, 16.4], LAB_WALL, tag="Roof")]
    # Its south side is the basement's north wall (with the two doorways) between x -6 and 6.
    parts += room_walls("Lab", -10, 10, 6, 22, 6, LAB_WALL)[1:]
    parts.append(cube("LabWall_south_W", [-8, 3, 6], [4, 6, THICK], LAB_WALL))
    parts.append(cube("LabWall_south_E", [8, 3, 6], [4, 6, THICK], LAB_WALL))
    parts.append(cube("LabWall_south_Upper", [0, 4.5, 6], [12, 3, THICK], LAB_WALL))
    # The gallery: its slab leaves the elevator shaft (x 5..9, z 17..21) open.
    parts.append(cube("Gallery", [-2.5, g - 0.05, 19], [15, 0.1, 6], LAB_FLOOR))
    parts.append(cube("GalleryEast", [9.5, g - 0.05, 19], [1, 0.1, 6], LAB_FLOOR))
    # The rail leaves a gap where the stairs land (x -4..-2).
    parts.append(cube("GalleryRail", [-7, g + 0.5, 16.05], [6, 1, 0.08], STEEL))
    parts.append(cube("GalleryRailEast", [1.5, g + 0.5, 16.05], [7, 1, 0.08], STEEL))
    # The elevator: one platform, a button at each floor, each pointing at the other.
    parts.append(cube("ElevatorPlatform", [7, 0.05, 19], [3.8, 0.1, 3.8], [0.6, 0.6, 0.2, 1],
                      extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]))
    parts.append(cube("ElevatorButtonDown", [9.3, 1.2, 17.3], [0.2, 0.3, 0.2], [0.9, 0.2, 0.2, 1],
                      emission=[0.4, 0.05, 0.05, 1],
                      extra=[{"type": "Elevetor", "otherBtn": "/Level/Laboratory/ElevatorButtonUp",
                              "elevatorTransfrom": "/Level/Laboratory/ElevatorPlatform", "verticaleValue": g}]))
    parts.append(cube("ElevatorButtonUp", [4.7, g + 1.2, 20.7], [0.2, 0.3, 0.2], [0.9, 0.2, 0.2, 1],
                      emission=[0.4, 0.05, 0.05, 1],
                      extra=[{"type": "Elevetor", "otherBtn": "/Level/Laboratory/ElevatorButtonDown",
                              "elevatorTransfrom": "/Level/Laboratory/ElevatorPlatform", "verticaleValue": g}]))
    # Card readers: the store room wants the green card, the office the red one.
    parts += cut_room(parts, "LabStore", -10, -6, 6, 11, 3)
    parts.append(hinged_door("LabStoreDoor", [-6, 0, 7.8], 1.4, 2.2, 90, yaw=-90, color=STEEL,
                             fields={"isDoor": True, "boltLocked": True}))
    parts.append(mech.card_reader("CardReaderGreen", [-5.85, 1.2, 10.1], "/Level/Laboratory/LabStoreDoor",
                                  "/Level/Laboratory/LabTable/Card Green", on_x_wall=True))
    parts += cut_room(parts, "LabOffice", 6, 10, 6, 11, 3, door_side="west")
    parts.append(hinged_door("LabOfficeDoor", [6, 0, 7.8], 1.4, 2.2, -90, yaw=-90, color=STEEL,
                             fields={"isDoor": True, "boltLocked": True}))
    parts.append(mech.card_reader("CardReaderRed", [5.85, 1.2, 9.6], "/Level/Laboratory/LabOfficeDoor",
                                  "/Level/Laboratory/Card Red", on_x_wall=True))
    parts.append({"name": "LabTable", "position": [0, 0, 11], "children": [
        cube("TableTop", [0, 0.8, 0], [2.4, 0.08, 1.0], STEEL),
        cube("Card Green", [0.6, 0.86, 0], [0.3, 0.02, 0.2], [0.2, 0.8, 0.3, 1], tag="InvObj"),
        cube("Nippers", [-0.6, 0.87, 0.1], [0.35, 0.04, 0.1], [0.8, 0.2, 0.1, 1], tag="InvObj"),
        mech.note("LabJournal", [0, 0.845, -0.2], text="Day 214. The key must be charged at the panel before "
                  "the portal takes it.", rot=[0, -10, 0])]})
    parts.append(cube("Card Red", [8, 0.86, 8.5], [0.3, 0.02, 0.2], [0.85, 0.2, 0.2, 1], tag="InvObj"))
    # The laboratory panel that activates the alien key.
    parts.append(cube("LabPanel", [9.85, 1.3, 13], [0.1, 0.9, 1.2], [0.1, 0.12, 0.15, 1], tag="LabPanel",
                      emission=[0.1, 0.3, 0.6, 1],
                      extra=[{"type": "AlienKeyPanel", "alienKey": "/Level/Laboratory/AlienKey",
                              "alienKeyActivated": "/Level/Laboratory/AlienKeyActivated"}]))
    # The alien key waits in the store room (on its crate by the door), off the way across the
    # laboratory: the green card from the table opens it once quest 11 asks for the key.
    parts.append(cube("AlienKey", [-9.4, 0.625, 6.6], [0.25, 0.05, 0.12], [0.5, 0.9, 0.6, 1], tag="InvObj"))
    # The activated key waits hidden by the panel; the inventory takes it in exchange.
    activated = cube("AlienKeyActivated", [9, 1, 13], [0.25, 0.05, 0.12], [0.4, 1.0, 0.9, 1], tag="InvObj",
                     emission=[0.2, 0.8, 0.7, 1])
    activated["active"] = False
    parts.append(activated)
    # The stairs switch raises a ramp from the floor to the gallery, landing east of the lever
    # barrier so the stairs skip neither the levers nor the field. Its foot starts clear of the
    # floor's furniture (at z 11.3, floor level) and its top meets the gallery's edge at z 16.1;
    # sunk, it lies wholly under the floor.
    # Moving parts carry a kinematic body: the navigation mesh is baked without them.
    parts.append(cube("PortalStairs", [-3, -1.8, 13.75], [2, 0.2, 5.66], STEEL, rot=[-32, 0, 0],
                      extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                             {"type": "PortalStears", "upPosition": [-3, 1.415, 13.75]}]))
    parts.append(cube("StairsSwitch", [-4.8, 1.2, 11.4], [0.2, 0.5, 0.12], [0.2, 0.2, 0.25, 1],
                      extra=[{"type": "PortalBtn", "portalStears": "/Level/Laboratory/PortalStairs"}]))
    # The lever row on the gallery: the right combination lowers the barrier before the portal room.
    levers = []
    for i in range(3):
        levers.append(cube(f"Lever{i + 1}", [-1 + i, g + 1.1, 21.85], [0.08, 0.45, 0.08], [0.8, 0.7, 0.1, 1],
                           rot=[40, 0, 0], extra=[{"type": "Animator"}, {"type": "Leverage"}]))
    parts.append({"name": "LeverRow", "components": [
        {"type": "RandomLeverage", "leverage": [f"/Level/Laboratory/LeverRow/Lever{i + 1}" for i in range(3)],
         "door": "/Level/Laboratory/LeverBarrier"}], "children": levers})
    parts.append(cube("LeverBarrier", [-5, g + 1.2, 19], [0.2, 2.4, 6], [0.6, 0.15, 0.1, 1],
                      extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]))
    # The electric field across the way to the portal, and its panel; cutters cut it.
    parts.append(cube("ElectricFieldBarrier", [-7, g + 1.2, 19], [0.1, 2.4, 6], FIELD, tag="ElectricField",
                      solid=False, trigger=True, emission=[0.2, 0.4, 1, 1]))
    parts.append(cube("FieldPanel", [-6.6, g + 1.3, 21.85], [0.6, 0.6, 0.1], [0.15, 0.15, 0.2, 1],
                      emission=[0.5, 0.5, 0.1, 1],
                      extra=[{"type": "ElectricField", "electricField": "/Level/Laboratory/ElectricFieldBarrier",
                              "cutters": "/Level/Laboratory/LabTable/Nippers"}]))
    # The portal, powered by its switch once the activated key is in the hand.
    parts.append(cube("PortalFrame", [-9, g + 1.5, 19], [0.3, 3, 3], [0.2, 0.15, 0.3, 1], solid=False))
    parts.append(cube("PortalTrigger", [-8.8, g + 1.5, 19], [0.3, 2.6, 2.4], [0.6, 0.3, 1, 0.6], solid=False,
                      trigger=True, emission=[0.5, 0.2, 1, 1]))
    parts[-1]["active"] = False
    parts.append(cube("PortalSwitch", [-8.5, g + 1.2, 21.85], [0.3, 0.4, 0.1], [0.3, 0.1, 0.4, 1],
                      extra=[{"type": "PortalBtn", "portalTrigger": "/Level/Laboratory/PortalTrigger", "needKey": True,
                              "key": "/Level/Laboratory/AlienKeyActivated", "final": True}]))
    return {"name": "Laboratory", "children": parts}


def cut_room(parts, prefix, x0, x1, z0, z1, h, door_side="east"):
    """A small room in a corner of the laboratory: its two inner walls, with a doorway in the
    side facing the laboratory (the door is hung separately)."""
    inner_x = x1 if door_side == "east" else x0
    cz = (z0 + z1) / 2
    walls = [cube(f"{prefix}Wall_x", [inner_x, h / 2, cz], [THICK, h, z1 - z0], LAB_WALL),
             cube(f"{prefix}Wall_z", [(x0 + x1) / 2, h / 2, z1], [x1 - x0, h, THICK], LAB_WALL)]
    return mech.cut_openings(walls, {f"{prefix}Wall_x": [(cz, 0, 2.2, 1.4)]})


def player_at(base_player, pos):
    p = dict(base_player)
    p["position"] = pos
    return p


def scene(base):
    """The scene; `base` is make_greybox_level (its player, localization list and settings)."""
    level = {"name": "Level", "components": [
        {"type": "NavMeshStatic"},
        {"type": "NavMeshSettings", "agentRadius": 0.35, "agentHeight": 1.8, "agentClimb": 0.35, "agentSlope": 40}],
        "children": greybox_level2_look.dressed(basement(), laboratory())}
    player = player_at(base.player(), [0, 0.8, -3.5])
    return {"name": "Level_2", "objects": [
        {"name": "SceneSettings", "components": [
            {"type": "SceneRenderSettings", "ambientLight": [0.30, 0.32, 0.36, 1], "fog": False}]},
        {"name": "Lamp", "rotation": [60, 20, 0], "components": [{"type": "Light", "color": [0.85, 0.9, 1, 1]}]},
        base.localization(),
        level,
        player,
        {"name": "QuestController", "components": [{"type": "QuestController"}, {"type": "QuestConstructor"}]},
        {"name": "HUD", "template": "HUD/LevelHUD"},
        base.chase_vignette(),
        # The alien key's puzzle: the laboratory panel opens it for the key in the hands.
        {"name": "PuzzleScreen", "template": "Puzzle/PuzzleScreen", "active": False},
        {"name": "KeyPuzzle", "components": [
            {"type": "PuzzleController", "alienKey": "/Level/Laboratory/AlienKey",
             "alienKeyActivated": "/Level/Laboratory/AlienKeyActivated", "puzzle": "/PuzzleScreen",
             "controller": "/PuzzleScreen", "mainCamera": "/FPSController/FirstPersonCharacter", "canvas": "/HUD"}]},
        *greybox_guards.second_level(),
        greybox_hints.second_level(),
        # The basement's battery turns up a while after the player arrives.
        {"name": "BatterySpawner", "components": [
            {"type": "SpawnerWithDelay", "spawnObject": "/Level/Basement/Battery"}]},
    ]}
