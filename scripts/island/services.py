"""The services every scene shares (ads, analytics), the timed ads with their HUD countdown
and house-ad panel, the prompts of what the player can do now, the debug text and a sign whose artwork and tooltip
follow the player's language."""
from .common import write, find, component
from .ui import PANELS, panel


def full(**kw):
    rect = {"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}
    rect.update(kw)
    return rect


def rect(lo, hi):
    return full(_anchorMin=lo, _anchorMax=hi)


def label(name, lo, hi, size, key=None, text="", align="MiddleCenter", upper=False, color=None):
    components = [rect(lo, hi), {"type": "Text", "_fontSize": size, "_text": text, "_alignment": align}]
    if color:
        components[1]["_color"] = color
    if key:
        components.append({"type": "TextLocalization", "_itemName": key, "_isUpperCase": upper})
    return {"name": name, "components": components}


def hud_elements():
    return [
        {"name": "AdNotification", "active": False, "components": [
            rect([0.35, 0.8], [0.65, 0.86]), {"type": "Image", "_color": [0, 0, 0, 0.55]},
            {"type": "AdNotificationBlock", "_notificationText": "Hud/AdNotification/Text", "_hideDelay": 1.0}],
         "children": [label("Text", [0, 0], [1, 1], 34)]},
        # What the player can do now, led by its button ("R Reload"), above the status block.
        {"name": "Prompts", "components": [
            rect([0.02, 0.15], [0.3, 0.3]),
            {"type": "Text", "_fontSize": 28, "_alignment": "LowerLeft", "_color": [1, 0.9, 0.5, 1]},
            {"type": "ContextPrompts", "_text": "Hud/Prompts", "_reloadBelow": 0.34, "_aidBelow": 0.6}]},
        {"name": "Debug", "components": [
            rect([0.8, 0.8], [0.99, 0.9]),
            {"type": "Text", "_fontSize": 20, "_alignment": "UpperRight", "_color": [1, 1, 0.6, 0.8]},
            {"type": "DebugText", "_text": "Hud/Debug"}, {"type": "FrameCounter"}]},
    ]


def ad_canvas():
    return {"name": "AdCanvas", "components": [
        {"type": "Canvas", "_referenceResolution": [1920, 1080], "_sortOrder": 100},
        {"type": "AdPanel", "_panel": "AdCanvas/Panel", "_countdownText": "AdCanvas/Panel/Countdown",
         "_closeButton": "AdCanvas/Panel/Close"}],
        # The backdrop is a button that does nothing, so no click reaches the HUD below.
        "children": [{"name": "Panel", "active": False, "components": [full(), {"type": "Image", "_color": [0.08, 0.12, 0.2, 0.97]},
                                                                     {"type": "Button"}],
                      "children": [
            label("Label", [0.02, 0.92], [0.3, 0.98], 28, key="adLabel", align="MiddleLeft", upper=True, color=[1, 1, 1, 0.6]),
            label("Body", [0.1, 0.45], [0.9, 0.65], 64, key="adHouseText"),
            label("Countdown", [0.88, 0.9], [0.98, 0.98], 40),
            {"name": "Close", "components": [rect([0.42, 0.18], [0.58, 0.28]), {"type": "Image", "_color": [0.2, 0.5, 0.3, 1]},
                                              {"type": "Button"}],
             "children": [label("Text", [0, 0], [1, 1], 36, key="close")]}]}]}


def sign():
    # Artwork with words painted in: one board per language version.
    def board(name, text, active):
        return {"name": name, "active": active, "children": [
            {"name": "Canvas", "position": [0, 2.2, -0.07],
             "components": [{"type": "Canvas", "_mode": "WorldSpace", "_worldSize": [2, 0.8]}],
             "children": [{"name": "Text", "components": [full(), {"type": "Text", "_text": text, "_fontSize": 40, "_color": [0.2, 0.12, 0.05, 1]}]}]}]}
    return {"name": "Sign", "position": [5, 0, -3], "rotation": [0, 30, 0], "components": [
        {"type": "BoxCollider", "_size": [2.2, 1, 0.1], "_center": [0, 2.2, 0]},
        {"type": "InteractiveObject"},
        {"type": "InteractiveLocalizationHandler", "_tooltipNameKey": "tooltipBoard", "_tooltipActionKey": "tooltipRead"},
        {"type": "SimpleObjectLocalization", "_russianObject": "Sign/Russian", "_defaultObject": "Sign/Default"}],
        "children": [
            {"name": "Post", "position": [0, 0.9, 0], "scale": [0.15, 1.8, 0.15], "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.45, 0.3, 0.15, 1]}]},
            {"name": "Board", "position": [0, 2.2, 0], "scale": [2.2, 0.9, 0.1], "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.85, 0.75, 0.55, 1]}]},
            board("Default", "ISLANDS", True), board("Russian", "ОСТРОВА", False)]}


# The interface shell's panels: their titles and Close buttons in the player's language.
PANEL_TITLES = {"Pause": "menuPause", "Shop": "shopTitle", "Factory": "factoryTitle", "LootBlock": "noticeLoot"}


def localize_panels(scene):
    for key in PANELS:  # made in the shell's own order
        panel(scene, key)
    for key, title in PANEL_TITLES.items():
        obj = panel(scene, key)
        for path, item in (("Title", title), ("Close/Label", "close")):
            target = find(obj.get("children", []), path)
            if target and not component(target, "TextLocalization"):
                target["components"].append({"type": "TextLocalization", "_itemName": item})


def extend(scene):
    localize_panels(scene)
    write("templates/Services.json", {"name": "Services", "components": [
        {"type": "AnalyticManager"},
        {"type": "AdsManager", "_moneyReward": 50, "_showStartAd": False, "_adNotificationTimeSec": 3, "_managerIds": ["house"]}]})
    objects = scene["objects"]
    objects.insert(1, {"template": "Services"})
    hud = find(objects, "Hud")
    hud["components"].append({"type": "CursorUnlocker", "_forceUnlock": False})
    hud["children"] += hud_elements()
    objects.append(ad_canvas())
    objects.append({"name": "AdsTimer", "components": [
        {"type": "AdsTimer", "_adDelaySec": 180}]})
    objects.append(sign())
