"""The power-up beam: the player's boost settings, its charge button on the HUD (the timer bar is
the UI manager's), and beam charges lying on the island."""
from island.common import find, component, sound, localize, write

# (chunk, position): the first lies by the start, where a new player finds it.
CHARGES = [(0, [-3, 0, -13]), (2, [4, 0, 6]), (4, [-4, 0, 2])]


def rect(a0, a1):
    return {"type": "UiRect", "_anchorMin": a0, "_anchorMax": a1, "_sizeDelta": [0, 0]}


def hud():
    return [
        {"name": "Beam", "components": [rect([0.88, 0.2], [0.96, 0.3]), {"type": "Image", "_color": [0.2, 0.6, 0.8, 0.9]},
                                        {"type": "Button"},
                                        {"type": "PowerupBeamButton", "_countText": "Hud/Beam/Back/Count", "_countBackImage": "Hud/Beam/Back",
                                         "_blinkColor": [1, 1, 0.3, 1], "_blinkPeriodSec": 0.15, "_blinksCount": 4,
                                         "_adIcon": "Hud/Beam/Ad", "_noAdsBlock": "Hud/NoAds"}],
         "children": [
             {"name": "Label", "components": [rect([0, 0.5], [1, 1]), {"type": "Text", "_text": "touchBeam", "_fontSize": 26}]},
             {"name": "Back", "components": [rect([0.3, 0.05], [0.7, 0.5]), {"type": "Image", "_color": [0, 0, 0, 1]}],
              "children": [{"name": "Count", "components": [rect([0, 0], [1, 1]), {"type": "Text", "_fontSize": 28}]}]},
             {"name": "Ad", "active": False, "components": [rect([0.72, 0.05], [0.98, 0.45]), {"type": "Text", "_text": "touchAd", "_fontSize": 20,
                                                                                               "_color": [1, 0.8, 0.2, 1]}]}]}]


def charge(i, chunk, position):
    path = f"Island/Chunk{chunk}/View/BeamCharge{i}"
    return {"name": f"BeamCharge{i}", "layer": "Triggers", "position": position, "components": [
        {"type": "SphereCollider", "_isTrigger": True, "_radius": 0.9, "_center": [0, 0.8, 0]},
        {"type": "ResourceTransferAnimView", "_doNotDestroy": False, "_collectSound": f"{path}/Collect"},
        {"type": "PowerupBeamCollectable", "_flightTime": 0.4},
        # The first charge ever collected tells what it is for.
        {"type": "DialogueSystemTrigger", "_conversation": "BeamTalk", "_trigger": "Fired"}],
        "children": [
            {"name": "Model", "position": [0, 0.8, 0], "scale": [0.45, 0.45, 0.45],
             "components": [{"type": "MeshRenderer", "_mesh": "Sphere", "_color": [0.4, 0.9, 1, 1]}]},
            sound("Collect", "GetPowerupBeam", _volume=0.6)]}


def extend(scene):
    write("assets/conversations/BeamTalk.json", {"type": "Conversation", "id": 21, "actors": ["Player"], "lines": [
        {"id": "a", "speaker": "Player", "text": "beam_intro_a", "next": "b"},
        {"id": "b", "speaker": "Player", "text": "beam_intro_b"}]})
    objects = scene["objects"]
    beam = hud()
    localize(beam)
    find(objects, "Hud")["children"].extend(beam)
    powerups = component(find(objects, "Player"), "PowerupController")
    powerups.update({"_rayPowerupTime": 10, "_rayPowerRatio": 3, "_rayDistanceRatio": 2})
    for i, (chunk, position) in enumerate(CHARGES):
        find(objects, f"Island/Chunk{chunk}/View")["children"].append(charge(i, chunk, position))
