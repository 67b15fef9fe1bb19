"""The interface shell on the HUD canvas: the UI manager with its panels, bars, notice and
touch buttons, the level progress block and the quick-slot row."""
from island.common import find, component, write, localize
from island.weapons import SLOTS

# Panel key (as the UI manager names it) -> object name under Hud, title, shown at start, and
# its Close slot: "hide" (a button that hides the panel), "plain" (a button whose click the
# panel's own component answers), None (no close: the panel ends by itself).
PANELS = {
    "Pause": ("Pause", "Paused", False, "hide"),
    "Shop": ("Shop", "Shop", False, "hide"),
    # Leaving the factory is its back button: it is what stores an activation.
    "Factory": ("Factory", "Factory", False, "plain"),
    # The prelude ends with its own button.
    "Prelude": ("Prelude", "", False, None),
    "Epilogue": ("Epilogue", "", False, "hide"),
    # Talking is not closed with an X: the conversation ends with its last line.
    "DialogueHolder": ("Dialogue", "", True, None),
    "LootBlock": ("Loot", "Loot", False, "hide"),
}
FIELDS = {"Pause": "_pausePanel", "Shop": "_shopPanel", "Factory": "_factoryPanel", "Prelude": "_preludePanel",
          "Epilogue": "_epiloguePanel", "DialogueHolder": "_dialogueHolder", "LootBlock": "_lootBlock"}
MODAL = {"Pause": "ShowPauseMenu", "Shop": "ShowShop", "Factory": "ShowFactory"}


# Where widgets stand on a screen taller than wide (a phone upright, a 720x1280 window), whose
# canvas is about 1080 units wide and 1920 tall: path under Hud -> anchors.
PORTRAIT = {
    # The holdings fill the top row; the level reads under it.
    **{m: ([0.01 + 0.14 * k, 0.945], [0.135 + 0.14 * k, 0.985])
       for k, m in enumerate(["Wood", "Stone", "Ore", "Planks", "Bricks", "Ingot", "Money"])},
    "Level": ([0.42, 0.895], [0.58, 0.935]),
    "FantomHealth": ([0.08, 0.87], [0.84, 0.885]), "BeamTimer": ([0.25, 0.855], [0.75, 0.865]),
    "LevelProgress": ([0.02, 0.7], [0.62, 0.84]),
    "Tooltip": ([0.1, 0.38], [0.9, 0.46]),
    "Status": ([0.02, 0.12], [0.46, 0.18]),
    "Prompts": ([0.02, 0.19], [0.6, 0.3]),
    "Beam": ([0.76, 0.33], [0.97, 0.41]),
    "Touch/Phone/Fire": ([0.76, 0.2], [0.97, 0.31]), "Touch/Phone/Interact": ([0.52, 0.2], [0.73, 0.31]),
    "Touch/Phone/AidButton": ([0.8, 0.12], [0.95, 0.18]), "Touch/PauseButton": ([0.87, 0.87], [0.98, 0.935]),
    "Dialogue/Box": ([0.03, 0.04], [0.97, 0.3]),
}
PORTRAIT_PANEL = ([0.03, 0.08], [0.97, 0.92])
# Panels that share the screen with the play rather than take it: the loot block stands
# between the progress block and the tooltip.
PORTRAIT_PANEL_OWN = {"LootBlock": ([0.55, 0.47], [0.97, 0.69])}


