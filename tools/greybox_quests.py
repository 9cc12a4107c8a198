"""What the quest chain needs in the two levels: the quest kinds and their volumes, the
chapter scripts, the cut-scene camera, the way into the yard, the night's locks, the
basement's neighbour and the final portal with its closing film. make_greybox_level.py
calls place() on each level it writes; see docs/levels.md (Quests) for what each does.
"""
import greybox_enemies
import greybox_mechanisms as mech
import greybox_parts as gp
from greybox_mechanisms import cube

INVISIBLE = [0.7, 0.7, 0.7, 1]
BOARD = [0.5, 0.37, 0.22, 1]


def _find(objects, name, path=""):
    """The entry called `name` below `objects` and its scene path, or (None, None)."""
    for o in objects:
        p = f"{path}/{o['name']}"
        if o["name"] == name:
            return o, p
        hit = _find(o.get("children", []), name, p)
        if hit[0]:
            return hit
    return None, None


def _path(scene, name):
    found, p = _find(scene["objects"], name)
    assert found, f"the level has no {name!r} for the quests"
    return p


def _volume(name, pos, size, components):
    """An invisible trigger the player's body walks into."""
    return {"name": name, "layer": "Ignore Raycast", "position": pos, "scale": size,
            "components": [{"type": "BoxCollider", "isTrigger": True}] + components}


def _controller(scene, components, quest_objects):
    quests, _ = _find(scene["objects"], "QuestController")
    assert quests, "the level has no QuestController"
    for c in quests["components"]:
        if c["type"] == "QuestConstructor":
            c.update({f"quest{n}": paths for n, paths in quest_objects.items()})
    quests["components"] += components


# ---- SimpleGameLevel -----------------------------------------------------------------

GATE_W, GATE_H = 3.0, 2.0
GAP_X, GAP_W, GAP_H = -11.25, 1.0, 0.9  # the hole under the fence: crouched, he fits
LOW_X, LOW_W, LOW_H = -7.0, 2.0, 0.8  # the low stretch: a jump from the crate clears it


def _gate(z0):
    """The yard gate as tall as the fence: its bolt is reached only from the yard. The street
    side carries the day's padlock (quest 0: trying it shows the gate is shut) and the
    night's, which the gate key opens."""
    bolt = mech.sliding_bolt("FirstGateLock", [GATE_W / 2 + 0.1, 1.2, 0.1], [GATE_W / 2 - 0.2, 1.2, 0.1],
                             lock_type="GateLock")
    bolt["scale"] = [0.24, 0.1, 0.07]
    day = mech.padlock("GateLock", [GATE_W / 2, 1.2, -0.1], lock_type="GateLock")
    day["scale"] = [0.2, 0.26, 0.08]  # big enough to see and aim at from the street
    day.setdefault("children", []).append({"name": "GateLockQuestMark", "position": [0, 0, 0]})
    night = mech.padlock("GateNightLock", [GATE_W / 2, 0.9, -0.1], key_path="/Level/PlayerHouse/GateKey",
                         lock_type="GateLock")
    return mech.hinged_door("Gate", [-GATE_W / 2, 0, z0], GATE_W, GATE_H, -90, color=[0.5, 0.36, 0.22, 1],
                            fields={"isGate": True, "boltLocked": True}, devices=[bolt, day, night])


