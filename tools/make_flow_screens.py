#!/usr/bin/env python3
"""Writes the screens around the levels: the scenes Policy, MainMenu and LoadScene, the
lasting services (Services/GameServices: music, effects, analytics, the advert card) and
the HUD templates HUD/PausePanel, HUD/SuperShop and HUD/RebornPopup that the menu and the
levels share. Layouts are in canvas units of the 1920 x 1080 reference; everything a
player reads stays within the middle 1500 x 1000, which fits 4:3 windows too.
Run from the repository root: python3 tools/make_flow_screens.py
"""
import json
import os

WHITE = [1, 1, 1, 1]
DARK = [0.07, 0.08, 0.11, 0.96]
PANEL = [0.12, 0.13, 0.18, 0.97]
BUTTON = [0.22, 0.45, 0.75, 1]
GREEN = [0.22, 0.62, 0.32, 1]
RED = [0.70, 0.25, 0.22, 1]
GOLD = [1, 0.85, 0.35, 1]
GREY = [0.35, 0.36, 0.42, 1]
CLEAR = [0, 0, 0, 0]

LANGUAGE_FILES = ["Languages/English", "Languages/Russian", "Languages/Turkish", "Languages/Spanish",
                  "Languages/Portuguese", "Languages/Italian", "Languages/French", "Languages/German",
                  "Languages/Chinese"]
LANGUAGE_NAMES = ["English", "Русский", "Türkçe", "Español", "Português", "Italiano", "Français", "Deutsch",
                  "中文"]
CLIPS = ["DoorOpen", "DoorClose", "LockedDoor", "Lock", "BoltLock", "Gate", "Drawer", "BlasterCharge",
         "BlasterShot", "ShockerShot", "CameraRed", "CameraYellow", "Button", "AlienLock", "ElectricFieldOff",
         "OpenWater", "OpenPipeGate", "PortalStart", "Leverarm"]
