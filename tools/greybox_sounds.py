"""The levels' sound sources: every thing that makes a sound gets a source of its own at its
place, so it is heard from where it happens (the interface and the player's own body keep the
audio controller's shared sources). One pass over a finished scene, run by
make_greybox_level.py for both levels:

- the mechanisms (doors, drawers, bolts and locks, the valve gate, the elevator's buttons,
  levers, the portal's switches, card readers, the field's panel, the turret's button) get a
  plain source on their own object;
- a window pane gets one with its breaking sound, an electronic lock one with its sparks;
- a security camera's source moves from its volume to the camera itself ("Mount");
- the neighbour and the officer get their footsteps (`EnemyFootsteps`, a source at their
  feet), and the neighbour his voice ("Voice", at his head) with his shout, his laugh and the
  skid of his braking.
"""

SOUNDING = {"Doors", "DrawerController", "BoltController", "DoorVertical", "Elevetor", "Leverage",
            "RandomLeverage", "PortalBtn", "AlienLock", "ElectricField", "TurrelBtn"}

# The ones that play their source's own clip rather than a named effect.
OWN_CLIP = {"BrokenGlass": "Sounds/GlassBreak", "ElectronicLockHelper": "Sounds/Sparks"}
VOICE_HEIGHT = 1.6

# Gait: faster than `runSpeed` is a run (between each one's walking and chasing speeds).
NEIGHBOUR_STEPS = {"type": "EnemyFootsteps", "runSpeed": 2.5}
OFFICER_STEPS = {"type": "EnemyFootsteps", "runSpeed": 1.75}
NEIGHBOUR_VOICE = {"chaseClip": "Sounds/Neighbor/Shout", "caughtClip": "Sounds/Neighbor/Laugh",
                   "brakeClip": "Sounds/Neighbor/Skid"}


def _types(obj):
    return {c["type"] for c in obj.get("components", [])}


def _source(obj, **fields):
    if "AudioSource" not in _types(obj):
        obj.setdefault("components", []).append(dict({"type": "AudioSource"}, **fields))


def _component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def _camera(obj):
    """Moves the camera's source from its volume's centre to the camera on the wall."""
    mount = next((c for c in obj.get("children", []) if c["name"] == "Mount"), None)
    if mount is None:
        return
    obj["components"] = [c for c in obj["components"] if c["type"] != "AudioSource"]
    _source(mount)


def _enemy(obj, path, types):
    _source(obj)
    if "EnemyFootsteps" not in types:
        obj["components"].append(dict(NEIGHBOUR_STEPS if "EnemyController" in types else OFFICER_STEPS))
    if "EnemyController" in types:
        children = obj.setdefault("children", [])
        if not any(c["name"] == "Voice" for c in children):
            children.append({"name": "Voice", "position": [0, VOICE_HEIGHT, 0],
                             "components": [{"type": "AudioSource"}]})
        _component(obj, "EnemyController").update(dict(NEIGHBOUR_VOICE, voice=path + "/Voice"))


def _visit(obj, path):
    types = _types(obj)
    if types & SOUNDING:
        _source(obj)
    for kind, clip in OWN_CLIP.items():
        if kind in types:
            _source(obj, clip=clip)
    if "SecurityCameraController" in types:
        _camera(obj)
    if types & {"EnemyController", "CopController"}:
        _enemy(obj, path, types)
    for child in obj.get("children", []):
        _visit(child, path + "/" + child["name"])


def add_sources(scene):
    """Gives the sounding things of `scene` (a whole scene file) their sources, in place; once."""
    for obj in scene["objects"]:
        _visit(obj, "/" + obj["name"])
    return scene
