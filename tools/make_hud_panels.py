#!/usr/bin/env python3
"""Writes the HUD's keypad and note panels, the rewarded tips, the task panel's hint button,
the free first hint's offer and the inventory strip: assets/resources/HUD/CodeLockPanel.json,
HUD/NotePanel.json, HUD/RewardedTips.json, HUD/TaskHintButton.json, HUD/FreeHintOffer.json and
HUD/InventorySlots.json. LevelHUD includes the first four as one child entry each and the strip
through a panel slot (a program without the inventory leaves it out); the first level has the
offer as a root of its own. The controls keep the names UIElementsController, the keypad, the
hints and the inventory look for ("Display", "CloseCodeLockPanel", "NoteText",
"CloseNotePanel", "RewardedHintButton", "CloseRewardedHint", "TaskHintButton",
"BlackBackground", "FreeHintButton", "CloseFreeHint", "Slot1".."Slot10"). Run from the
repository root: python3 tools/make_hud_panels.py
"""
import json
import os


def rect(anchor_min, anchor_max, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def label(name, text, size, color, font=56):
    return {"name": name, "components": [rect((0, 0), (1, 1), (0, 0), (0, 0)),
                                         {"type": "Text", "text": text, "fontSize": font, "color": color}]}


def close_button(name):
    """A red square with a white cross in the panel's top right corner."""
    return {"name": name, "components": [
        rect((1, 1), (1, 1), (-20, -20), (100, 100), pivot=(1, 1)),
        {"type": "Image", "color": [0.78, 0.22, 0.2, 1], "raycastTarget": True},
        {"type": "Button"}],
        "children": [label("X", "X", (0, 0), [1, 1, 1, 1], font=60)]}


KEY = [0.86, 0.87, 0.84, 1]
KEY_TEXT = [0.08, 0.08, 0.1, 1]


def keypad():
    keys = []
    rows = [["1", "2", "3"], ["4", "5", "6"], ["7", "8", "9"], ["C", "0", "OK"]]
    w, h, gap = 150, 118, 22
    top = -300
    for r, row in enumerate(rows):
        for c, face in enumerate(row):
            x = (c - 1) * (w + gap)
            y = top - r * (h + gap)
            fields = {"type": "CodeLockButton"}
            color = KEY
            if face == "C":
                fields["clear"] = True
                color = [0.95, 0.72, 0.3, 1]
            elif face == "OK":
                fields["enter"] = True
                color = [0.35, 0.78, 0.4, 1]
            else:
                fields["value"] = int(face)
            keys.append({"name": "Key" + face, "components": [
                rect((0.5, 1), (0.5, 1), (x, y), (w, h)),
                {"type": "Image", "color": color, "raycastTarget": True},
                {"type": "Button"}, fields],
                "children": [label("Face", face, (0, 0), KEY_TEXT, font=64)]})
    display = {"name": "Display", "components": [
        rect((0.5, 1), (0.5, 1), (-50, -150), (400, 130)),
        {"type": "Image", "color": [0.02, 0.14, 0.06, 1], "raycastTarget": False}],
        "children": [label("DisplayText", "", (0, 0), [0.45, 1, 0.55, 1], font=88)]}
    return {"name": "CodeLockPanel", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (620, 840)),
        {"type": "Image", "color": [0.12, 0.13, 0.15, 0.97], "raycastTarget": True},
        {"type": "CodeLockPanel"}],
        "children": [display] + keys + [close_button("CloseCodeLockPanel")]}


def note_panel():
    text = {"name": "NoteText", "components": [
        rect((0, 0), (1, 1), (0, -20), (-140, -200)),
        {"type": "Text", "text": "", "fontSize": 64, "color": [0.12, 0.1, 0.08, 1]}]}
    return {"name": "NotePanel", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (980, 760)),
        {"type": "Image", "color": [0.95, 0.92, 0.82, 1], "raycastTarget": True}],
        "children": [text, close_button("CloseNotePanel")]}


