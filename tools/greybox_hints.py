"""The rewarded hints' controller of each level, `AdHints` (a root), with the objects each
quest's hint points at. `first_level()` and `second_level()` are called by the generators;
the paths are those the levels build (see docs/levels.md). The hints turn the tutorial's
arrow before the player's eyes; the basement, which has no tutorial, gets one of its own
(`with_arrow`)."""
import greybox_quests
import greybox_tutorial

LAB = "/Level/Laboratory/"
BASEMENT = "/Level/Basement/"
HOUSE = "/Level/NeighbourHouse/"
ARROW = "/FPSController/FirstPersonCharacter/TutorialArrow"


def with_arrow(scene):
    """The tutorial's arrow before the eyes, for a level without the tutorial."""
    camera, _ = greybox_quests._find(scene["objects"], "FirstPersonCharacter")
    camera["children"].append(greybox_tutorial._arrow())
    return scene


def first_level():
    """The controller, the free first hint's offer and the volume that offers it: the east
    side of the front yard, off the ways to the house, where a player at night may wander
    lost among the crates and under the drone."""
    return [controller_first(), {"name": "FreeHintOffer", "template": "HUD/FreeHintOffer"},
            {"name": "FirstRewardCheck", "layer": "Ignore Raycast", "position": [16, 1, 4], "scale": [16, 2, 30],
             "components": [{"type": "BoxCollider", "isTrigger": True}, {"type": "FirstRewardCheck"}]}]


def controller_first():
    return {"name": "AdHints", "components": [{
        "type": "AdHintsController",
        "tutorialArrow": ARROW,
        # Quest 1: the crate outside the fence, to climb it from.
        "Box": "/Level/Yard/newBox",
        # Quest 0: the day's padlock on the gate; trying it is the quest.
        "GateLock": "/Level/Fence/Gate/GateLock",
        # Quest 2: up the yard's path, where the neighbour shows himself.
        "Grate": "/CinematicVolume",
        "BoltLock": "/Level/Fence/Gate/FirstGateLock",
        "HomeDoors": "/Level/PlayerHouse/MyDoor",
        # Quest 5: the ways into his house at night (the back door is unlocked then).
        "Glasses5Quest": [HOUSE + "Door1", HOUSE + "BackDoor"],
        # Quest 6: no padlocks here; the shocker breaks the monitor room's lock.
        "ElectricDoor": HOUSE + "MonitorRoomDoor",
        "Shocker": "/Shocker",
        "ElectricLock": HOUSE + "MonitorRoomDoor/MonitorLock",
        # Quest 7: the code's note, the keypad, then the cellar door down.
        "Phone": HOUSE + "CodeNote",
        "CodeLock": HOUSE + "CodeLockDoor/CodeLock",
        "codeLockDoor": HOUSE + "CodeLockDoor",
        "cellarDoor": HOUSE + "CellarDoor",
    }]}


def second_level():
    return {"name": "AdHints", "components": [{
        "type": "AdHintsController",
        "tutorialArrow": ARROW,
        "valveHolderWater": BASEMENT + "PipeGate",
        "Valve": BASEMENT + "Shelf/Water Valve",
        "turret": "/LabTurret",
        "turretButton": "/LabTurretButton",
        "doorGL1": BASEMENT + "BasementCodeDoor",
        "password": BASEMENT + "BasementCodeNote",
        "doorGL2": LAB + "LabStoreDoor",
        "doorGL2default": LAB + "CardReaderGreen",
        "greenCard": LAB + "LabTable/Card Green",
        "disabledAlienKey": LAB + "AlienKey",
        "labTables": [LAB + "LabPanel"],
        "portalControll_1": LAB + "StairsSwitch",
        "doorLS1": LAB + "LeverRow",
        "leverArms": [LAB + "LeverRow/Lever1", LAB + "LeverRow/Lever2", LAB + "LeverRow/Lever3"],
        "fieldPanel": LAB + "FieldPanel",
        "nippers": LAB + "LabTable/Nippers",
        "portalControll_2": LAB + "PortalSwitch",
        "portal": LAB + "PortalTrigger",
    }]}
