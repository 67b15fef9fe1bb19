"""The interface shell on the HUD canvas: the UI manager with its panels, bars, notice and
touch buttons, the level progress block and the quick-slot row."""
from island.common import find, component, write, localize

# Panel key (as the UI manager names it) -> object name under Hud, title, shown at start.
PANELS = {
    "Pause": ("Pause", "Paused", False),
    "Shop": ("Shop", "Shop", False),
    "Factory": ("Factory", "Factory", False),
    "Prelude": ("Prelude", "", False),
    "Epilogue": ("Epilogue", "", False),
    "DialogueHolder": ("Dialogue", "", True),
    "LootBlock": ("Loot", "Loot", False),
}
FIELDS = {"Pause": "_pausePanel", "Shop": "_shopPanel", "Factory": "_factoryPanel", "Prelude": "_preludePanel",
          "Epilogue": "_epiloguePanel", "DialogueHolder": "_dialogueHolder", "LootBlock": "_lootBlock"}
MODAL = {"Pause": "ShowPauseMenu", "Shop": "ShowShop", "Factory": "ShowFactory"}


def rect(amin, amax, **kw):
    r = {"type": "UiRect", "_anchorMin": amin, "_anchorMax": amax, "_sizeDelta": [0, 0]}
    r.update(kw)
    return r


def text(name, amin, amax, value="", size=28, **kw):
    t = {"type": "Text", "_text": value, "_fontSize": size}
    t.update(kw)
    return {"name": name, "components": [rect(amin, amax), t]}


def image(name, amin, amax, colour, **kw):
    i = {"type": "Image", "_color": colour}
    i.update(kw)
    return {"name": name, "components": [rect(amin, amax), i]}


def button(name, amin, amax, label, colour=(0.2, 0.25, 0.35, 0.9), on_click=None, size=28):
    b = {"type": "Button"}
    if on_click:
        b["_onClick"] = on_click
    return {"name": name, "components": [rect(amin, amax), {"type": "Image", "_color": list(colour)}, b],
            "children": [text("Label", [0, 0], [1, 1], label, size)]}


def hide_call(key):
    if key in MODAL:
        return [{"target": "Hud", "component": "ManagerUI", "operation": MODAL[key], "argument": False}]
    return [{"target": "Hud", "component": "ManagerUI", "operation": "HidePanel", "argument": key}]


def panel(scene, key):
    """The authored object of a panel ("Shop", "Factory", ...) under Hud, made on first use
    with a backdrop, a title and a Close button, so feature modules can fill it in any order.
    Its contents go in its "Content" child."""
    name, title, shown = PANELS[key]
    hud = find(scene["objects"], "Hud")
    existing = find(hud.setdefault("children", []), name)
    if existing:
        return existing
    if key == "DialogueHolder":
        # A holder, not a window: it stays shown and its box appears only while a
        # conversation runs, so its close path is inside the box.
        obj = {"name": name, "active": shown, "components": [rect([0, 0], [1, 1])], "children": [
            {"name": "Box", "active": False, "components": [rect([0.2, 0.05], [0.8, 0.3]), {"type": "Image", "_color": [0.05, 0.07, 0.1, 0.85]}],
             "children": [{"name": "Content", "components": [rect([0, 0], [1, 1])]},
                          button("Close", [0.92, 0.8], [0.99, 0.97], "X",
                                 on_click=hide_call(key))]}]}
    else:
        obj = {"name": name, "active": shown, "components": [rect([0.15, 0.12], [0.85, 0.88]), {"type": "Image", "_color": [0.06, 0.08, 0.12, 0.92]}],
               "children": [text("Title", [0, 0.88], [1, 0.98], title, 44),
                            {"name": "Content", "components": [rect([0.03, 0.12], [0.97, 0.86])]},
                            button("Close", [0.4, 0.02], [0.6, 0.1], "close", on_click=hide_call(key))]}
        localize(obj["children"], {"close"})
    hud["children"].append(obj)
    return obj


def progress_view(k):
    base = f"Hud/LevelProgress/Row{k}"
    return {"name": f"Row{k}", "active": False, "components": [
        rect([0, 0.66 - 0.33 * k], [1, 0.98 - 0.33 * k]),
        {"type": "ResourceProgressView", "_icon": f"{base}/Icon", "_countText": f"{base}/Count", "_completeMark": f"{base}/Mark",
         "_metMark": "IconTick", "_unmetMark": "IconCross"}],
        "children": [image("Icon", [0, 0.1], [0.22, 0.9], [1, 1, 1, 1]),
                     text("Count", [0.25, 0], [0.8, 1], "", 30),
                     image("Mark", [0.84, 0.2], [0.98, 0.8], [1, 0.25, 0.2, 1])]}