def key_label(name, key, pos, size, color, font, anchor=(0.5, 0.5)):
    """A text from the language table: its LocalizationText fills it in and follows the
    language."""
    return {"name": name, "components": [rect(anchor, anchor, pos, size),
                                         {"type": "Text", "text": "", "fontSize": font, "color": color},
                                         {"type": "LocalizationText", "key": key}]}


HINT_GREEN = [0.2, 0.55, 0.3, 1]


def hint_button(name, key, pos, size, anchor, font):
    """A green button with a bulb-yellow label: it asks for a rewarded hint."""
    return {"name": name, "components": [
        rect(anchor, anchor, pos, size),
        {"type": "Image", "color": HINT_GREEN, "raycastTarget": True},
        {"type": "Button"}],
        "children": [key_label("Label", key, (0, 0), (size[0] - 24, size[1]), [1, 0.95, 0.6, 1], font)]}


def rewarded_tips():
    """The quest timer's offer to a stalled player: a hint for a rewarded advert."""
    return {"name": "RewardedTips", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 500)),
        {"type": "Image", "color": [0.1, 0.1, 0.15, 0.95], "raycastTarget": True}],
        "children": [key_label("TipsTitle", "HINT_TIPS_TITLE", (0, 150), (760, 90), [1, 1, 1, 1], 56),
                     key_label("TipsText", "HINT_TIPS_TEXT", (0, 20), (780, 150), [0.85, 0.88, 0.92, 1], 36),
                     hint_button("RewardedHintButton", "HINT_WATCH", (0, -160), (460, 110), (0.5, 0.5), 44),
                     close_button("CloseRewardedHint")]}