def _first_level(scene):
    fence, _ = _find(scene["objects"], "Fence")
    z0 = -14
    kids = [c for c in fence["children"] if c["name"] != "Gate"]
    # The gap under the fence west of the gate, loose boards beside it (quest 1's hint).
    # West of the gate the fence is also low for two metres (LOW_X): too high to jump from the
    # street, low enough from a crate set before it (the tutorial's way in).
    kids = mech.cut_openings(kids, {"Fence_S_L": [(GAP_X, 0, GAP_H, GAP_W), (LOW_X, LOW_H, 2.5, LOW_W)]})
    for k in kids:
        if k["name"].startswith("Fence_S_L_"):
            gp.dress(k, "planks")
        # A post in the low stretch is as low as it.
        if k["name"].startswith("FencePost_S") and abs(k["position"][0] - LOW_X) < LOW_W / 2:
            k["position"][1], k["scale"][1] = (LOW_H + 0.1) / 2, LOW_H + 0.1
    kids.append(_gate(z0))
    kids.append(gp.dress(cube("LooseBoards", [GAP_X + 0.9, 0.55, z0 - 0.25], [0.7, 1.1, 0.05], BOARD, solid=False,
                              rot=[0, 0, 12]), "planks", BOARD))
    fence["children"] = kids

    house, _ = _find(scene["objects"], "PlayerHouse")
    house["children"].append(cube("GateKey", [2.2, 0.95, -34.6], [0.12, 0.03, 0.05], mech.BRASS, tag="InvObj",
                                  solid=False, trigger=True))
    house["children"].append({"name": "NightStartPoint", "position": [0, 0.8, -33.5], "rotation": [0, 0, 0]})

    house_p = "/Level/NeighbourHouse"
    quests = [
        _volume("FenceVolume", [0, 1, -12.9], [48, 2, 1.6], [{"type": "FenceQuest"}]),
        # Half-way up the yard he is shown the neighbour coming out of his door, far enough
        # off that a quick escape through the gate can still be made.
        _volume("CinematicVolume", [0, 1, 0], [10, 2, 2.5],
                [{"type": "CinematicQuest", "cinematicPosition": [0, 0.8, 1], "rotationSpeed": 50,
                  "flightPath": [[4, 3.0, 6], [1.5, 2.2, 12]], "flightSeconds": 3}]),
        _volume("HouseVolume", [0, 1.5, 30], [15.4, 2.8, 11.4], [{"type": "GetInHouseQuest"}]),
        _volume("MonitorsVolume", [-5.5, 1.5, 32.3], [4.4, 2.8, 6.8], [{"type": "MonitorsQuest"}]),
        {"name": "CinematicPoint_1", "position": [0.8, 0, 21.8]},
        {"name": "CinematicCamera", "position": [7, 3.6, -2], "components": [
            {"type": "Camera", "fieldOfView": 55, "depth": 5, "clearFlags": "Skybox",
             "backgroundColor": [0.62, 0.72, 0.82, 1], "cullingMask": -65537}]},
        {"name": "ChapterScripts", "components": [
            {"type": "InitFirstNight", "_gateLeft": "/Level/Fence/Gate",
             "_dayGateLock": "/Level/Fence/Gate/GateLock", "_nightGateLock": "/Level/Fence/Gate/GateNightLock",
             "startPoint": "/Level/PlayerHouse/NightStartPoint", "closedDoors": [f"{house_p}/BackDoor"],
             "gateKey": "/Level/PlayerHouse/GateKey",
             "ElectronicLock": f"{house_p}/MonitorRoomDoor/MonitorLock", "ElectronicDoors": f"{house_p}/MonitorRoomDoor",
             "codeLock": f"{house_p}/CodeLockDoor/CodeLock", "codeLockDoor": f"{house_p}/CodeLockDoor",
             "nightGuards": ["/HouseDrone"]}]},
        # The night's enemy traps: point 0 takes an electro-trap on the way to the shed and its
        # battery, point 1 a sound trap on the yard's east side, off the path to his door.
        {"name": "EnemyTrapPoints", "children": [
            {"name": "EnemyTrapPoint0", "position": [-13, 0, 1.5], "rotation": [0, 30, 0]},
            {"name": "EnemyTrapPoint1", "position": [6, 0, 16], "rotation": [0, -60, 0]}]},
        # The secret: the sphere in the dragon's claws slides the upstairs bookcase aside.
        cube("DragonStatue", [-6.9, 3.75, 31], [0.5, 1.3, 0.5], [0.3, 0.45, 0.3, 1], extra=[
            {"type": "SecretQuest", "_objectToMove": "/SecretBookcase", "_offsetDistance": 1.2,
             "_moveTimeDuration": 2}]),
        cube("SecretBookcase", [-7.6, 4.15, 28.6], [0.3, 2.1, 1.3], mech.DARK_WOOD),
        # Quest 6's tool: the shocker lies on the hall table, uncharged (a battery waits by the
        # shed); its shot breaks the monitor room's electronic lock.
        {"name": "Shocker", "template": "InventoryItems/Shocker", "position": [2.45, 0.87, 25.8],
         "rotation": [0, 70, 0]},
        cube("SecretSphere", [5.5, 3.95, 34.8], [0.18, 0.18, 0.18], [0.6, 0.2, 0.8, 1], tag="InvObj", mesh="Sphere",
             extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False}]),
    ]
    for q in quests:
        scene["objects"].append(q)
    controller, _ = _find(scene["objects"], "QuestController")
    next(c for c in controller["components"] if c["type"] == "QuestController")["trapTrasforms"] = [
        "/EnemyTrapPoints/EnemyTrapPoint0", "/EnemyTrapPoints/EnemyTrapPoint1"]
    _controller(scene, [{"type": "GateQuest"}, {"type": "EscapeQuest"}, {"type": "MyHomeDoorController"}],
                {0: ["/Level/Fence/Gate/GateLock/GateLockQuestMark"], 1: ["/Level/Fence/LooseBoards"]})
    return scene


