"""The machines that guard the levels: drones over the yard and the laboratory, the alien
probe, the security cameras on the neighbour's house, the laboratory's turret and its wall
button, and the seller in front of the player's house. Used by make_greybox_level.py and
greybox_level2.py (one call each); see docs/levels.md for the map.
"""

import greybox_parts as gp

DRONE_HEIGHT = 2.5  # the agent walks the mesh; the drone hovers this far above it


def _trigger(shape):
    return dict(shape, isTrigger=True)


def drone(name, at, points, speed=2.5, sight=12, floor=0.0, height=DRONE_HEIGHT, active=True):
    """A drone hovering `height` above the floor at `floor` between its own points (names
    under "<name>Route")."""
    route = {"name": name + "Route", "children": [
        {"name": f"{name}Point{i}", "position": [x, floor + height, z]} for i, (x, z) in enumerate(points)]}
    parts = gp.drone(name)
    for p in parts:
        if p["name"] == name + "Eye":  # a dark lens: the lamp below tells its mood
            p["components"][0].update({"color": [0.05, 0.05, 0.08, 1], "emission": [0.05, 0.1, 0.2, 1]})
    body = {"name": "Body", "children": parts}
    # The lamp under its belly: a bulb and its light, green on patrol, red at the alarm.
    lamp = {"name": "Lamp", "position": [0, -0.17, 0.05], "scale": [0.2, 0.2, 0.2], "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "color": [0.3, 0.9, 0.4, 1], "emission": [0.3, 0.9, 0.4, 1],
         "castShadows": False},
        {"type": "Light", "lightType": "Point", "color": [0.3, 0.9, 0.4, 1], "intensity": 1.4, "range": 5}]}
    return [route, {"name": name, "tag": "Drone", "active": active, "position": [at[0], floor + height, at[1]],
                    "components": [
        {"type": "NavAgent", "speed": speed, "angularSpeed": 160, "acceleration": 6, "radius": 0.35, "height": 1.8,
         "baseOffset": height, "autoBraking": False},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.45},
        {"type": "AudioSource"},
        {"type": "ProbeAI", "speed": speed, "agroDistance": sight, "clipRed": "Sounds/CameraRed",
         "podeLight": f"/{name}/Lamp", "body": f"/{name}/Body",
         "movePoints": [f"/{name}Route/{name}Point{i}" for i in range(len(points))]},
    ], "children": [body, lamp]}]


def alien_probe(at):
    """The alien probe: wanders between the neighbour's patrol points."""
    lamp = {"name": "Lamp", "position": [0, -0.25, 0], "components": [
        {"type": "Light", "lightType": "Point", "color": [0.5, 0.4, 1.0, 1], "intensity": 1.4, "range": 5}]}
    shell = [gp.piece("AlienProbeShell", [0, 0, 0], [0.7, 0.35, 0.7], "dark_metal", mesh="Sphere"),
             gp.piece("AlienProbeRing", [0, 0, 0], [1.0, 0.05, 1.0], color=[0.45, 0.35, 0.9, 1], mesh="Cylinder",
                      emission=[0.3, 0.2, 0.8, 1], cast=False)]
    return {"name": "AlienProbe", "position": [at[0], 3, at[1]], "components": [
        {"type": "NavAgent", "speed": 3, "angularSpeed": 160, "acceleration": 6, "radius": 0.35, "height": 1.8,
         "baseOffset": 3},
        {"type": "AlienProbe", "distToDetect": 12, "podeLight": "/AlienProbe/Lamp"},
    ], "children": [{"name": "Body", "children": shell}, lamp]}


def security_camera(name, volume_center, volume_size, mount, yaw):
    """A wall camera at `mount` (world) watching the box volume around `volume_center`."""
    model = gp.security_camera(name)
    for p in model:
        if p["name"] == name + "Lamp":
            # A lamp a player can read from the path: bigger, lit green, with a glow of its own.
            p.update({"name": "SignalLamp", "scale": [0.06, 0.06, 0.06]})
            p["components"][0].update({"color": [0.1, 0.8, 0.2, 1], "emission": [0.1, 0.8, 0.2, 1]})
            p["components"].append({"type": "Light", "lightType": "Point", "color": [0.1, 0.8, 0.2, 1],
                                    "intensity": 1.2, "range": 3})
    rel = [mount[i] - volume_center[i] for i in range(3)]
    return {"name": name, "layer": "Ignore Raycast", "position": list(volume_center), "components": [
        {"type": "BoxCollider", "size": list(volume_size), "isTrigger": True},
        {"type": "AudioSource"},
        {"type": "SecurityCameraController", "clipYellow": "Sounds/CameraYellow", "clipRed": "Sounds/CameraRed"},
    ], "children": [{"name": "Mount", "position": rel, "rotation": [0, yaw, 0], "scale": [2, 2, 2],
                      "children": model}]}