def free_hint_offer():
    """The free first hint's offer, on its own canvas above the HUD: a dark background over
    the paused game ("BlackBackground", which the hints controller finds by name) and on it
    the offer with its button and a close button."""
    offer = {"name": "FreeHintPanel", "components": [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 500)),
        {"type": "Image", "color": [0.1, 0.12, 0.1, 0.97], "raycastTarget": True}],
        "children": [key_label("FreeTitle", "HINT_FREE_TITLE", (0, 150), (760, 90), [1, 1, 1, 1], 56),
                     key_label("FreeText", "HINT_FREE_TEXT", (0, 20), (780, 150), [0.85, 0.92, 0.85, 1], 36),
                     hint_button("FreeHintButton", "HINT_WATCH", (0, -160), (460, 110), (0.5, 0.5), 44),
                     close_button("CloseFreeHint")]}
    background = {"name": "BlackBackground", "components": [
        rect((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "Image", "color": [0, 0, 0, 0.6], "raycastTarget": True}],
        "children": [offer]}
    return {"name": "FreeHintOffer", "components": [
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": 12}],
        "children": [background]}


def task_hint_button():
    """The task panel's hint button, hanging under the panel's bottom edge, clear of the hint
    line."""
    return hint_button("TaskHintButton", "HINT_BUTTON", (0, -70), (380, 100), (0.5, 0), 40)


# The inventory strip: along the bottom between the joystick (whose ring ends at x 410) and
# the throw button's ring (from 745 left of the right edge: x 919 on a 4:3 screen). Five
# slots show at once; the other five scroll in. Reference units of the 1920 x 1080 canvas.
SLOT = 92
SLOT_GAP = 6
SLOT_COUNT = 10
SLOTS_SHOWN = 5
STRIP_X, STRIP_Y = 424, 12


def inventory_slot(i):
    """Slot i (from 1): the item's picture on its own image, hidden until it holds an item,
    the stack's counter in the bottom right corner. The grid's layout places it; the number
    key of input button "Slot<i>" taps it."""
    count = {"name": "Count", "components": [
        rect((0, 0), (1, 1), (-8, 4), (-16, -8)),
        {"type": "Text", "text": "", "fontSize": 36, "alignment": "LowerRight", "color": [1, 1, 1, 1]}]}
    return {"name": f"Slot{i}", "active": False, "components": [
        rect((0, 0.5), (0, 0.5), ((i - 1) * (SLOT + SLOT_GAP), 0), (SLOT, SLOT), pivot=(0, 0.5)),
        {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": True},
        {"type": "Button", "action": f"Slot{i}"},
        {"type": "UIInventorySlot"}],
        "children": [count]}


def inventory_slots():
    pitch = SLOT + SLOT_GAP
    grid = {"name": "InventoryGrid", "components": [
        rect((0, 0.5), (0, 0.5), (0, 0), (SLOT_COUNT * pitch - SLOT_GAP, SLOT), pivot=(0, 0.5)),
        {"type": "GridCounter"},
        # Shown slots in sibling order: an emptied slot, hidden and moved to the end, leaves no gap.
        {"type": "HorizontalLayout", "spacing": SLOT_GAP, "fitWidth": True}],
        "children": [inventory_slot(i) for i in range(1, SLOT_COUNT + 1)]}
    # The viewport clips the strip and scrolls it sideways when dragged between the slots;
    # its arrows (over its two ends, outside the clipped viewport) say there is more to see.
    width = SLOTS_SHOWN * pitch - SLOT_GAP
    strip = {"name": "InventoryStrip", "components": [
        rect((0, 0), (0, 0), (STRIP_X, STRIP_Y), (width, SLOT), pivot=(0, 0)),
        {"type": "Image", "color": [0.08, 0.09, 0.12, 0.1], "raycastTarget": True},
        {"type": "ScrollView", "content": "~/InventoryStrip/InventoryGrid", "horizontal": True, "vertical": False},
        {"type": "ScrollViewUIHelper", "LeftArrow": "~/LeftArrow", "RightArrow": "~/RightArrow"}],
        "children": [grid]}
    return {"name": "InventoryPanel", "components": [rect((0, 0), (1, 1), (0, 0), (0, 0))],
            "children": [strip, scroll_arrow("LeftArrow", STRIP_X, "<"),
                         scroll_arrow("RightArrow", STRIP_X + width - ARROW_W, ">"), apple_count()]}


ARROW_W = 30


def scroll_arrow(name, x, face):
    """A thin dark bar with a chevron over one end of the strip; touches pass through to the strip."""
    return {"name": name, "active": False, "components": [
        rect((0, 0), (0, 0), (x, STRIP_Y), (ARROW_W, SLOT), pivot=(0, 0)),
        {"type": "Image", "color": [0, 0, 0, 0.55], "raycastTarget": False}],
        "children": [label("Face", face, (0, 0), [1, 0.85, 0.3, 1], font=48)]}


def apple_count():
    """The apples the player holds, at the top left beside the pause button."""
    return {"name": "AppleCount", "components": [
        rect((0, 1), (0, 1), (440, -70), (220, 90)),
        {"type": "Image", "color": [0, 0, 0, 0.4], "raycastTarget": False},
        {"type": "AppleCount", "text": "~/AppleCount/Count"}],
        "children": [
            {"name": "Icon", "components": [rect((0.5, 0.5), (0.5, 0.5), (-60, 0), (70, 70)),
                                            {"type": "Image", "color": [1, 1, 1, 1], "sprite": "InventorySprites/Apple",
                                             "raycastTarget": False}]},
            {"name": "Count", "components": [rect((0.5, 0.5), (0.5, 0.5), (40, 0), (120, 90)),
                                             {"type": "Text", "text": "0", "fontSize": 48, "color": [1, 1, 1, 1]}]}]}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "resources", "HUD")
    for name, content in (("CodeLockPanel", keypad()), ("NotePanel", note_panel()),
                          ("RewardedTips", rewarded_tips()), ("TaskHintButton", task_hint_button()),
                          ("FreeHintOffer", free_hint_offer()),
                          ("InventorySlots", inventory_slots())):
        path = os.path.join(root, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(content, f, indent=1)
            f.write("\n")
        print("wrote", path)


if __name__ == "__main__":
    main()
