"""The main tutorial of SimpleGameLevel: its component and what it shows. The marker zones 0..5
(gate, crate, fence, bottle, window, home door) and the guide zones from 6 on lie on the
ground as glowing discs, hidden until a step shows one; the 3D arrow floats before the
player's eyes; the text line and the hint pictures are a canvas of their own over the HUD.
make_greybox_level.py calls place() on the first level after the quests; see docs/levels.md
(Tutorial).
"""
import greybox_quests

ZONE = [1.0, 0.82, 0.2, 1]
ZONE_GLOW = [0.55, 0.42, 0.05, 1]
ARROW = [1.0, 0.22, 0.12, 1]
ARROW_GLOW = [0.6, 0.1, 0.05, 1]
PANEL = [0.03, 0.04, 0.08, 0.72]
WHITE = [1, 1, 1, 1]

# (name, where on the ground). 0..5 are the steps, 6.. the guide zones that lead the arrow.
ZONES = [
    ("GateZone", [0.8, -15.4]),        # on the street before the gate's padlock
    ("BoxZone", [5.0, -16.4]),         # at the foot of the crate by the fence
    ("FenceZone", [-7.0, -15.0]),      # before the fence's low stretch, west of the gate
    ("BottleZone", [-13.6, 6.3]),      # beside the bottle by the shed
    ("WindowZone", [-10.2, 30.0]),     # before the monitor room's west window
    ("MyDoorZone", [0.0, -34.9]),      # before the player's own door
    ("GuideGate", [0.0, -12.2]),       # inside the yard at the gate
    ("GuideWest", [-11.0, 18.0]),      # the yard's west side, by the house
    ("GuideStreet", [0.0, -29.0]),     # the street before the player's house
]


def _zone(name, x, z):
    return {"name": name, "layer": "Ignore Raycast", "active": False, "position": [x, 1.0, z], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.0, 2.4]},
        {"type": "TutorialZone"}], "children": [
        {"name": "Disc", "layer": "Ignore Raycast", "position": [0, -0.97, 0], "scale": [2.0, 0.02, 2.0],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "color": ZONE, "emission": ZONE_GLOW,
                         "castShadows": False}]}]}


def _arrow():
    """Before the eyes, below the middle of the view and left of the hand: seen from above, so
    its head reads as an arrow."""
    def part(name, pos, size, rot=None):
        o = {"name": name, "layer": "Ignore Raycast", "position": pos, "scale": size, "components": [
            {"type": "MeshRenderer", "mesh": "Cube", "color": ARROW, "emission": ARROW_GLOW, "castShadows": False}]}
        if rot:
            o["rotation"] = rot
        return o
    return {"name": "TutorialArrow", "active": False, "position": [-0.12, -0.32, 1.5],
            "components": [{"type": "TutorialArrow"}], "children": [
                part("Shaft", [0, 0, -0.07], [0.045, 0.045, 0.32]),
                # The barbs meet at the tip (z 0.12) and run back and out from it.
                part("HeadLeft", [-0.055, 0, 0.056], [0.045, 0.045, 0.18], [0, 40, 0]),
                part("HeadRight", [0.055, 0, 0.056], [0.045, 0.045, 0.18], [0, -40, 0])]}


def _rect(anchor, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": [0.5, 0.5],
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def _text(key, font, keys_key=None):
    # A hint with a keyboard wording names the bound keys while no controller is in use.
    label = {"type": "KeyHintText", "key": key, "keysKey": keys_key} if keys_key else {
        "type": "LocalizationText", "key": key}
    return {"name": "Text", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 0], "sizeDelta": [-40, 0]},
        {"type": "Text", "text": "", "fontSize": font, "color": WHITE, "alignment": "MiddleCenter", "wrap": True,
         "raycastTarget": False},
        label]}


def _hint(name, key, anchor, pos, size, button=False, keys=True):
    comps = [_rect(anchor, pos, size), {"type": "Image", "color": PANEL, "raycastTarget": button}]
    if button:
        comps.append({"type": "Button"})
    keys_key = key + "_KEYS" if keys else None
    return {"name": name, "active": False, "components": comps, "children": [_text(key, 40, keys_key)]}


def _canvas():
    line = {"name": "MainTextHint", "active": False, "components": [
        _rect((0.5, 1), (0, -330), (1120, 110)), {"type": "Image", "color": PANEL, "raycastTarget": False},
        {"type": "TutorialText", "text": "/TutorialHints/MainTextHint/Text"}], "children": [_text("", 54)]}
    return {"name": "TutorialHints", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 11},
        {"type": "TutorialCanvas"}],
        "children": [
            line,
            _hint("JoyHint", "TUTOR_HINT_MOVE", (0, 0), (330, 500), (560, 120)),
            # Right of the middle, over the look area, clear of the minimap and the buttons.
            _hint("CamMoveHint", "TUTOR_HINT_LOOK", (0.5, 0.5), (250, 120), (760, 170)),
            # Under the task button, clear of the pause button and the apples beside it.
            _hint("TaskHint", "TUTOR_HINT_TASKS", (0, 1), (300, -260), (520, 110), button=True),
            _hint("HearingHint", "TUTOR_HINT_HEARING", (0.5, 1), (0, -455), (1200, 110), keys=False),
            _hint("PushPullHint", "TUTOR_HINT_TAKE", (1, 0), (-400, 610), (560, 110)),
            _hint("InvSlotHint", "TUTOR_HINT_SLOT", (0.5, 0), (0, 260), (1100, 120)),
            # Left of the throw button, clear of the others: a tap only drops the thing a step away.
            _hint("ThrowHint", "TUTOR_HINT_THROW", (1, 0), (-1060, 200), (640, 110)),
            {"name": "FirstTaskHint", "active": False, "components": [_rect((0, 1), (110, -110), (0, 0))]},
        ]}


