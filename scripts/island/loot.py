"""Loot chests: three chests on the first chunks, and the HUD's loot block that lists what a
chest gave."""
from island.common import write, find, component, sound
from island.ui import panel as ui_panel

# (chunk, position, identifier, consumables, resources)
CHESTS = [
    (0, [-12, 0, 3], "kXbQfTmr", [("AidKit", 2)], [("Money", 300)]),
    (1, [12, 0, 4], "PwLrzcAe", [("ShotgunAmmo", 6)], [("Money", 800), ("Stone", 20)]),
    (2, [-12, 0, -4], "hGuyVnsD", [("AidKit", 1), ("ShotgunAmmo", 10)], [("Money", 2000), ("Ore", 10)]),
    # The fifth chunk's pays for the second ranks its level unlocks.
    (4, [-12, 0, 12], "ZtNwqRbk", [("AidKit", 1)], [("Money", 10000)]),
]
VIEWS = 5


def rect(a0, a1):
    return {"type": "UiRect", "_anchorMin": a0, "_anchorMax": a1, "_sizeDelta": [0, 0]}


def loot_views():
    views = []
    for i in range(VIEWS):
        path = f"Hud/Loot/Content/Item{i}"
        views.append({"name": f"Item{i}", "components": [rect([0, 1 - (i + 1) / VIEWS], [1, 1 - i / VIEWS]),
                                                          {"type": "LootItemUI", "_iconImage": f"{path}/Icon", "_countText": f"{path}/Count"}],
                      "children": [{"name": "Icon", "components": [rect([0, 0.1], [0.25, 0.9]), {"type": "Image"}]},
                                   {"name": "Count", "components": [rect([0.3, 0], [1, 1]), {"type": "Text", "_fontSize": 32,
                                                                                             "_alignment": "MiddleLeft"}]}]})
    return views


def chest(index, position, guid, items, resources, chunk):
    path = f"Island/Chunk{chunk}/View/Chest{index}"
    return {"name": f"Chest{index}", "position": position, "rotation": [0, 90 * (index % 2), 0], "components": [
        {"type": "BoxCollider", "_size": [1.2, 0.8, 0.8], "_center": [0, 0.4, 0]},
        {"type": "InteractiveObject", "_tooltipName": "Chest", "_tooltipAction": "Open"},
        {"type": "InteractiveLocalizationHandler", "_tooltipNameKey": "tooltipChest", "_tooltipActionKey": "tooltipOpen"},
        {"type": "Animator", "_controller": "ChestOpen"},
        {"type": "LootBox", "_guid": guid, "_resources": [{"Material": m, "Count": c} for m, c in resources],
         "_inventoryItems": [{"Item": i, "Count": c} for i, c in items], "_anim": path, "_fx": f"{path}/Glow",
         "_openFx": f"{path}/OpenGlow", "_openSound": f"{path}/OpenSound",
         "_lid": f"{path}/Lid", "_lidOpenPosition": [0, 1.15, -0.3], "_lidOpenRotation": [0, 0, 0]}],
        "children": [
            {"name": "Body", "position": [0, 0.35, 0], "scale": [1.2, 0.7, 0.8],
             "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.5, 0.32, 0.15, 1]}]},
            # Iron bands round the body and a lock plate on its front.
            {"name": "BandL", "position": [-0.38, 0.35, 0], "scale": [0.08, 0.72, 0.82],
             "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.3, 0.3, 0.34, 1]}]},
            {"name": "BandR", "position": [0.38, 0.35, 0], "scale": [0.08, 0.72, 0.82],
             "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.3, 0.3, 0.34, 1]}]},
            {"name": "Lock", "position": [0, 0.55, 0.41], "scale": [0.16, 0.2, 0.04],
             "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.85, 0.7, 0.25, 1]}]},
            {"name": "Lid", "position": [0, 0.75, 0], "scale": [1.25, 0.12, 0.85],
             "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.75, 0.55, 0.2, 1]}]},
            {"name": "Glow", "position": [0, 1.2, 0], "components": [{"type": "SpriteRenderer", "_size": [0.4, 0.4], "_color": [1, 0.9, 0.4, 0.8]}]},
            {"name": "OpenGlow", "active": False, "position": [0, 1.0, 0],
             "components": [{"type": "SpriteRenderer", "_size": [1.2, 1.2], "_color": [1, 0.95, 0.6, 0.6]}]},
            sound("OpenSound", "ChestOpen", _volume=0.8)]}


def extend(scene):
    write("assets/anim/ChestLidOpen.json", {"type": "AnimationClip", "duration": 0.6, "tracks": [
        {"path": "Lid", "property": "PositionY", "keys": [[0, 0.75], [0.6, 1.15]]},
        {"path": "Lid", "property": "PositionZ", "keys": [[0, 0], [0.6, -0.3]]}]})
    write("assets/anim/ChestOpen.json", {"type": "AnimatorController", "parameters": [],
                                         "states": [{"name": "Opening", "clip": "ChestLidOpen"}], "defaultState": "Opening",
                                         "transitions": []})
    objects = scene["objects"]
    # The UI manager's loot block, as a narrow column at the right edge: the left one holds
    # the delivery's progress, three rows deep, and the prompts under it.
    block = ui_panel(scene, "LootBlock")
    component(block, "UiRect").update({"_anchorMin": [0.76, 0.34], "_anchorMax": [0.98, 0.78]})
    block["components"].append({"type": "LootBlockUI", "_itemShowDelay": 0.4, "_hideDelay": 2.0, "_aidIcon": "IconAid",
                                "_shotgunAmmoIcon": "IconShells",
                                "_lootItemViews": [f"Hud/Loot/Content/Item{i}" for i in range(VIEWS)]})
    find(block["children"], "Content").setdefault("children", []).extend(loot_views())
    for index, (chunk, position, guid, items, resources) in enumerate(CHESTS):
        find(objects, f"Island/Chunk{chunk}/View")["children"].append(chest(index, position, guid, items, resources, chunk))