MUSIC = ["Menu", "Day", "Night", "HouseNight", "Basement"]


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def image(color, sprite=None, raycast=True, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def label(name, key_or_text, pos=(0, 0), size=(600, 80), amin=(0.5, 0.5), amax=None, font=40, color=WHITE,
          align="MiddleCenter", key=True):
    comps = [rect(pos, size, amin, amax), {"type": "Text", "text": "" if key else key_or_text,
                                           "fontSize": font, "color": color, "alignment": align}]
    if key:
        comps.append({"type": "LocalizationText", "key": key_or_text})
    return obj(name, comps)


def button(name, key, pos, size=(420, 100), color=BUTTON, amin=(0.5, 0.5), font=40, action=None, key_is_text=False,
           sprite=None):
    b = {"type": "Button"}
    if action:
        b["action"] = action
    children = []
    if key:
        ink = [0.12, 0.10, 0.05, 1] if color == GOLD else WHITE  # dark letters on the gold buttons
        children.append(label("Label", key, (0, 0), (0, 0), (0, 0), (1, 1), font=font, color=ink, key=not key_is_text))
    return obj(name, [rect(pos, size, amin), image(color, sprite), b], children)


def slider(name, key, y, whole=False, lo=0, hi=1):
    """A labelled slider row from `lo` to `hi`; `whole` with 0..1 makes it an off/on switch."""
    return obj(name + "Row", [rect((0, y), (1100, 80))], [
        label("Label", key, (-300, 0), (480, 80), font=36, align="MiddleLeft"),
        obj(name, [rect((250, 0), (520, 40)), image(GREY),
                   {"type": "Slider", "minValue": lo, "maxValue": hi, "wholeNumbers": whole, "value": lo,
                    "fillRect": "Fill", "handleRect": "Handle"}], [
            obj("Fill", [rect((0, 0), (0, 0), (0, 0), (0, 1), (0, 0.5)), image(GOLD, raycast=False)]),
            obj("Handle", [rect((0, 0), (44, 64)), image(WHITE, raycast=False)]),
        ]),
    ])


def fix_refs(node, prefix):
    """Slider fill and handle paths are written relative to the slider; make them template paths."""
    for c in node.get("components", []):
        if c["type"] == "Slider":
            c["fillRect"] = prefix + "/" + node["name"] + "/Fill"
            c["handleRect"] = prefix + "/" + node["name"] + "/Handle"
    for ch in node.get("children", []):
        fix_refs(ch, prefix + "/" + node["name"])


def toggle(name, key, y, x=0, on=True, width=540, extra=()):
    return obj(name + "Row", [rect((x, y), (width, 80))], [
        label("Label", key, (round(-60 * width / 540), 0), (width - 140, 80), font=36, align="MiddleLeft"),
        obj(name, [rect((width // 2 - 60, 0), (70, 70)), image(GREY),
                   {"type": "Toggle", "isOn": on, "graphic": "@CHECK"}, *extra], [
            obj("Check", [rect((0, 0), (46, 46)), image(GOLD, raycast=False)]),
        ]),
    ])


def language_dropdown(pos, size=(360, 70), controller=True):
    """The language drop-down; `controller` puts the LanguageController on it (else the
    holder of a hidden panel carries it, so the stored language applies at the start)."""
    comps = [rect(pos, size), image(GREY),
             {"type": "Dropdown", "options": LANGUAGE_NAMES, "value": 0, "captionText": "@CAPTION", "rowHeight": 60}]
    if controller:
        comps.append({"type": "LanguageController"})
    return obj("Language", comps, [
        obj("Caption", [rect((0, 0), (0, 0), (0, 0), (1, 1)),
                        {"type": "Text", "text": "English", "fontSize": 34, "color": WHITE}]),
    ])


def resolve_placeholders(node, path):
    """'@CHECK' and '@CAPTION' name a child of the object that holds the widget."""
    here = path + "/" + node["name"]
    for c in node.get("components", []):
        for k, v in list(c.items()):
            if v == "@CHECK":
                c[k] = here + "/Check"
            elif v == "@CAPTION":
                c[k] = here + "/Caption"
    for ch in node.get("children", []):
        resolve_placeholders(ch, here)


def canvas(order):
    return {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5, "sortingOrder": order}


def camera(color):
    return obj("Camera", [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": color}])


def localization():
    return obj("Localization", [{"type": "Localization", "languageFiles": LANGUAGE_FILES}])


def services_loader():
    return obj("Services", [{"type": "ServicesLoader"}])


def finish(root, template_root=None):
    """Turns child-relative placeholders into paths ("~/..." inside templates)."""
    if template_root:
        for ch in root.get("children", []):
            resolve_placeholders(ch, "~")
            fix_refs(ch, "~")
    else:
        for o in root:
            resolve_placeholders(o, "")
            fix_refs(o, "")


# --- The lasting services -------------------------------------------------------------

def push_toast():
    """A notification that arrived while the game runs: its text at the top; a tap opens it."""
    return obj("PushToast", [rect((0, -170), (1100, 120), (0.5, 1)), image([0.10, 0.12, 0.20, 0.92]),
                             {"type": "Button"}], [
        obj("Bar", [rect((-545, 0), (10, 120)), image(GOLD, raycast=False)]),
        label("Text", "", (10, 0), (1040, 110), font=36, key=False),
    ], active=False)


def game_services():
    card = obj("AdCard", [stretch(), image([0.05, 0.05, 0.08, 1])], [
        obj("Frame", [rect((0, 40), (1300, 700)), image([0.16, 0.30, 0.22, 1], raycast=False)]),
        label("Title", "AD_INTERSTITIAL_TITLE", (0, 300), (1200, 110), font=64, color=GOLD),
        label("Body", "AD_INTERSTITIAL_BODY", (0, 80), (1150, 300), font=44),
        label("Countdown", "", (0, -160), (400, 140), font=96, color=GOLD, key=False),
        button("CloseButton", "AD_CLOSE", (0, -380), (420, 110), RED, action="Pause"),
    ])
    loading = obj("LoadingAds", [stretch(), image([0, 0, 0, 0.75])], [
        label("Text", "AD_LOADING", (0, 0), (1200, 120), font=48),
    ])
    root = obj("GameServices", [
        {"type": "AudioController", "mainSounds": ["Sounds/Music/" + m for m in MUSIC], "mainSource": "~/Music",
         "interfaceSource": "~/Interface",
         "SoundSources": ["~/Effects0", "~/Effects1"], "clips": ["Sounds/" + c for c in CLIPS]},
        {"type": "Analitics"},
        # The push service's application id is a setting, kept here with the services.
        {"type": "PushRegistration", "appID": "quillmoor-desktop", "toast": "~/AdCanvas/PushToast",
         "toastText": "~/AdCanvas/PushToast/Text", "toastButton": "~/AdCanvas/PushToast", "toastSeconds": 5},
        {"type": "AdsManagerNew", "loadingADSscreen": "~/AdCanvas/LoadingAds", "adCard": "~/AdCanvas/AdCard",
         "adTitle": "~/AdCanvas/AdCard/Title", "adBody": "~/AdCanvas/AdCard/Body",
         "adCountdown": "~/AdCanvas/AdCard/Countdown", "adCloseLabel": "~/AdCanvas/AdCard/CloseButton/Label",
         "adCloseButton": "~/AdCanvas/AdCard/CloseButton"},
    ], [
        # The music and the shared effects are heard the same wherever the player stands.
        obj("Music", [{"type": "AudioSource", "volume": 0.5, "loop": True, "spatial": False, "channel": "Music"}]),
        obj("Interface", [{"type": "AudioSource", "spatial": False, "channel": "Interface"}]),
        obj("Effects0", [{"type": "AudioSource", "spatial": False}]),
        obj("Effects1", [{"type": "AudioSource", "spatial": False}]),
        obj("AdCanvas", [canvas(100)], [card, loading, push_toast()]),
    ])
    return root


def run_tools():
    """The interface's own lasting pieces, built beside the services by the HUD's loader: the
    frame-rate label (and the 60 FPS cap), the F12 store pictures, and the interface switch
    (F1 clears the HUD's pictures for screenshots without it)."""
    return obj("RunTools", [
        {"type": "FPSDisplay", "fpsText": "~/FpsCanvas/FpsLabel", "textColor": [0.35, 1, 0.35, 1]},
        {"type": "ScreenShotMaker"},
        {"type": "UIDisabler", "UI_Off": False, "alphaColor": CLEAR},
    ], [
        obj("FpsCanvas", [canvas(90)], [
            obj("FpsLabel", [rect((0, 0), (0, 43), (0, 1), (1, 1), (0.5, 1)),
                             {"type": "Text", "text": "", "fontSize": 43, "color": [1, 1, 0.6, 0.9],
                              "alignment": "LowerCenter"}]),
        ]),
    ])


# --- HUD templates shared by the menu and the levels ----------------------------------

# The actions of the Controls page, in the README's order: (action, label key, slot number).
BIND_ACTIONS = [("MoveForward", "ACT_MOVEFORWARD"), ("MoveBack", "ACT_MOVEBACK"), ("MoveLeft", "ACT_MOVELEFT"),
                ("MoveRight", "ACT_MOVERIGHT"), ("Run", "ACT_RUN"), ("MouseLook", "ACT_MOUSELOOK"),
                ("Jump", "ACT_JUMP"), ("Crouch", "ACT_CROUCH"), ("Take", "ACT_TAKE"), ("Throw", "ACT_THROW"),
                ("Interact", "ACT_INTERACT"), ("Fire", "ACT_FIRE"), ("Tasks", "ACT_TASKS"), ("Pause", "ACT_PAUSE"),
                ("FullScreen", "ACT_FULLSCREEN"), ("Screenshot", "ACT_SCREENSHOT"),
                ("HideInterface", "ACT_HIDEINTERFACE")] + [("Slot%d" % i, "ACT_SLOT") for i in range(1, 11)]
PAGES = [("General", "SET_PAGE_GENERAL"), ("Controls", "SET_PAGE_CONTROLS"), ("Video", "SET_PAGE_VIDEO"),
         ("Audio", "SET_PAGE_AUDIO")]
BIND_ROWS = 14  # per column
BIND_ROW_H = 44


def choice(name, key, y, x=0, width=600):
    """A labelled button that steps through a setting's values; its label is set by code."""
    return obj(name + "Row", [rect((x, y), (width, 80))], [
        label("Label", key, (-width // 2 + (width - 300) // 2, 0), (width - 300, 80), font=36, align="MiddleLeft"),
        button(name, "", (width // 2 - 140, 0), (260, 70), GREY, font=30),
    ])


def choice_label(node):
    """The value text inside a choice's button (empty key: a plain text the code fills)."""
    node["children"][1]["children"] = [label("Label", "", (0, 0), (0, 0), (0, 0), (1, 1), font=30, key=False)]
    return node


def bind_row(action, key, i):
    col, row = divmod(i, BIND_ROWS)
    x, y = -318 + 636 * col, 285 - BIND_ROW_H * row
    number = action[4:] if action.startswith("Slot") else None
    children = [label("Label", key, (-170 if not number else -240, 0), (260 if not number else 120, 40), font=26,
                      align="MiddleLeft")]
    if number:
        children.append(label("Number", number, (-155, 0), (50, 40), font=26, key=False, align="MiddleLeft"))

    def cap(name, xx, w):
        return obj(name, [rect((xx, 0), (w, 38)), image(GREY), {"type": "Button"}], [
            label("Label", "", (0, 0), (0, 0), (0, 0), (1, 1), font=24, key=False)])
    children += [cap("Key1", 30, 116), cap("Key2", 152, 116), cap("Pad", 262, 96)]
    return obj("Bind_" + action, [rect((x, y), (620, 40))], children)


def page_of(name, children):
    return obj(name, [rect((0, 0), (1280, 960))], children, active=name == "General")


def pause_panel():
    general = page_of("General", [
        slider("Sensitivity", "SET_SENSITIVITY", 270),
        slider("MouseSpeed", "SET_MOUSE_SPEED", 190, lo=25, hi=300),
        slider("Vibration", "SET_VIBRATION", 110, whole=True),
        toggle("AlwaysRun", "SET_ALWAYS_RUN", 30, -410, width=390, on=False),
        toggle("InvertLook", "SET_INVERT_LOOK", 30, 0, width=390, on=False),
        toggle("Analytics", "SET_ANALYTICS", 30, 410, width=390),
        toggle("Adverts", "SET_ADVERTS", -50, -410, width=390),
        choice_label(choice("Captions", "SET_CAPTIONS", -50, 200, width=640)),
        choice_label(choice("TextSize", "SET_TEXT_SIZE", -130, -240, width=600)),
        label("LanguageLabel", "SET_LANGUAGE", (-420, -210), (320, 80), font=36, align="MiddleLeft"),
        language_dropdown((-60, -210), controller=False),
        button("AddApples", "GET_APPLES", (360, -210), (360, 80), GOLD, font=32),
    ])
    controls = page_of("Controls", [
        *[bind_row(a, k, i) for i, (a, k) in enumerate(BIND_ACTIONS)],
        button("ResetKeys", "BIND_RESET", (-440, -340), (340, 60), GREY, font=28),
        label("Message", "", (170, -340), (840, 60), font=28, color=GOLD, key=False),
    ])
    video = page_of("Video", [
        slider("Brightness", "SET_BRIGHTNESS", 270),
        slider("FieldOfView", "SET_FOV", 190, lo=50, hi=100, whole=True),
        choice_label(choice("WindowMode", "SET_WINDOW_MODE", 110, -240, width=600)),
        toggle("VSync", "SET_VSYNC", 30, -410, width=390),
        toggle("FpsCap", "SET_FPS_CAP", 30, 0, width=390, extra=[{"type": "FrameRateCapToggle"}]),
        label("QualityLabel", "SET_QUALITY", (-420, -50), (320, 80), font=36, align="MiddleLeft"),
        button("Low", "QUALITY_LOW", (-130, -50), (220, 80), GREY, font=32),
        button("Mid", "QUALITY_MID", (110, -50), (220, 80), GREY, font=32),
        button("High", "QUALITY_HIGH", (350, -50), (220, 80), GREY, font=32),
    ])
    audio = page_of("Audio", [
        slider("Music", "SET_MUSIC", 270, whole=True),
        slider("Sounds", "SET_SOUNDS", 190, whole=True),
        slider("MusicVolume", "SET_MUSIC_VOLUME", 110, lo=0, hi=100, whole=True),
        slider("EffectsVolume", "SET_EFFECTS_VOLUME", 30, lo=0, hi=100, whole=True),
        slider("InterfaceVolume", "SET_INTERFACE_VOLUME", -50, lo=0, hi=100, whole=True),
        toggle("Headphones", "SET_HEADPHONES", -130, -410, width=390, on=False),
    ])
    tabs = [button("Tab" + n, k, (-435 + 290 * i, 355), (270, 70), GREY, font=32) for i, (n, k) in enumerate(PAGES)]
    panel = obj("SettingsPanel", [stretch(), image([0, 0, 0, 0.55])], [
        obj("Window", [rect((0, 0), (1280, 960)), image(PANEL)], [
            label("Title", "SETTINGS_TITLE", (0, 430), (800, 70), font=44, color=GOLD),
            *tabs, general, controls, video, audio,
            button("Resume", "RESUME", (-330, -415), (400, 90), GREEN, action="Pause"),
            button("ToMenu", "TO_MENU", (80, -415), (380, 90), RED),
            button("ShopBtn", "SHOP", (430, -415), (260, 90), BUTTON),
        ]),
    ], active=False)
    w = "~/SettingsPanel/Window/"
    g, c, v, a = w + "General/", w + "Controls/", w + "Video/", w + "Audio/"
    root = obj("PausePanel", [stretch(),
                              {"type": "SettingsController", "SettingsPanel": "~/SettingsPanel",
                               "Sensitivity": g + "SensitivityRow/Sensitivity",
                               "Brightness": v + "BrightnessRow/Brightness",
                               "Music": a + "MusicRow/Music",
                               "Sounds": a + "SoundsRow/Sounds",
                               "Vibration": g + "VibrationRow/Vibration",
                               "analyticsToggle": g + "AnalyticsRow/Analytics",
                               "advertsToggle": g + "AdvertsRow/Adverts",
                               "alwaysRunToggle": g + "AlwaysRunRow/AlwaysRun",
                               "headphonesToggle": a + "HeadphonesRow/Headphones",
                               "CloseSettingsButton": w + "Resume",
                               "_openSettingsButton": "~/PauseButton",
                               "ToMenuButton": w + "ToMenu",
                               "addApplesButton": g + "AddApples",
                               "shopButton": w + "ShopBtn",
                               "lowButton": v + "Low",
                               "midButton": v + "Mid",
                               "highButton": v + "High"},
                              {"type": "SettingsPages", "panel": "~/SettingsPanel",
                               "pages": [w + n for n, _ in PAGES], "tabs": [w + "Tab" + n for n, _ in PAGES]},
                              {"type": "KeyboardFocus", "root": "~/SettingsPanel/Window"},
                              {"type": "BindingList", "rows": w + "Controls", "resetButton": c + "ResetKeys",
                               "message": c + "Message"},
                              {"type": "DesktopSettings",
                               "mouseSpeed": g + "MouseSpeedRow/MouseSpeed",
                               "invertLook": g + "InvertLookRow/InvertLook",
                               "captions": g + "CaptionsRow/Captions",
                               "textSize": g + "TextSizeRow/TextSize",
                               "fieldOfView": v + "FieldOfViewRow/FieldOfView",
                               "windowMode": v + "WindowModeRow/WindowMode",
                               "vsync": v + "VSyncRow/VSync",
                               "musicVolume": a + "MusicVolumeRow/MusicVolume",
                               "effectsVolume": a + "EffectsVolumeRow/EffectsVolume",
                               "interfaceVolume": a + "InterfaceVolumeRow/InterfaceVolume"},
                              {"type": "LanguageController", "_dropDownLanguages": g + "Language"}], [
        button("PauseButton", "II", (260, -70), (100, 100), [0, 0, 0, 0.5], (0, 1), font=48, action="Pause",
               key_is_text=True),
        panel,
    ])
    finish(root, "~")
    return root


# The shop's items: the title's key, the price and the picture of the item (its slot sprite).
ITEMS = [("ITEM_ICE_TRAP", 100, "IceTrap"), ("ITEM_ELECTRO_TRAP", 100, "ElectroTrap"),
         ("ITEM_SOUND_TRAP", 85, "SoundTrap"), ("ITEM_GUN", 250, "Gun"), ("ITEM_BATTERY", 40, "Battery"),
         ("ITEM_BLASTER", 500, "Blaster"), ("ITEM_NIPPERS", 450, "Nippers"),
         ("ITEM_STICKY_BULLET", 25, "StickyBullet")]
PAGE_W, PAGE_H = 420, 560
PAGES_IN_VIEW = 3  # the strip shows whole pages: the selected one and a neighbour each side


def page(name, title_key, body_key=None, price=None, button_key=None, button_name="Buy", color=PANEL,
         picture=None):
    children = [label("Title", title_key, (0, 200), (380, 120), font=40, color=GOLD)]
    if picture:
        children.append(obj("Picture", [rect((0, 45), (170, 170)), image(WHITE, picture, raycast=False)]))
    if body_key:
        children.append(label("Body", body_key, (0, 20), (380, 220), font=30))
    if price is not None:
        children.append(obj("Price", [rect((0, -110), (380, 70))], [
            obj("Icon", [rect((-60, 0), (56, 56)), image(WHITE, "Sprites/GoldenApple", raycast=False)]),
            label("Amount", str(price), (40, 0), (160, 70), font=44, color=GOLD, key=False),
        ]))
    if button_key:
        children.append(button(button_name, button_key, (0, -210), (300, 90), GREEN, font=36))
    return obj(name, [rect((0, 0), (PAGE_W - 20, PAGE_H)), image(color)], children)


def super_shop():
    pages = [page("Intro", "SHOP_TITLE", "SHOP_INFO_1"), page("Earn", "SHOP_EARN_TITLE", "SHOP_INFO_2")]
    for i, (key, price, kind) in enumerate(ITEMS):
        pages.append(page("Item%d" % i, key, None, price, "BUY", "Buy", picture="InventorySprites/" + kind))
    pages.append(page("FreeApples", "FREE_APPLES_TITLE", "FREE_APPLES_BODY", None, "WATCH", "Watch"))
    for i in range(3, 7):
        pages.append(page("Info%d" % i, "SHOP_INFO_TITLE", "SHOP_INFO_%d" % i))
    pages.append(page("Premium", "PREMIUM_DAY", "PREMIUM_DAY_BODY", 500, "BUY", "Buy"))
    for p in pages:  # page width drives the layout; the pages' own rects are set by the shop
        p["components"][0]["sizeDelta"] = [PAGE_W, PAGE_H]
        for ch in p.get("children", []):
            pass
    strip_path = "~/ShopPanel/Window/Strip"
    content = strip_path + "/Content"
    buys = [content + "/Item%d/Buy" % i for i in range(8)] + [content + "/Premium/Buy"]
    tabs = [("TabItems", "TAB_ITEMS", -300), ("TabApples", "TAB_APPLES", 20), ("TabPremium", "TAB_PREMIUM", 340),
            ("TabClose", "CLOSE", 610)]
    tab_objs = []
    for name, key, x in tabs:
        color = RED if name == "TabClose" else GREY
        w = 200 if name == "TabClose" else 300
        tab_objs.append(button(name, key, (x, 390), (w, 90), color, font=34))
    window = obj("Window", [rect((0, 0), (1480, 960)), image(DARK)], [
        *tab_objs,
        obj("Balance", [rect((-600, 390), (200, 90)), image([0, 0, 0, 0.4], raycast=False)], [
            obj("Icon", [rect((-55, 0), (60, 60)), image(WHITE, "Sprites/GoldenApple", raycast=False)]),
            label("Count", "0", (35, 0), (120, 80), font=44, color=GOLD, key=False),
        ]),
        obj("Strip", [rect((0, -40), (PAGE_W * PAGES_IN_VIEW, 620)), image([0, 0, 0, 0.3]),
                      {"type": "ScrollView", "content": content, "horizontal": True, "vertical": False},
                      {"type": "ShopStrip"}], [
            obj("Content", [rect((0, 0), (PAGE_W * len(pages), PAGE_H), (0, 0.5), None, (0, 0.5))], pages),
        ]),
    ])
    root = obj("SuperShop", [stretch(),
                             {"type": "SuperShop", "goldenApplesCountText": "~/ShopPanel/Window/Balance/Count",
                              "buyForApplesBtns": buys, "freeApplesButton": content + "/FreeApples/Watch",
                              "shopPanel": "~/ShopPanel", "scrollRect": strip_path, "contentRect": content,
                              "buttonsImages": ["~/ShopPanel/Window/TabItems", "~/ShopPanel/Window/TabApples",
                                                "~/ShopPanel/Window/TabPremium"],
                              "shopButtons": ["~/ShopPanel/Window/TabItems", "~/ShopPanel/Window/TabApples",
                                              "~/ShopPanel/Window/TabPremium", "~/ShopPanel/Window/TabClose"],
                              "triggers": [2, 10, 15], "snapSpeed": 30, "snapOffset": 0, "selectedPanID": 2}], [
        obj("ShopPanel", [stretch(), image([0, 0, 0, 0.6])], [window], active=False),
    ])
    finish(root, "~")
    return root


def reborn_popup():
    content = obj("Content", [rect((0, 0), (1100, 820)), image(PANEL)], [
        label("Title", "REBORN_TITLE", (0, 320), (1000, 110), font=64, color=RED),
        label("Body", "REBORN_BODY", (0, 220), (1000, 90), font=40),
        obj("Ring", [rect((0, 30), (260, 260)), image(GREEN, fillMethod="Radial360", fillAmount=1,
                                                       raycast=False)], [
            obj("Hole", [rect((0, 0), (200, 200)), image(PANEL, raycast=False)]),
            label("Timer", "10.0", (0, 0), (200, 100), font=60, key=False),
        ]),
        button("AdsButton", "REBORN_ADS", (-250, -200), (440, 110), BUTTON, font=36),
        obj("AppleButton", [rect((250, -200), (440, 110)), image(GREEN), {"type": "Button"}], [
            obj("Icon", [rect((-90, 0), (64, 64)), image(WHITE, "Sprites/GoldenApple", raycast=False)]),
            label("Price", "50", (30, 0), (160, 90), font=48, color=GOLD, key=False),
        ]),
        obj("AppleButtonCenter", [rect((0, -200), (440, 110)), image(GREEN), {"type": "Button"}], [
            obj("Icon", [rect((-90, 0), (64, 64)), image(WHITE, "Sprites/GoldenApple", raycast=False)]),
            label("Price", "50", (30, 0), (160, 90), font=48, color=GOLD, key=False),
        ]),
        button("CloseButton", "REBORN_CLOSE", (0, -340), (440, 90), RED, font=34),
    ])
    root = obj("RebornPopup", [stretch(),
                               {"type": "RebornPopup", "_fillImage": "~/Content/Ring", "_timerText": "~/Content/Ring/Timer",
                                "_timer": 10, "_adsButton": "~/Content/AdsButton", "_appleButton": "~/Content/AppleButton",
                                "_appleButtonCenter": "~/Content/AppleButtonCenter",
                                "_applesToBuyText": "~/Content/AppleButton/Price",
                                "_applesToBuyCenterText": "~/Content/AppleButtonCenter/Price",
                                "_applesForFreedom": 50, "_closeBtn": "~/Content/CloseButton", "_content": "~/Content",
                                "_blockPanel": "~/BlockPanel"}], [
        obj("BlockPanel", [stretch(), image([0, 0, 0, 0.6])], active=False),
        content,
    ])
    # The pop-up starts hidden; the component hides it again at its start either way.
    return root


# --- Scenes ---------------------------------------------------------------------------

def policy_scene():
    window = obj("PolicyWindow", [rect((0, 0), (1400, 940)), image(PANEL)], [
        label("Title", "POLICY_TITLE", (0, 390), (1200, 100), font=60, color=GOLD),
        label("Body", "POLICY_BODY", (0, 220), (1250, 220), font=36),
        button("PolicyLink", "POLICY_LINK", (-300, 60), (480, 90), GREY, font=34),
        button("TermsLink", "TERMS_LINK", (300, 60), (480, 90), GREY, font=34),
        obj("PolicyText", [rect((0, -110), (1250, 220)), image([0, 0, 0, 0.35], raycast=False)], [
            label("Text", "POLICY_TEXT", (0, 0), (1200, 210), font=30)], active=False),
        obj("TermsText", [rect((0, -110), (1250, 220)), image([0, 0, 0, 0.35], raycast=False)], [
            label("Text", "TERMS_TEXT", (0, 0), (1200, 210), font=30)], active=False),
        toggle("Accept", "POLICY_ACCEPT", -270, -180, on=False),
        language_dropdown((430, -270)),
        button("StartButton", "START", (-200, -390), (420, 110), GREEN, font=44),
        button("CloseButton", "QUIT", (250, -390), (360, 110), RED, font=40),
    ])
    progress = obj("Progress", [rect((0, -480), (900, 40)), image(GREY, raycast=False)], [
        obj("Bar", [stretch(), image(GOLD, raycast=False, fillMethod="Horizontal", fillAmount=0)]),
    ])
    progress_text = label("ProgressText", "", (0, -430), (600, 60), font=36, color=GOLD, key=False)
    ui = obj("PolicyCanvas", [canvas(0),
                              {"type": "PolicyWindow", "policyWindow": "/PolicyCanvas/PolicyWindow",
                               "startButton": "/PolicyCanvas/PolicyWindow/StartButton",
                               "closeButton": "/PolicyCanvas/PolicyWindow/CloseButton",
                               "_progressText": "/PolicyCanvas/ProgressText",
                               "_loadingBar": "/PolicyCanvas/Progress/Bar",
                               "loadingBarFrame": "/PolicyCanvas/Progress",
                               "policyLinkButton": "/PolicyCanvas/PolicyWindow/PolicyLink",
                               "termsLinkButton": "/PolicyCanvas/PolicyWindow/TermsLink",
                               "acceptToggle": "/PolicyCanvas/PolicyWindow/AcceptRow/Accept",
                               "policyText": "/PolicyCanvas/PolicyWindow/PolicyText",
                               "termsText": "/PolicyCanvas/PolicyWindow/TermsText"}],
             [obj("Background", [stretch(), image([0.10, 0.12, 0.16, 1], raycast=False)]), window, progress,
              progress_text])
    objects = [camera([0.10, 0.12, 0.16, 1]), localization(), services_loader(), ui]
    finish(objects)
    return {"name": "Policy", "objects": objects}


def counter(path_name, pos, amin):
    return obj(path_name, [rect(pos, (280, 90), amin), image([0, 0, 0, 0.4], raycast=False)], [
        obj("Icon", [rect((-80, 0), (70, 70)), image(WHITE, "Sprites/GoldenApple", raycast=False)]),
        obj("Count", [rect((40, 0), (180, 90)), {"type": "Text", "text": "0", "fontSize": 48, "color": GOLD},
                      {"type": "ApplesCounter"}]),
    ])


def rate_us_popup():
    """Shown over the menu from the second launch on (RateUSController); hidden when it wakes."""
    return obj("RateUsAndroid", [stretch(), image([0, 0, 0, 0.6])], [
        obj("Window", [rect((0, 0), (1000, 560)), image(PANEL)], [
            label("Title", "RATE_TITLE", (0, 170), (900, 100), font=56, color=GOLD),
            label("Body", "RATE_BODY", (0, 40), (900, 140), font=40),
            button("RateBtn", "RATE_NOW", (-220, -170), (400, 110), GREEN, font=44),
            button("LaterBtn", "RATE_LATER", (220, -170), (400, 110), GREY, font=44),
            button("CloseBtn", "X", (450, 230), (80, 80), RED, font=44, key_is_text=True),
        ]),
    ])


def promo_panel():
    """The cross-promotion card: hidden until the remote switch says on; a tap on it opens
    the promoted game's page. The switch's base address is the panel's setting."""
    card = obj("PromoCard", [rect((0, 0), (360, 190)), image([0.20, 0.16, 0.30, 1]), {"type": "Button"}], [
        label("Title", "PROMO_TITLE", (0, 55), (340, 60), font=34, color=GOLD),
        label("Body", "PROMO_BODY", (0, -30), (340, 110), font=26),
    ], active=False)
    return obj("PromoPanel", [rect((200, 115), (360, 190), (0, 0)),
                              {"type": "CrossPromoButcher", "url": "http://127.0.0.1:8631/",
                               "videoPlayer": "/MenuCanvas/Menu/PromoPanel/PromoCard",
                               "promotedAppLink": "https://quillmoor.example/apps/alien-garage",
                               "timeoutSeconds": 5,
                               "tapArea": "/MenuCanvas/Menu/PromoPanel/PromoCard"}], [card])


def menu_scene():
    menu = obj("Menu", [stretch()], [
        obj("Background", [stretch(), image([0.09, 0.11, 0.15, 1], raycast=False)]),
        # The title, the neighbour's house under it, then the way in.
        label("Title", "Quillmoor", (0, 375), (1200, 130), font=120, color=GOLD, key=False),
        obj("House", [rect((0, 160), (290, 290)), image(WHITE, "Sprites/MenuHouse", raycast=False)]),
        button("PlayButton", "MENU_PLAY", (0, -60), (520, 140), GREEN, font=64),
        button("NewGameButton", "MENU_NEW_GAME", (-280, -210), (500, 110), BUTTON, font=44),
        button("ContinueButton", "MENU_CONTINUE", (280, -210), (500, 110), BUTTON, font=44),
        button("ShopButton", "MENU_SHOP", (-280, -350), (500, 110), [0.75, 0.55, 0.15, 1], font=44),
        button("QuitButton", "MENU_QUIT", (280, -350), (500, 110), RED, font=44),
        counter("GoldenApples", (-190, -70), (1, 1)),
        promo_panel(),
        obj("Links", [rect((0, 65), (760, 80), (0.5, 0)),
                      {"type": "LinkButton", "linkButton": "/MenuCanvas/Menu/Links/Website",
                       "storeButton": "/MenuCanvas/Menu/Links/StorePage"}], [
            button("Website", "LINK_WEBSITE", (-190, 0), (360, 70), GREY, font=30),
            button("StorePage", "LINK_STORE", (190, 0), (360, 70), GREY, font=30),
        ]),
        obj("FreeApplesPopUp", [stretch(), image([0, 0, 0, 0.6])], [
            obj("Window", [rect((0, 0), (1000, 600)), image(PANEL)], [
                obj("Icon", [rect((0, 150), (160, 160)), image(WHITE, "Sprites/GoldenApple", raycast=False)]),
                label("Title", "GIFT_TITLE", (0, 10), (900, 100), font=56, color=GOLD),
                label("Body", "GIFT_BODY", (0, -80), (900, 90), font=40),
                button("TakeApples", "GIFT_TAKE", (0, -200), (420, 110), GREEN, font=44),
            ]),
        ], active=False),
        rate_us_popup(),
    ])
    banner = obj("Banner", [canvas(50), {"type": "AdsBanner", "banner": "/Banner/Strip"}], [
        obj("Strip", [rect((0, -45), (900, 90), (0.5, 1)), image([0.95, 0.95, 0.85, 1], raycast=False)], [
            label("Text", "BANNER_TEXT", (0, 0), (880, 80), font=32, color=[0.1, 0.1, 0.1, 1])], active=False),
    ])
    ui = obj("MenuCanvas", [canvas(0),
                            {"type": "MainMenu", "_continue": "/MenuCanvas/Menu/ContinueButton",
                             "freeApplesPopUp": "/MenuCanvas/Menu/FreeApplesPopUp",
                             "takeApples": "/MenuCanvas/Menu/FreeApplesPopUp/Window/TakeApples",
                             "applesAnim": "/MenuCanvas/Menu/GoldenApples",
                             "_playButton": "/MenuCanvas/Menu/NewGameButton",
                             "bigPlayButton": "/MenuCanvas/Menu/PlayButton",
                             "quitButton": "/MenuCanvas/Menu/QuitButton",
                             "shopButton": "/MenuCanvas/Menu/ShopButton"},
                            {"type": "RateUSController"}],
             [menu, {"name": "SuperShop", "template": "HUD/SuperShop"},
              {"name": "PausePanel", "template": "HUD/PausePanel"}])
    objects = [camera([0.09, 0.11, 0.15, 1]), localization(), services_loader(), ui, banner]
    finish(objects)
    return {"name": "MainMenu", "objects": objects}


def loading_scene():
    ui = obj("LoadingCanvas", [canvas(0),
                               {"type": "LoadingController", "backGround": "/LoadingCanvas/Background",
                                "progressBar": "/LoadingCanvas/Progress",
                                "progressImage": "/LoadingCanvas/Progress/Bar",
                                "tapText": "/LoadingCanvas/TapText", "text": "/LoadingCanvas/TapText",
                                "tapPanel": "/LoadingCanvas/TapPanel", "adText": "/LoadingCanvas/AdNote",
                                "adText2": "/LoadingCanvas/AdNote2", "code": "/LoadingCanvas/DeviceCode"}], [
        obj("Background", [stretch(), image([0.08, 0.10, 0.14, 1], raycast=False)]),
        label("Title", "Quillmoor", (0, 260), (1200, 160), font=110, color=GOLD, key=False),
        # "Loading..." and the spinner belong to the bar: they go when the tap to play is offered.
        obj("Progress", [rect((0, -80), (1000, 44)), image(GREY, raycast=False)], [
            obj("Bar", [stretch(), image(GOLD, raycast=False, fillMethod="Horizontal", fillAmount=0)]),
            label("Loading", "LOADING", (0, 120), (900, 90), font=48),
            obj("Spinner", [rect((590, 0), (90, 90)), image(GOLD, "Sprites/Spinner", raycast=False),
                            {"type": "RotationImageUI", "rotationSpeed": -240}]),
        ]),
        label("TapText", "TAP_TO_PLAY", (0, -200), (1400, 120), font=56, color=GOLD),
        label("AdNote", "LOADING_AD_NOTE", (0, -380), (1400, 70), font=30, color=[0.7, 0.7, 0.75, 1]),
        label("AdNote2", "LOADING_AD_NOTE2", (0, -440), (1400, 70), font=30, color=[0.7, 0.7, 0.75, 1]),
        # The device code for support requests, small in the bottom right corner.
        label("DeviceCode", "", (-480, 40), (900, 40), amin=(1, 0), font=24, color=[0.5, 0.5, 0.55, 1],
              align="LowerRight", key=False),
        obj("TapPanel", [stretch(), image(CLEAR), {"type": "TapPanel"}]),
    ])
    objects = [camera([0.08, 0.10, 0.14, 1]), localization(), services_loader(), ui]
    finish(objects)
    return {"name": "LoadScene", "objects": objects}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("assets/resources/Services/GameServices.json", game_services())
    write("assets/resources/Services/RunTools.json", run_tools())
    write("assets/resources/HUD/PausePanel.json", pause_panel())
    write("assets/resources/HUD/SuperShop.json", super_shop())
    write("assets/resources/HUD/RebornPopup.json", reborn_popup())
    write("assets/scenes/Policy.json", policy_scene())
    write("assets/scenes/MainMenu.json", menu_scene())
    write("assets/scenes/LoadScene.json", loading_scene())


if __name__ == "__main__":
    main()
