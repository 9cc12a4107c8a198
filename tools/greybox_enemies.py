"""The level's enemies and what steers them: the neighbour and his patrol points, the
officer and his beat, the quest chain they read, the volumes that end a chase, the
officer's dangerous zone, and the links the neighbour jumps while he chases (a ground-floor
window of his house, the yard's west fence). Used by make_greybox_level.py; see
docs/levels.md for the map.
"""

NEIGHBOUR_START = [3, 0.1, 26]
OFFICER_START = [-18, 0.12, -17]

# Chapter 1 (day): his house and the yard in front of it. Chapter 2 (night): the house,
# upstairs included, and the back garden through the door the night unlocks; the front is left
# to the porch camera and his traps. N1 is where night puts him: in the hall, never behind a
# bolted door he could not leave.
PATROL = {
    "1": [("P1", [3, 0.1, 27]), ("P2", [-5, 0.1, 33]), ("P3", [6, 0, 18]), ("P4", [-10, 0, 15]),
          ("P5", [10, 0, 6])],
    "2": [("N1", [1.5, 0.1, 31]), ("N2", [5, 0.1, 34]), ("N3", [2, 0, 39]), ("N4", [-4, 3.1, 32]),
          ("N5", [-12, 0, 39])],
}

# The officer walks the pavement in front of the yard, back and forth.
BEAT = [("W1", [-18, 0.12, -17]), ("W2", [0, 0.12, -17]), ("W3", [18, 0.12, -17])]

# The figures dress by outfit: the neighbour in his vest, the officer in uniform.
NEIGHBOUR_LOOK = {"outfit": "Neighbour"}
OFFICER_LOOK = {"outfit": "Officer"}


def trigger(name, pos, size, tag, extra=None):
    """An invisible volume the enemies' bodies walk into."""
    return {"name": name, "tag": tag, "layer": "Ignore Raycast", "position": pos, "scale": size,
            "components": [{"type": "BoxCollider", "isTrigger": True}] + (extra or [])}


def body(name, tag, pos, look, controller, extra):
    """A walker on the navigation mesh: agent, kinematic body (so volumes see him), capsule, model."""
    return {"name": name, "tag": tag, "position": pos, "components": [
        {"type": "NavAgent", "speed": 0, "angularSpeed": 360, "acceleration": 12, "radius": 0.35, "height": 1.8},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
        {"type": "Animator"},
        controller,
    ] + extra, "children": [
        {"name": "Model", "components": [dict({"type": "CharacterFigure"}, **look)]},
    ]}


def patrol_points():
    groups = []
    for chapter, points in PATROL.items():
        groups.append({"name": chapter, "children": [
            {"name": name, "tag": "NavPoint", "position": pos} for name, pos in points]})
    return {"name": "PatrolPoints", "components": [{"type": "EnemyPoints"}], "children": groups}


def link(name, start, end, pane=None):
    """A navigation link the neighbour may jump while he chases (behind `pane` until it breaks)."""
    controller = {"type": "OffMeshController"}
    if pane:
        controller["brokenGlass"] = pane
    return {"name": name, "components": [
        {"type": "OffMeshLink", "startTransform": f"/EnemyLinks/{name}/Start",
         "endTransform": f"/EnemyLinks/{name}/End"},
        controller,
    ], "children": [{"name": "Start", "position": start}, {"name": "End", "position": end}]}


def objects(window_pane):
    """The scene's root objects for the enemies; `window_pane` is the path of the pane the
    window link waits behind."""
    neighbour = body("Neighbour", "Enemy", NEIGHBOUR_START, NEIGHBOUR_LOOK,
                     # The sight ray skips volumes ("Ignore Raycast") and glass ("TransparentFX").
                     {"type": "EnemyController", "charTransform": "/Neighbour/Model", "enemyMask": -7, "WalkSpeed": 1,
                      "RunSpeed": 4, "distToDetect": 20, "fieldOfView": 160},
                     [{"type": "CatchUpNeighbor"}])
    officer = body("Officer", "Cop", OFFICER_START, OFFICER_LOOK,
                   {"type": "CopController", "copAgentSpeed": 1, "copAgentRunSpeed": 2.5},
                   [{"type": "CatchUp"}])
    beat = {"name": "CopBeat", "components": [{"type": "CopNavPoints"}], "children": [
        {"name": name, "position": pos} for name, pos in BEAT]}
    volumes = {"name": "EnemyVolumes", "children": [
        # He gives up at the gate and at the player's own house.
        trigger("StopChasing_Gate", [0, 1.5, -16], [8, 3, 3], "StopChasing"),
        trigger("StopChasing_Home", [0, 1.5, -33], [14, 3, 4], "StopChasing"),
        # Climbing the fence or slipping through the gate in the officer's view.
        trigger("DangerousZone_Fence", [0, 1.5, -15.2], [50, 3, 2.2], "DangerousZone"),
    ]}
    links = {"name": "EnemyLinks", "children": [
        link("WindowLink_W", [-9.2, 0, 30], [-6.8, 0.1, 30], window_pane),
        link("FenceLink_W", [-23.6, 0, 5], [-26.4, 0, 5]),
    ]}
    quests = {"name": "QuestController", "components": [{"type": "QuestController"}, {"type": "QuestConstructor"}]}
    return [quests, patrol_points(), neighbour, officer, beat, volumes, links]
