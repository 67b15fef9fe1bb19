"""The menu scene (floating islands; continue, new game with its confirmation, settings with
the sensitivity slider, quit; the one-time reset's notice) and the game's pause panel with the
same slider, the window's settings and the way back to the menu."""
from island.common import clouds, find, localize, shape, sound, write
from island.ui import panel, rect, text, button, image

# After the interface shell, whose pause panel it fills.
ORDER = 90


def slider(name, base, minimum=0.33, maximum=3.0, step=0.1, value=1.0):
    path = f"{base}/{name}"
    return {"name": name, "components": [rect([0.1, 0.45], [0.9, 0.6]),
                                         {"type": "Slider", "_minValue": minimum, "_maxValue": maximum, "_step": step,
                                          "_value": value, "_fill": f"{path}/Bar/Fill", "_valueText": f"{path}/Value",
                                          "_decreaseButton": f"{path}/Less", "_increaseButton": f"{path}/More"}],
            "children": [text("Label", [0, 1.05], [1, 1.6], "menuSensitivity", 28),
                         button("Less", [0, 0], [0.12, 1], "-", size=34),
                         {"name": "Bar", "components": [rect([0.15, 0.3], [0.7, 0.7]), {"type": "Image", "_color": [0, 0, 0, 0.6]}],
                          "children": [image("Fill", [0, 0], [1, 1], [0.95, 0.75, 0.2, 1], _fillMethod="Horizontal")]},
                         text("Value", [0.72, 0], [0.86, 1], "", 28),
                         button("More", [0.88, 0], [1, 1], "+", size=34)]}


# The preferences a new game keeps (stored key prefixes): a new island, not a new player.
KEPT_ON_NEW_GAME = ["SenseRatio", "SoundVolume", "VoiceVolume", "Window", "Pad", "KeyBinding_", "PadBinding_",
                    "IsWiped", "IsFirstStart", "AnalyticsConsent"]


def pause(scene):
    p = panel(scene, "Pause")
    # Resume is the way back into the game; a Close beside it would do the same.
    p["children"] = [c for c in p["children"] if c.get("name") != "Close"]
    content = find(p["children"], "Content")
    base = "Hud/Pause/Content"
    content["children"] = [slider("Sense", base),
                           button("Resume", [0.35, 0.3], [0.65, 0.42], "menuResume", size=32),
                           button("Settings", [0.35, 0.16], [0.65, 0.27], "menuSettings"),
                           button("QuitToMenu", [0.35, 0.02], [0.65, 0.13], "menuQuitToMenu")]
    localize(content["children"])
    content["components"].append({"type": "PausePanel", "_senseSlider": f"{base}/Sense",
                                  "_resumeButton": f"{base}/Resume", "_settingsButton": f"{base}/Settings",
                                  "_quitToMenuButton": f"{base}/QuitToMenu"})


def island(name, position, size, colour, period, rise):
    # A floating island as the game's chunks are: a meadow over rock narrowing to a point,
    # with a tree and a boulder on it.
    return {"name": name, "position": position, "components": [
        {"type": "FloatingAnim", "_customPeriod": period, "_customMoveRange": rise}],
        "children": [
            {"name": "Ground", "position": [0, -size * 0.45, 0], "components": [
                shape("Cliff", colour, int(size), [size, size, size], second=[0.5, 0.44, 0.38, 1], roughness=0.8)]},
            {"name": "Rock", "position": [-size * 0.22, size * 0.12, -size * 0.1], "components": [
                shape("Rock", [0.55, 0.55, 0.6, 1], int(size) + 1, [size * 0.22, size * 0.16, size * 0.2], roughness=0.5)]},
            {"name": "Tree", "position": [size * 0.2, size * 0.05 + size * 0.3, 0], "components": [
                shape("Tree", [0.45, 0.3, 0.15, 1], int(size) + 2, [size * 0.35, size * 0.6, size * 0.35],
                      second=[0.3, 0.58, 0.24, 1], roughness=0.35)]}]}


