"""The factory vehicle: its hangar by the start, a rail along the island's right edge with one
station per chunk, the vehicle with turning wheels and its working glow, and the factory
panel with its activation overlay and one block per recipe."""
from island.common import find, localize, sound, write
from island.ui import panel, rect, text, button, image

# After the interface shell, whose factory panel it fills, and the story, whose guide it
# extends.
ORDER = 95

RAIL_X = 12.5
STATION_Z = -5.0       # a station's place on its chunk
HANGAR_Z = -10.0       # station 0, inside the hangar on the first chunk
CHUNK = 30.0
CHUNKS = 6
WAY_TIME = 8.0


def box(name, position, scale, colour, **extra):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": colour}]}
    o.update(extra)
    return o


def hangar():
    doors = [
        {"name": f"Door{side}", "position": [RAIL_X + 1.6 * s, 0, HANGAR_Z + 3.0], "components": [
            {"type": "Rotatable", "_eulerOpened": [0, 100 * s, 0], "_eulerClosed": [0, 0, 0], "_animTime": 0.4},
            {"type": "NavMeshObstacle"}],
         "children": [box("Panel", [-0.8 * s, 1.5, 0], [1.6, 3, 0.15], [0.5, 0.35, 0.25, 1])]}
        for side, s in (("L", -1), ("R", 1))]
    return {"name": "Hangar", "components": [
        {"type": "HangarDoors", "_doors": [f"Island/Chunk0/View/Hangar/Door{side}" for side in "LR"]}],
        "children": [
            box("Roof", [RAIL_X, 3.2, HANGAR_Z], [4, 0.3, 6.4], [0.45, 0.45, 0.5, 1]),
            box("WallL", [RAIL_X - 2, 1.5, HANGAR_Z], [0.2, 3, 6], [0.55, 0.55, 0.6, 1]),
            box("WallR", [RAIL_X + 2, 1.5, HANGAR_Z], [0.2, 3, 6], [0.55, 0.55, 0.6, 1]),
            box("Back", [RAIL_X, 1.5, HANGAR_Z - 3], [4, 3, 0.2], [0.5, 0.5, 0.55, 1])] + doors}


def station(index, local_z):
    return {"name": f"Station{index}", "position": [RAIL_X, 0, local_z], "components": [
        {"type": "FactoryCheckpoint", "_index": index,
         "_wayToNext": f"Island/Chunk{index + 1}/View/WayFrom{index}" if index + 1 < CHUNKS else None}]}


def way_into(chunk):
    """The way from the previous chunk's station to this chunk's, kept on this chunk: the
    vehicle only takes it once this chunk stands."""
    start_z = (HANGAR_Z if chunk == 1 else STATION_Z) - CHUNK
    path = f"Island/Chunk{chunk}/View/WayFrom{chunk - 1}"
    points = [("P0", (start_z + STATION_Z) / 2), ("P1", STATION_Z)]
    return {"name": f"WayFrom{chunk - 1}", "components": [
        {"type": "SplineWay", "_wayTime": WAY_TIME, "_waypoints": [f"{path}/{n}" for n, _ in points]}],
        "children": [{"name": n, "position": [RAIL_X, 0, z], "components": [{"type": "SplineWaypoint"}]}
                     for n, z in points]}


def rails(chunk):
    length = CHUNK
    return [box(f"Rail{side}", [RAIL_X + s * 0.6, 0.05, 0], [0.12, 0.1, length], [0.35, 0.33, 0.32, 1])
            for side, s in (("L", -1), ("R", 1))]