# ---- Level_2 ---------------------------------------------------------------------------

LAB = "/Level/Laboratory"
BASEMENT_POINTS = [("B1", [-4, 0.05, -3]), ("B2", [4, 0.05, 2]), ("B3", [-2, 0.05, 4])]
LAB_POINTS = [("L1", [-6, 0.05, 13]), ("L2", [3, 0.05, 14]), ("L3", [7, 0.05, 12])]


def _patrol_points():
    groups = [{"name": group, "children": [{"name": n, "tag": "NavPoint", "position": p} for n, p in points]}
              for group, points in (("8", BASEMENT_POINTS), ("9", BASEMENT_POINTS), ("10", LAB_POINTS))]
    return {"name": "PatrolPoints", "components": [{"type": "EnemyPoints"}], "children": groups}


def _game_over():
    """The end screen's canvas: the film's bars and titles, then the panel with its button."""
    def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0)):
        return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": [0.5, 0.5],
                "anchoredPosition": list(pos), "sizeDelta": list(size)}

    def text(name, key, pos, size, font, color=(1, 1, 1, 1)):
        return {"name": name, "components": [
            rect([0.5, 0.5], [0.5, 0.5], pos, size),
            {"type": "Text", "text": "", "fontSize": font, "color": list(color), "alignment": "MiddleCenter"}]
            + ([{"type": "LocalizationText", "key": key}] if key else [])}

    bar = {"type": "Image", "color": [0, 0, 0, 1], "raycastTarget": True}
    frame = {"name": "FilmFrame", "components": [rect([0, 0], [1, 1])], "children": [
        {"name": "BarTop", "components": [rect([0, 0.86], [1, 1]), bar]},
        {"name": "BarBottom", "components": [rect([0, 0], [1, 0.14]), bar]},
        dict(text("FilmTitle", None, (0, -440), (1800, 110), 64, (1, 0.93, 0.75, 1))),
    ]}
    panel = {"name": "GameOverPanel", "components": [
        rect([0, 0], [1, 1]), {"type": "Image", "color": [0.04, 0.04, 0.07, 1], "raycastTarget": True}],
        "children": [
            text("Title", "GAME_OVER_TITLE", (0, 200), (1600, 160), 110, (0.95, 0.8, 0.4, 1)),
            text("Body", "GAME_OVER_BODY", (0, 40), (1600, 100), 44),
            {"name": "ToMenu", "components": [
                rect([0.5, 0.5], [0.5, 0.5], (0, -180), (520, 130)),
                {"type": "Image", "color": [0.25, 0.45, 0.3, 1], "raycastTarget": True},
                {"type": "Button"}], "children": [text("Label", "TO_MENU", (0, 0), (500, 110), 52)]},
        ]}
    return {"name": "GameOver", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 30},
        {"type": "GameOverHelper", "GameOverPanel": "/GameOver/GameOverPanel", "portal": f"{LAB}/PortalTrigger",
         "ToMenu": "/GameOver/GameOverPanel/ToMenu", "filmCamera": "/ClosingCamera",
         "filmPath": [[8, 5, 8], [2, 4.6, 12], [-4, 4.8, 14], [-6, 5.2, 16.5]], "filmLookAt": [-9, 4.5, 19],
         "filmSeconds": 10, "filmFrame": "/GameOver/FilmFrame", "filmTitle": "/GameOver/FilmFrame/FilmTitle",
         "filmTitles": ["FILM_TITLE_1", "FILM_TITLE_2", "FILM_TITLE_3"]}],
        "children": [frame, panel]}