def menu_scene():
    islands = [("Big", [0, -1, 14], 6, [0.35, 0.62, 0.3, 1], 3.0, 0.6),
               ("Left", [-9, 2, 18], 3, [0.4, 0.6, 0.32, 1], 2.4, 0.5),
               ("Right", [9, 1, 20], 4, [0.33, 0.58, 0.28, 1], 2.8, 0.7)]
    ease = [[0, 0, 0, 0], [1, 1, 0, 0]]
    ui = "Menu"
    objects = [
        {"template": "AudioManager"},
        # The services are made by whichever scene comes first and kept for the whole run.
        {"template": "Services"},
        sound("Music", "MenuMusic", _is2D=True, _isLoop=True, _playOnAwake=True, _volume=0.5),
        {"name": "Camera", "tag": "MainCamera", "position": [0, 2, 0], "rotation": [8, 0, 0],
         "components": [{"type": "Camera", "_fieldOfView": 60}, {"type": "AudioListener"}]},
        {"name": "Islands", "components": [{"type": "MenuIslands", "_islands": [f"Islands/{n}" for n, *_ in islands],
                                            "_ease": ease}],
         "children": [island(*i) for i in islands]},
        clouds("Clouds", (0, 30), (40, 25), 14, 7, depth=(-12.0, -5.0)),
        {"name": "Controller", "components": [{"type": "MenuController", "_wipeMoneyReward": 500,
                                               "_wipePanel": f"{ui}/Wipe", "_settingsPanel": f"{ui}/Settings",
                                               "_loadingPanel": f"{ui}/Loading", "_confirmPanel": f"{ui}/Confirm",
                                               "_music": "Music", "_musicFadeSeconds": 1.5,
                                               "_keptOnNewGame": KEPT_ON_NEW_GAME}]},
        {"name": ui, "components": [{"type": "Canvas", "_referenceResolution": [1920, 1080]},
                                    {"type": "MenuPanel", "_continueButton": f"{ui}/Continue", "_playButton": f"{ui}/Play",
                                     "_settingsButton": f"{ui}/SettingsButton", "_quitButton": f"{ui}/Quit"}],
         "children": [
             text("Title", [0.2, 0.75], [0.8, 0.92], "menu_title", 72),
             button("Continue", [0.38, 0.54], [0.62, 0.64], "menuContinue", size=40),
             # On a save with nothing to lose this is the way in: a new game.
             button("Play", [0.38, 0.42], [0.62, 0.52], "menuNewGame", size=36),
             button("SettingsButton", [0.38, 0.31], [0.62, 0.4], "menuSettings", size=32),
             button("Quit", [0.38, 0.2], [0.62, 0.29], "menuQuit", size=32),
             {"name": "Confirm", "active": False, "components": [
                 rect([0.3, 0.32], [0.7, 0.68]), {"type": "Image", "_color": [0.06, 0.08, 0.12, 0.96]}],
              "children": [text("Question", [0.06, 0.45], [0.94, 0.92], "menuNewGameConfirm", 32),
                           button("Yes", [0.08, 0.08], [0.46, 0.3], "menuStartOver", (0.55, 0.22, 0.18, 0.95),
                                  on_click=[{"target": "Controller", "component": "MenuController",
                                             "operation": "ConfirmNewGame"}]),
                           button("No", [0.54, 0.08], [0.92, 0.3], "menuCancel",
                                  on_click=[{"target": "Controller", "component": "MenuController",
                                             "operation": "CancelNewGame"}])]},
             {"name": "Settings", "active": False, "components": [
                 rect([0.25, 0.2], [0.75, 0.8]), {"type": "Image", "_color": [0.06, 0.08, 0.12, 0.95]},
                 {"type": "SettingsPanel", "_senseSlider": f"{ui}/Settings/Sense", "_resumeButton": f"{ui}/Settings/Close"}],
              "children": [text("Title", [0, 0.85], [1, 0.97], "menuSettings", 40), slider("Sense", f"{ui}/Settings"),
                           button("Close", [0.35, 0.05], [0.65, 0.18], "close")]},
             {"name": "Wipe", "active": False, "components": [
                 rect([0.3, 0.3], [0.7, 0.7]), {"type": "Image", "_color": [0.06, 0.08, 0.12, 0.95]},
                 {"type": "WipePanel", "_closeButton": f"{ui}/Wipe/Close", "_rewardText": f"{ui}/Wipe/Reward"}],
              "children": [text("Notice", [0.05, 0.55], [0.95, 0.9], "wipe_notice", 28),
                           text("Reward", [0.05, 0.35], [0.95, 0.55], "", 44, _color=[0.95, 0.8, 0.15, 1]),
                           button("Close", [0.35, 0.05], [0.65, 0.22], "close")]},
             {"name": "Loading", "active": False, "components": [rect([0, 0], [1, 1]), {"type": "Image", "_color": [0, 0, 0, 0.8]}],
              "children": [text("Text", [0.3, 0.4], [0.7, 0.6], "menu_loading", 48)]}]}]
    localize(objects)
    write("scenes/Menu.json", {"ambientLight": [0.6, 0.65, 0.75, 1.0], "objects": objects})


def extend(scene):
    pause(scene)
    menu_scene()