def place(scene):
    """Adds the tutorial to SimpleGameLevel."""
    find = lambda name: greybox_quests._path(scene, name)
    camera, _ = greybox_quests._find(scene["objects"], "FirstPersonCharacter")
    camera["children"].append(_arrow())
    zones = {"name": "TutorialZones", "children": [_zone(n, x, z) for n, (x, z) in ZONES]}
    scene["objects"].append(zones)
    scene["objects"].append(_canvas())
    fence_quest = find("FenceVolume")
    scene["objects"].append({"name": "MainTutorial", "components": [{
        "type": "MainTutorial",
        "tutorailArrow": find("TutorialArrow"),
        "mainTextHint": "/TutorialHints/MainTextHint",
        "tutorialPoints": [f"/TutorialZones/{n}" for n, _ in ZONES],
        "bottle": find("Bottle (1)"),
        "glassesOutline": [find("Window_F1_W"), find("BrokenGlass (8)")],
        "glaseesObjects": [find("Window_F1_W"), find("BrokenGlass (8)")],
        "gateKey": _yard_gate_key(scene),
        "gateLock": find("FirstGateLock"),
        "monitorRoomWindow": find("Window_F1_W"),
        "myHomeDoor": find("MyDoor"),
        "fenceQuest": fence_quest}]})
    return scene


def _yard_gate_key(scene):
    """The gate key lying in the yard (the player's house keeps another for the night)."""
    def walk(objects, path):
        for o in objects:
            p = f"{path}/{o['name']}"
            if o["name"] == "GateKey" and "PlayerHouse" not in p:
                return p
            hit = walk(o.get("children", []), p)
            if hit:
                return hit
        return None
    found = walk(scene["objects"], "")
    assert found, "the level has no gate key in the yard"
    return found


# ---- Level_2: the lighter tutorial and the thrown-at target -----------------------------

LOCKER_Z = -1.8  # the basement's east wall, between the shelves and the valve's shelf


def _locker():
    """A steel locker against the basement's east wall, shut by an electronic lock; the round
    target on the wall above it opens the lock when a thrown thing hits it. A battery inside."""
    import greybox_mechanisms as mech
    steel, dark = [0.45, 0.48, 0.5, 1], [0.25, 0.27, 0.3, 1]
    x_front, depth, width, height = 5.3, 0.6, 0.8, 1.2
    cx = x_front + depth / 2
    body = [
        mech.cube("LockerSideS", [cx, height / 2, LOCKER_Z - width / 2], [depth, height, 0.04], steel),
        mech.cube("LockerSideN", [cx, height / 2, LOCKER_Z + width / 2], [depth, height, 0.04], steel),
        mech.cube("LockerTop", [cx, height, LOCKER_Z], [depth, 0.04, width], steel),
        mech.cube("LockerBottom", [cx, 0.02, LOCKER_Z], [depth, 0.04, width], steel),
    ]
    door = mech.hinged_door("LockerDoor", [x_front, 0.04, LOCKER_Z + width / 2], width - 0.04, height - 0.08, 90,
                            yaw=90, color=dark, fields={"boltLocked": True},
                            devices=[mech.electronic_lock("LockerLock", [width - 0.2, 0.7, -0.06])])
    target = mech.cube("LockerTarget", [5.96, 1.9, LOCKER_Z], [0.06, 0.5, 0.5], [0.85, 0.15, 0.12, 1],
                       mesh="Cylinder", rot=[0, 0, 90], emission=[0.3, 0.04, 0.03, 1],
                       extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                              {"type": "JoystickQuestHelper",
                               "ElectronicLockHelper": "/Level/Basement/LockerDoor/LockerLock"}])
    battery = {"name": "LockerBattery", "template": "InventoryItems/Battery", "position": [cx, 0.1, LOCKER_Z]}
    return body + [door, target, battery]


def place_level2(scene):
    """Adds the lighter tutorial (its hint pictures) and the locker with its target to Level_2."""
    basement, _ = greybox_quests._find(scene["objects"], "Basement")
    assert basement, "Level_2 has no basement"
    basement["children"] += _locker()
    canvas = _canvas()
    canvas["children"] = [c for c in canvas["children"] if c["name"] != "MainTextHint"]
    scene["objects"].append(canvas)
    scene["objects"].append({"name": "Tutorial", "components": [{"type": "Tutorial"}]})
    return scene