def vehicle():
    base = "Factory"
    wheels = []
    for k, (x, z) in enumerate([(-0.75, 0.9), (0.75, 0.9), (-0.75, -0.9), (0.75, -0.9)]):
        wheels.append({"name": f"Wheel{k}", "position": [x, 0.4, z], "components": [
            {"type": "Wheel", "_distanceToAngleRatio": 143}],
            "children": [{"name": "Tyre", "rotation": [0, 0, 90], "scale": [0.8, 0.12, 0.8], "components": [
                {"type": "MeshRenderer", "_mesh": "Cylinder", "_color": [0.15, 0.15, 0.17, 1]}]},
                {"name": "Spoke", "scale": [0.14, 0.7, 0.1], "position": [0.08 if x > 0 else -0.08, 0, 0], "components": [
                    {"type": "MeshRenderer", "_mesh": "Box", "_color": [0.8, 0.7, 0.2, 1]}]}]})
    return {"name": base, "position": [RAIL_X, 0, HANGAR_Z], "components": [
        {"type": "BoxCollider", "_size": [1.8, 2.2, 3.0], "_center": [0, 1.1, 0]},
        {"type": "SplineAgent", "_wheels": [f"{base}/View/Wheel{k}" for k in range(4)]},
        # Creatures walk round it where it stands; on the rail between stations it is not waited for.
        {"type": "NavMeshObstacle", "_carveOnlyStationary": True},
        {"type": "FactoryObjectController", "_factoryAppearLevel": 2, "_factoryView": f"{base}/View",
         "_conversionFxView": f"{base}/View/Working", "_moveRailsSound": f"{base}/RailsSound"},
        {"type": "InteractiveObject", "_tooltipName": "tooltipFactory", "_tooltipAction": "tooltipOpen"},
        {"type": "InteractiveLocalizationHandler", "_tooltipNameKey": "tooltipFactory", "_tooltipActionKey": "tooltipOpen"},
        {"type": "FactoryInteractionHandler", "_tutorialDialogue": f"{base}"},
        {"type": "DialogueSystemTrigger", "_conversation": "FactoryTalk", "_trigger": "Fired"},
        {"type": "DialogueSystemEvents", "_onConversationEnd": [
            {"target": "Hud/Guide/Step5", "operation": "OnDialogueEnds"}]}],
        "children": [
            {"name": "View", "children": [
                box("Body", [0, 1.0, 0], [1.6, 1.0, 2.8], [0.75, 0.45, 0.2, 1]),
                box("Cabin", [0, 1.9, -0.7], [1.4, 0.9, 1.2], [0.3, 0.5, 0.7, 1]),
                {"name": "Chimney", "position": [0.4, 2.1, 0.8], "scale": [0.35, 0.7, 0.35], "components": [
                    {"type": "MeshRenderer", "_mesh": "Cylinder", "_color": [0.25, 0.25, 0.28, 1]}]},
                {"name": "Working", "active": False, "position": [0.4, 2.8, 0.8], "components": [
                    {"type": "SpriteRenderer", "_color": [1, 0.75, 0.3, 0.9], "_size": [0.7, 0.7]},
                    {"type": "FloatingAnim", "_initOnStart": True, "_customPeriod": 0.5, "_customMoveRange": 0.25}]}]
             + wheels},
            sound("RailsSound", "Rails", _isLoop=True, _volume=0.45)]}