def turret(name, at, yaw, reach=8, work=True):
    """A turret watching a round volume of `reach`; its head carries the "Turrel" tag for shocks."""
    model = gp.turret(name)
    for p in model:
        if p["name"] in (name + "Head", name + "Base"):
            p["tag"] = "Turrel"
            if not any(c["type"] == "BoxCollider" for c in p["components"]):
                p["components"].append({"type": "BoxCollider"})
    return {"name": name, "tag": "Turrel", "layer": "Ignore Raycast", "position": list(at), "rotation": [0, yaw, 0],
            "components": [
                {"type": "SphereCollider", "radius": reach, "isTrigger": True},
                # The bolt weighs 1 like the blaster's: 40 a shot makes it fly at 40 units per
                # second, fast but a bolt the player sees coming.
                {"type": "Turrel", "work": work, "firePoint": f"/{name}/{name}Muzzle",
                 "CryoBulletTemplate": "Bullets/CryoBullet", "bulletImpulse": 40},
            ], "children": model + [{"name": name + "Muzzle", "position": [0, 0.9, 0.8]}]}


def turret_button(name, at, yaw, turret_path):
    """The wall button that switches the turret: a plate and a red push."""
    return {"name": name, "position": list(at), "rotation": [0, yaw, 0], "components": [
        {"type": "BoxCollider", "size": [0.3, 0.4, 0.12]},
        {"type": "Animator"},
        {"type": "TurrelBtn", "turrel": turret_path},
    ], "children": [
        gp.piece(name + "Plate", [0, 0, 0], [0.3, 0.4, 0.06], "metal"),
        gp.piece(name + "Push", [0, 0.03, 0.05], [0.14, 0.14, 0.06], color=[0.8, 0.1, 0.1, 1], mesh="Cylinder",
                 rot=[90, 0, 0], emission=[0.5, 0.05, 0.05, 1], cast=False),
    ]}


def seller(at, yaw):
    """The seller: a figure in his shop coat, tagged "Seller" where the look ray meets him."""
    # His stall stands behind him, so the player walks right up to him.
    stall = [gp.piece("SellerStall", [0, 0.5, -0.8], [1.8, 1.0, 0.5], "painted_wood", [0.55, 0.3, 0.2, 1], solid=True),
             gp.piece("SellerShelf", [0, 1.6, -1.0], [1.8, 0.06, 0.3], "painted_wood", [0.55, 0.3, 0.2, 1]),
             gp.piece("SellerAwning", [0, 2.4, -0.5], [2.1, 0.06, 1.3], color=[0.85, 0.25, 0.2, 1])]
    return {"name": "SellerCorner", "position": list(at), "rotation": [0, yaw, 0], "children": stall + [
        {"name": "Seller", "tag": "Seller", "components": [
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8},
            {"type": "Animator"},
            {"type": "SellerHelper"},
        ], "children": [{"name": "Model", "components": [{"type": "CharacterFigure", "outfit": "Seller"}]}]},
    ]}


# The neighbour's upstairs floor; the house drone keeps under its ceiling.
UPSTAIRS_FLOOR = 3.1


def first_level():
    """SimpleGameLevel: the seller by the player's house, cameras on the neighbour's house
    (they watch from chapter 2 on), a drone over the east of the yard, the alien probe, and
    the house drone upstairs, which the night wakes (InitFirstNight's nightGuards)."""
    return [
        seller([7, 0, -31.5], -90),
        # The front camera watches the path up to the porch, not its sides: a player who keeps
        # beside the flowerbed's bushes and along the porch reaches the door unseen.
        security_camera("SecurityCamera_Front", [0, 1.2, 19.5], [6, 2.4, 5], [3, 2.7, 23.8], 180),
        security_camera("SecurityCamera_Back", [0, 1.2, 39], [10, 2.4, 5], [-2, 2.7, 36.2], 0),
        *drone("Drone1", [16, 2], [[16, 2], [16, 18], [21, 32], [20, -8]]),
        alien_probe([-12, 12]),
        *drone("HouseDrone", [-4, 32], [[-4, 32], [3, 32], [3, 27], [-4, 27]], speed=1.5, sight=8,
               floor=UPSTAIRS_FLOOR, height=1.7, active=False),
    ]


def second_level():
    """Level_2: the seller against the basement's west wall (between its boilers and the crate
    with the code's note), the laboratory's turret by the table, switched from the water room
    behind the pipe gate (the valve of quest 9 opens it; the water room's walls keep the turret's
    line off the button), and a drone over the laboratory's west half."""
    return [
        seller([-4.85, 0, -1.0], 90),
        turret("LabTurret", [3.5, 0, 12.5], 225),
        turret_button("LabTurretButton", [1.66, 1.3, 7.0], 90, "/LabTurret"),
        # Its beat keeps to the laboratory's west half, out of sight of the panel on the east
        # wall: a player at the key's puzzle cannot move, so no guard may find him there.
        *drone("LabDrone", [-2, 9], [[-2, 9], [-1.5, 14.5], [-5, 13]], speed=2, sight=10),
    ]