def slot_row():
    # One view of a quick slot; the row's prototype is placed from it and copies made of it.
    write("templates/QuickSlotView.json", {"name": "Slot", "components": [
        rect([0, 0], [0, 1], _sizeDelta=[70, 0], _pivot=[0, 0.5]),
        {"type": "Image", "_color": [0.15, 0.18, 0.25, 0.85]},
        {"type": "Button"},
        {"type": "QuickSlotItemView", "_background": "", "_label": "Label",
         "_normalColor": [0.15, 0.18, 0.25, 0.85], "_selectedColor": [0.95, 0.75, 0.2, 0.95], "_spacing": 76},
        {"type": "HUDInventoryItemButton"}],
        "children": [text("Label", [0, 0], [1, 1], "", 18)]})
    return {"name": "Slots", "components": [rect([0.3, 0.02], [0.7, 0.1]),
            {"type": "HudMobileInventory", "m_ItemPrototype": "Hud/Slots/Slot0", "_slotTemplate": "QuickSlotView"}],
            "children": [{"template": "QuickSlotView", "name": "Slot0"}]}


def extend(scene):
    hud = find(scene["objects"], "Hud")
    children = hud.setdefault("children", [])
    # The UI manager lays the indicators out for the active materials itself.
    indicators = []
    for m in ["Wood", "Stone", "Planks"]:
        c = component(find(children, m), "ResourceIndicator")
        c["_selfInit"] = False
        indicators.append(f"Hud/{m}")


    bar = lambda name, amin, amax, colour: {"name": name, "active": False, "components": [
        rect(amin, amax), {"type": "Image", "_color": [0, 0, 0, 0.6]}, {"type": "FantomHealthBlock", "_healthFillImage": f"Hud/{name}/Fill"}],
        "children": [image("Fill", [0, 0], [1, 1], colour, _fillMethod="Horizontal")]}
    children.append(bar("FantomHealth", [0.3, 0.86], [0.7, 0.89], [0.8, 0.15, 0.2, 1]))
    children.append(bar("BeamTimer", [0.4, 0.82], [0.6, 0.84], [0.4, 0.8, 1, 1]))
    children.append({"name": "NoAds", "active": False, "components": [
        rect([0.35, 0.45], [0.65, 0.55]), {"type": "Image", "_color": [0.1, 0.1, 0.1, 0.9]},
        {"type": "TemporaryElement", "_showTime": 3, "_closeButton": "Hud/NoAds/Close"}],
        "children": [text("Text", [0.05, 0], [0.85, 1], "noAdsAvailable", 28),
                     button("Close", [0.87, 0.2], [0.98, 0.8], "X")]})
    children.append({"name": "Touch", "components": [rect([0, 0], [1, 1])], "children": [
        button("Fire", [0.87, 0.16], [0.97, 0.3], "touchFire", (0.7, 0.25, 0.2, 0.85)),
        button("Interact", [0.76, 0.16], [0.86, 0.3], "touchUse", (0.25, 0.5, 0.3, 0.85)),
        button("AidButton", [0.8, 0.05], [0.87, 0.11], "+", (0.3, 0.6, 0.35, 0.85), size=36),
        button("PauseButton", [0.94, 0.91], [0.99, 0.98], "II", (0.25, 0.3, 0.4, 0.85), size=32)]})

    children.append({"name": "LevelProgress", "components": [rect([0.02, 0.62], [0.2, 0.88]), {"type": "LevelProgressBlock",
                     "_resourcesViews": [f"Hud/LevelProgress/Row{k}" for k in range(3)]}],
                     "children": [progress_view(k) for k in range(3)]})
    children.append(slot_row())
    # What the aim rests on, under the crosshair.
    children.append({"name": "Tooltip", "components": [rect([0.35, 0.36], [0.65, 0.46]), {"type": "InteractionTooltip",
                     "_view": "Hud/Tooltip/Box", "_nameText": "Hud/Tooltip/Box/Name", "_actionText": "Hud/Tooltip/Box/Action"}],
                     "children": [{"name": "Box", "active": False, "components": [rect([0, 0], [1, 1])], "children": [
                         text("Name", [0, 0.5], [1, 1], "", 30), text("Action", [0, 0], [1, 0.5], "", 24, _color=[1, 0.9, 0.5, 1])]}]})
    localize([find(children, "NoAds"), find(children, "Touch")])

    for key in PANELS:
        panel(scene, key)
    # Panels come last, so they are drawn over the rest of the HUD and take its clicks.
    names = {PANELS[k][0] for k in PANELS}
    children.sort(key=lambda o: o.get("name") in names)

    hud["components"].append({"type": "ManagerUI",
        **{FIELDS[k]: f"Hud/{PANELS[k][0]}" for k in PANELS},
        "_resourceIndicators": indicators,
        "_fantomHealthBlock": "Hud/FantomHealth", "_powerupBeamTimerBlock": "Hud/BeamTimer",
        "_noAdsAvailableBlock": "Hud/NoAds", "_adNotification": "Hud/AdNotification",
        "_fireButton": "Hud/Touch/Fire", "_interactButton": "Hud/Touch/Interact",
        "_aidButton": "Hud/Touch/AidButton", "_pauseButton": "Hud/Touch/PauseButton"})