def factory_panel(scene):
    p = panel(scene, "Factory")
    content = find(p["children"], "Content")
    base = "Hud/Factory/Content"
    blocks = []
    for k, (source, target) in enumerate([("Wood", "Planks"), ("Stone", "Bricks"), ("Ore", "Ingot")]):
        b = f"{base}/{source}"
        y0 = 0.68 - 0.3 * k
        blocks.append({"name": source, "components": [
            rect([0.02, y0], [0.98, y0 + 0.27]), {"type": "Image", "_color": [0.12, 0.15, 0.22, 0.9]},
            {"type": "FactoryBlockUI", "_sourceMaterial": source, "_sourceMaterialIndicator": f"{b}/From",
             "_targetMaterialIndicator": f"{b}/To", "_leftToConvertText": f"{b}/Queue",
             "_arrowProgressFill": f"{b}/Arrow/Fill", "_addButton": f"{b}/AddOne", "_addManyButton": f"{b}/AddMany",
             "_recipeText": f"{b}/Recipe", "_timeLeftText": f"{b}/TimeLeft"}],
            "children": [
                # What it makes and what a unit takes, above the materials and the queue.
                text("Recipe", [0.02, 0.72], [0.72, 0.98], "", 24, _alignment="MiddleLeft", _color=[1, 0.9, 0.6, 1]),
                indicator("From", [0.02, 0.1], [0.22, 0.7], b),
                {"name": "Arrow", "components": [rect([0.25, 0.32], [0.5, 0.5]), {"type": "Image", "_color": [0, 0, 0, 0.6]}],
                 "children": [image("Fill", [0, 0], [1, 1], [0.95, 0.75, 0.2, 1], _fillMethod="Horizontal")]},
                text("Queue", [0.25, 0.5], [0.5, 0.7], "", 22),
                text("TimeLeft", [0.25, 0.1], [0.5, 0.3], "", 22),
                indicator("To", [0.52, 0.1], [0.72, 0.7], b),
                button("AddOne", [0.75, 0.55], [0.97, 0.92], "+1", size=26),
                button("AddMany", [0.75, 0.1], [0.97, 0.47], "+10", size=26)]})
    overlay = {"name": "Activate", "components": [rect([0, 0], [1, 1]), {"type": "Image", "_color": [0.05, 0.06, 0.1, 0.97]}],
               "children": [text("Text", [0.1, 0.5], [0.9, 0.85], "factory_activate_text", 30),
                            button("Button", [0.35, 0.25], [0.65, 0.42], "factory_activate", size=32)]}
    content["children"] = blocks + [overlay]
    localize([overlay])
    # The vehicle sets out for its first station as the activation is stored: the doors open
    # before it, quicker than it reaches them.
    p["components"].append({"type": "FactoryPanel", "_panelActivate": f"{base}/Activate",
                            "_activateButton": f"{base}/Activate/Button", "_backButton": "Hud/Factory/Close",
                            "_onActivated": [{"target": "Island/Chunk0/View/Hangar", "component": "HangarDoors",
                                              "operation": "PlayOpenAnimation"}]})


def indicator(name, amin, amax, base):
    path = f"{base}/{name}"
    return {"name": name, "components": [rect(amin, amax),
                                         {"type": "ResourceIndicator", "_icon": f"{path}/Icon", "_countText": f"{path}/Count"}],
            "children": [image("Icon", [0, 0.2], [0.4, 0.8], [1, 1, 1, 1]), text("Count", [0.42, 0], [1, 1], "0", 26)]}


def extend(scene):
    objects = scene["objects"]
    write("assets/conversations/FactoryTalk.json", {"type": "Conversation", "id": 20, "actors": ["Factory", "Player"],
                                                    "lines": [
        {"id": "a", "speaker": "Factory", "text": "factory_tutorial_a", "next": "b"},
        {"id": "b", "speaker": "Factory", "text": "factory_tutorial_b"}]})
    for chunk in range(CHUNKS):
        view = find(objects, f"Island/Chunk{chunk}/View")
        view["children"] += rails(chunk)
        view["children"].append(station(chunk, HANGAR_Z if chunk == 0 else STATION_Z))
        if chunk > 0:
            view["children"].append(way_into(chunk))
    start = find(objects, "Island/Chunk0/View")
    start["children"].append(hangar())
    objects.append(vehicle())
    factory_panel(scene)
    # The guide goes on past the storytellers: find the hangar, then learn the factory.
    guide = find(objects, "Hud/Guide")
    if guide:
        from island.story import guide_step, action
        steps = [guide_step(4, "guide_hangar"), guide_step(5, "guide_factory", complete_on_dialogue=True)]
        localize(steps)
        guide["children"] += steps
        start["children"].append({"name": "GuideHangar", "layer": "Triggers", "position": [RAIL_X - 3, 0, HANGAR_Z + 5],
                                  "components": [
            {"type": "BoxCollider", "_isTrigger": True, "_size": [5, 4, 5], "_center": [0, 2, 0]},
            {"type": "SimpleTrigger", "_targetTags": ["Player"], "_enterAction": [action("Hud/Guide/Step4", "OnComplete")]}]})