def _second_level(scene):
    portal, _ = _find(scene["objects"], "PortalTrigger")
    portal["components"].append({"type": "EndGame"})
    neighbour = greybox_enemies.body(
        "Neighbour", "Enemy", [0, 0.05, -5], greybox_enemies.NEIGHBOUR_LOOK,
        {"type": "EnemyController", "charTransform": "/Neighbour/Model", "enemyMask": -7, "WalkSpeed": 1,
         "RunSpeed": 4, "distToDetect": 15, "fieldOfView": 140, "exitPoint": "/NeighbourExit"},
        [{"type": "CatchUpNeighbor"}])
    goals = [
        # 8: the gate the neighbour keeps shut; 10: the laboratory's middle, past the turrets'
        # line by the doors; 12: the gallery (by the lift or the raised stairs); 13: the field
        # before the portal cut; 11 ends with the key's puzzle, 14 at the portal.
        _volume("PipeGateGoal", [3, 1.2, 4.6], [2.6, 2.4, 2], [{"type": "QuestGoal", "quest": 8}]),
        _volume("PastTurretsGoal", [0, 1.5, 14.5], [19, 3, 3], [{"type": "QuestGoal", "quest": 10}]),
        _volume("GalleryGoal", [-2.5, 4.2, 19], [15, 2.2, 5.8], [{"type": "QuestGoal", "quest": 12}]),
        {"name": "BarrierGoal", "components": [
            {"type": "QuestGoal", "quest": 13, "goal": "Hidden", "target": f"{LAB}/ElectricFieldBarrier"}]},
    ]
    scene["objects"] += mech.with_door_sensor([neighbour], "Neighbour")
    scene["objects"] += [
        {"name": "NeighbourExit", "position": [-0.7, 0.05, -5.2]},
        {"name": "NeighbourSpawn", "position": [-0.7, 0.05, -5.0]},
        {"name": "BasementScript", "components": [
            {"type": "InitBasementQuest", "enemySpawnPoint": "/NeighbourSpawn"}]},
        _patrol_points(),
        *goals,
        {"name": "ClosingCamera", "position": [8, 5, 8], "components": [
            {"type": "Camera", "fieldOfView": 58, "depth": 6, "clearFlags": "SolidColor",
             "backgroundColor": [0.02, 0.02, 0.04, 1], "cullingMask": -65537}]},
        _game_over(),
    ]
    _controller(scene, [{"type": "TakeValve"}], {9: ["/Level/Basement/Shelf/Water Valve"]})
    return scene


def place(scene):
    """Adds the quests' objects to the level `scene` (by its name); other scenes pass through."""
    if scene["name"] == "SimpleGameLevel":
        return _first_level(scene)
    if scene["name"] == "Level_2":
        return _second_level(scene)
    return scene