def portrait(obj, amin, amax):
    """A widget's place on a portrait screen; its component swaps the anchors."""
    obj["components"].append({"type": "PortraitAnchors", "_portraitAnchorMin": amin, "_portraitAnchorMax": amax})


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
    with a backdrop, a title and the Close button its slot in PANELS names, so feature modules
    can fill it in any order. Its contents go in its "Content" child."""
    name, title, shown, close = PANELS[key]
    on_click = hide_call(key) if close == "hide" else None
    hud = find(scene["objects"], "Hud")
    existing = find(hud.setdefault("children", []), name)
    if existing:
        return existing
    if key == "DialogueHolder":
        # A holder, not a window: it stays shown and its box appears only while a
        # conversation runs, so its close path is inside the box.
        obj = {"name": name, "active": shown, "components": [rect([0, 0], [1, 1])], "children": [
            {"name": "Box", "active": False, "components": [rect([0.2, 0.05], [0.8, 0.3]), {"type": "Image", "_color": [0.05, 0.07, 0.1, 0.85]}],
             "children": [{"name": "Content", "components": [rect([0, 0], [1, 1])]}] +
                         ([button("Close", [0.92, 0.8], [0.99, 0.97], "X", on_click=on_click)] if close else [])}]}
    else:
        obj = {"name": name, "active": shown, "components": [rect([0.15, 0.12], [0.85, 0.88]), {"type": "Image", "_color": [0.06, 0.08, 0.12, 0.92]}],
               "children": [text("Title", [0, 0.88], [1, 0.98], title, 44),
                            {"name": "Content", "components": [rect([0.03, 0.12], [0.97, 0.86])]}] +
                           ([button("Close", [0.4, 0.02], [0.6, 0.1], "close", on_click=on_click)] if close else [])}
        localize(obj["children"], {"close"})
    hud["children"].append(obj)
    return obj


def progress_view(k):
    base = f"Hud/LevelProgress/Row{k}"
    return {"name": f"Row{k}", "active": False, "components": [
        rect([0, 0.66 - 0.33 * k], [1, 0.98 - 0.33 * k]),
        # The player's holding against what the receiver still misses, each number named.
        {"type": "ResourceProgressView", "_icon": f"{base}/Icon", "_countText": f"{base}/Count", "_completeMark": f"{base}/Mark",
         "_format": "progressCarried", "_metMark": "IconTick", "_unmetMark": "IconCross"}],
        "children": [image("Icon", [0, 0.15], [0.12, 0.85], [1, 1, 1, 1]),
                     text("Count", [0.14, 0], [0.9, 1], "", 26, _alignment="MiddleLeft"),
                     image("Mark", [0.92, 0.25], [0.99, 0.75], [1, 0.25, 0.2, 1])]}


SLOT_WIDTH, SLOT_GAP = 120, 6


def slot_row(slots):
    # One view of a quick slot; the row's prototype is placed from it and copies made of it.
    # Wide enough for the longest name in the largest language's letters.
    write("templates/QuickSlotView.json", {"name": "Slot", "components": [
        rect([0, 0], [0, 1], _sizeDelta=[SLOT_WIDTH, 0], _pivot=[0, 0.5]),
        {"type": "Image", "_color": [0.15, 0.18, 0.25, 0.85]},
        {"type": "Button"},
        {"type": "QuickSlotItemView", "_background": "", "_label": "Label",
         "_normalColor": [0.15, 0.18, 0.25, 0.85], "_selectedColor": [0.95, 0.75, 0.2, 0.95], "_spacing": SLOT_WIDTH + SLOT_GAP},
        {"type": "HUDInventoryItemButton"}],
        "children": [text("Label", [0, 0], [1, 1], "", 20)]})
    # The row is as wide as the slots the player's inventory has, centred on any screen.
    width = slots * (SLOT_WIDTH + SLOT_GAP) - SLOT_GAP
    return {"name": "Slots", "components": [rect([0.5, 0.02], [0.5, 0.1], _sizeDelta=[width, 0]),
            {"type": "HudMobileInventory", "m_ItemPrototype": "Hud/Slots/Slot0", "_slotTemplate": "QuickSlotView"}],
            "children": [{"template": "QuickSlotView", "name": "Slot0"}]}


def status_block():
    """The player's health bar with its number and the held gun's rounds, bottom left."""
    return {"name": "Status", "components": [rect([0.02, 0.03], [0.22, 0.13]), {"type": "PlayerStatusBlock",
            "_healthBar": "Hud/Status/Health", "_healthFill": "Hud/Status/Health/Fill", "_healthText": "Hud/Status/Health/Value",
            "_ammo": "Hud/Status/Ammo", "_ammoText": "Hud/Status/Ammo/Value"}],
            "children": [
                {"name": "Health", "components": [rect([0, 0.6], [1, 1]), {"type": "Image", "_color": [0, 0, 0, 0.6]}], "children": [
                    image("Fill", [0, 0], [1, 1], [0.3, 0.75, 0.35, 1], _fillMethod="Horizontal"),
                    text("Value", [0, 0], [1, 1], "", 26)]},
                {"name": "Ammo", "active": False, "components": [rect([0, 0], [1, 0.5])], "children": [
                    text("Value", [0, 0], [1, 1], "", 34, _alignment="MiddleLeft")]}]}


def hit_mark():
    """Where a hit came from: a mark on a ring round the crosshair, placed by its component."""
    return {"name": "HitMark", "components": [rect([0.5, 0.5], [0.5, 0.5]),
            {"type": "HitDirectionMark", "_mark": "Hud/HitMark/Mark", "_image": "Hud/HitMark/Mark", "_radius": 170, "_showTime": 1.2}],
            "children": [{"name": "Mark", "active": False, "components": [
                rect([0.5, 0.5], [0.5, 0.5], _sizeDelta=[34, 34]), {"type": "Image", "_color": [0.9, 0.15, 0.1, 1]}]}]}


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
    # The phone's buttons ("Phone": the UI manager shows them for touch play only) and the
    # pause button, which a free mouse clicks too.
    children.append({"name": "Touch", "components": [rect([0, 0], [1, 1])], "children": [
        {"name": "Phone", "active": False, "components": [rect([0, 0], [1, 1])], "children": [
            button("Fire", [0.87, 0.16], [0.97, 0.3], "touchFire", (0.7, 0.25, 0.2, 0.85)),
            button("Interact", [0.76, 0.16], [0.86, 0.3], "touchUse", (0.25, 0.5, 0.3, 0.85)),
            button("AidButton", [0.8, 0.05], [0.87, 0.11], "+", (0.3, 0.6, 0.35, 0.85), size=36)]},
        button("PauseButton", [0.94, 0.91], [0.99, 0.98], "II", (0.25, 0.3, 0.4, 0.85), size=32)]})

    children.append({"name": "LevelProgress", "components": [rect([0.02, 0.62], [0.3, 0.88]), {"type": "LevelProgressBlock",
                     "_resourcesViews": [f"Hud/LevelProgress/Row{k}" for k in range(3)]}],
                     "children": [progress_view(k) for k in range(3)]})
    children.append(slot_row(SLOTS))
    children.append(status_block())
    children.append(hit_mark())
    # What the aim rests on, under the crosshair.
    children.append({"name": "Tooltip", "components": [rect([0.35, 0.36], [0.65, 0.46]), {"type": "InteractionTooltip",
                     "_view": "Hud/Tooltip/Box", "_nameText": "Hud/Tooltip/Box/Name", "_actionText": "Hud/Tooltip/Box/Action"}],
                     "children": [{"name": "Box", "active": False, "components": [rect([0, 0], [1, 1])], "children": [
                         text("Name", [0, 0.5], [1, 1], "", 30), text("Action", [0, 0], [1, 0.5], "", 24, _color=[1, 0.9, 0.5, 1])]}]})
    localize([find(children, "NoAds"), find(children, "Touch")])

    for key in PANELS:
        panel(scene, key)
    # Money runs to five figures and more: its count gets the room up to the level's display.
    component(find(children, "Money"), "UiRect")["_anchorMax"][0] = 0.448
    for path, (amin, amax) in PORTRAIT.items():
        portrait(find(children, path), amin, amax)
    for key in PANELS:
        if key != "DialogueHolder":
            portrait(panel(scene, key), *PORTRAIT_PANEL_OWN.get(key, PORTRAIT_PANEL))
    # Panels come last, so they are drawn over the rest of the HUD and take its clicks.
    names = {PANELS[k][0] for k in PANELS}
    children.sort(key=lambda o: o.get("name") in names)

    hud["components"].append({"type": "ManagerUI",
        **{FIELDS[k]: f"Hud/{PANELS[k][0]}" for k in PANELS},
        "_resourceIndicators": indicators,
        "_fantomHealthBlock": "Hud/FantomHealth", "_powerupBeamTimerBlock": "Hud/BeamTimer",
        "_noAdsAvailableBlock": "Hud/NoAds", "_adNotification": "Hud/AdNotification",
        "_touchButtons": "Hud/Touch/Phone", "_fireButton": "Hud/Touch/Phone/Fire", "_interactButton": "Hud/Touch/Phone/Interact",
        "_aidButton": "Hud/Touch/Phone/AidButton", "_pauseButton": "Hud/Touch/PauseButton"})
