#!/usr/bin/env python3
"""Writes the built-in island: the Default scene, the source, receiver and piece templates,
the receivers' demands and the pipe animation. Run it after changing the layout below;
the JSON it writes is the content the game loads. Change the generator, never the JSON it
wrote: the next run writes it anew, and a test (scripts/check-content.py) fails while the
committed content differs from what this writes.
Features beyond the island loop live in scripts/island/, one module each."""
import importlib
import json
import os
import pkgutil
import sys

sys.path.insert(0, os.path.dirname(__file__))
from island.common import *  # noqa: E402,F401,F403


def source_template(name, material, amount, hp, respawn, size, model, extra_children):
    parts = []
    for i, (x, y, z) in enumerate([(0.3, 0.4, 0), (-0.3, 0.4, 0.2), (0, 0.9, -0.3)]):
        parts.append({"name": f"P{i}", "position": [x, y * size[1], z], "layer": "Sources", "tag": "Resource", "components": [
            {"type": "BoxCollider", "_size": [0.35, 0.35, 0.35]},
            {"type": "Rigidbody", "_isKinematic": True, "_mass": 0.3},
            shape("Rock", COLOURS[material], i, [0.35, 0.35, 0.35], roughness=0.6),
            trail(COLOURS[material]),
            {"type": "MaterialSourcePartView", "_collectSound": f"Broken/P{i}/Collect"}],
            "children": [sound("Collect", "PieceArrive", _volume=0.5)]})
    write(f"templates/{name}.json", {
        "name": name, "tag": "Resource", "layer": "Sources", "components": [
            # The whole-model collider sits on the source's own object: the power beam's sweep
            # finds sources by the collider it strikes.
            {"type": "BoxCollider", "_size": size, "_center": [0, size[1] / 2, 0]},
            {"type": "ResourceImpactHandler"},
            {"type": "Health", "_maxHp": hp},
            {"type": "MaterialSource", "_material": material, "_materialAmount": amount, "_respawnDelay": respawn,
             "_partsCollectDelay": 1.0, "_partsCollectAnimTime": 0.6, "_breakSound": "BreakSound", "_respawnSound": "RespawnSound"},
            {"type": "MaterialSourceView", "_mainCollider": "", "_renderer": "Model", "_destroyedView": "Broken",
             "_destroyedParts": ["Broken/P0", "Broken/P1", "Broken/P2"], "_partsExplosionForce": 40, "_partsExplosionRadius": 3,
             "_respawnAnimEase": [[0, 0], [0.7, 1.1], [1, 1]], "_respawnAnimTime": 0.8,
             "_highlightedAnimRange": 4, "_highlightedAnimPeriodSec": 0.08}],
        "children": [
            # The model's shape fills its own box, so it is not scaled by the collider's size.
            {"name": "Model", "position": [0, model["_shapeParams"]["size"][1] / 2, 0], "components": [model]},
            {"name": "Broken", "active": False, "children": parts + [
                {"name": "Dust", "position": [0, size[1] / 2, 0], "components": [burst(COLOURS[material])]}]}] + extra_children + [
            sound("BreakSound", "SourceBreak"),
            sound("RespawnSound", "EnoughResources", _volume=0.3)]})


def piece_template(material):
    write(f"templates/Piece_{material}.json", {
        "name": f"Piece_{material}", "layer": "Effects",
        "components": [{"type": "ResourceTransferAnimView", "_doNotDestroy": False, "_collectSound": "Collect"}],
        "children": [
            {"name": "Model", "scale": [0.25, 0.25, 0.25], "components": [shape("Rock", COLOURS[material], MATERIALS.index(material), [1, 1, 1], roughness=0.6),
                                                                       trail(COLOURS[material])]},
            sound("Collect", "PieceArrive", _volume=0.45)]})


def receiver_template():
    views = []
    for i in range(3):
        views.append({"name": f"View{i}", "components": [
            {"type": "UiRect", "_anchorMin": [0, 1 - (i + 1) / 3], "_anchorMax": [1, 1 - i / 3], "_sizeDelta": [0, 0]},
            {"type": "ResourceProgressView", "_icon": f"Canvas/View{i}/Icon", "_countText": f"Canvas/View{i}/Count",
             "_completeMark": f"Canvas/View{i}/Mark", "_metMark": "IconTick", "_unmetMark": "IconCross",
             # Received against asked, each number named; a demand met leaves the board.
             "_format": "receiverDelivered", "_hideWhenMet": True}],
            "children": [
                # The count's words fill their rect's width, so the rect takes all the row
                # the icon and the mark leave.
                {"name": "Icon", "components": [{"type": "UiRect", "_anchorMin": [0, 0.05], "_anchorMax": [0.17, 0.95], "_sizeDelta": [0, 0]}, {"type": "Image"}]},
                {"name": "Count", "components": [{"type": "UiRect", "_anchorMin": [0.18, 0], "_anchorMax": [0.89, 1], "_sizeDelta": [0, 0]}, {"type": "Text", "_fontSize": 40}]},
                {"name": "Mark", "components": [{"type": "UiRect", "_anchorMin": [0.9, 0.25], "_anchorMax": [1, 0.75], "_sizeDelta": [0, 0]}, {"type": "Image"}]}]})
    write("templates/Receiver.json", {
        "name": "Receiver", "layer": "Receivers", "components": [
            {"type": "SphereCollider", "_isTrigger": True, "_radius": 2.5, "_center": [0, 1, 0]},
            {"type": "Receiver", "_data": None, "_receiverView": "Pipe", "_receiverEntryPoint": "Entry", "_canvas": "Canvas",
             "_resourceUIViews": ["Canvas/View0", "Canvas/View1", "Canvas/View2"], "_light": "Lamp", "_hideSound": "HideSound"}],
        "children": [
            # The machine the pipe rises out of.
            # The machine the pipe rises out of; solid, so nobody walks into its hopper.
            {"name": "Body", "position": [0, 0.5, 0], "components": [
                shape("Machine", [0.36, 0.42, 0.48, 1], 1, [1.8, 1.0, 1.8], second=[0.95, 0.7, 0.2, 1]),
                {"type": "BoxCollider", "_size": [1.6, 3.0, 1.6], "_center": [0, 1.0, 0]}]},
            {"name": "Pipe", "components": [{"type": "MeshRenderer", "_mesh": "Cylinder", "_color": [0.3, 0.6, 0.8, 1]},
                                            {"type": "Animator", "_controller": "ReceiverPipe"}],
             "position": [0, 1.5, 0], "scale": [0.8, 3, 0.8]},
            {"name": "Entry", "position": [0, 2.5, 0]},
            {"name": "Lamp", "position": [0, 3.4, 0], "components": [{"type": "SpriteRenderer", "_size": [0.5, 0.5]},
                                                                     {"type": "SpriteLight", "_onColor": [0.2, 1, 0.2, 1], "_offColor": [1, 0.2, 0.2, 1]}]},
            # The display sits on the machine's front, at eye height for a player who delivers.
            {"name": "Canvas", "position": [0, 1.9, -1.0], "components": [{"type": "Canvas", "_mode": "WorldSpace", "_worldSize": [1.6, 1.0]}],
             # A dark board behind the counts keeps them readable against the sky.
             "children": [{"name": "Board", "components": [
                 {"type": "UiRect", "_anchorMin": [-0.05, -0.05], "_anchorMax": [1.05, 1.05], "_sizeDelta": [0, 0]},
                 {"type": "Image", "_color": [0.08, 0.1, 0.14, 0.8]}]}] + views},
            sound("HideSound", "PipeHide", _volume=0.8)]})


def chunk(i):
    z = i * CHUNK
    view_children = [
        {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "BoxCollider", "_size": [CHUNK, 1, CHUNK]}], "scale": [1, 1, 1],
         # The island under the collider: its grass top is the collider's top, its cliffs
         # hang below.
         "children": [{"name": "Model", "position": [0, 0.5 - CLIFF_DEPTH / 2, 0], "components": [
             shape("Cliff", [0.35, 0.6 - 0.03 * i, 0.3, 1], i, [CHUNK, CLIFF_DEPTH, CHUNK],
                   second=[0.52, 0.46, 0.4, 1], roughness=0.7)]}]},
        {"template": "Receiver", "name": "Receiver", "position": [0, 0, 9],
         "overrides": [{"path": "", "type": "Receiver", "_data": f"Level{i}"}]},
        {"name": "Checkpoint", "position": [0, 0, -10], "components": [{"type": "MyCheckpoint", "_index": i}]},
    ]
    # Sources on a loose grid either side of the middle path.
    for k, kind in enumerate(SOURCES[i]):
        side = -1 if k % 2 == 0 else 1
        row = k // 2
        x = side * (5 + 3 * (row % 2))
        zz = -8 + row * 4.5
        view_children.append({"template": kind, "name": f"{kind}{k}", "position": [x, 0, zz], "rotation": [0, (k * 47) % 360, 0],
                              "overrides": [{"path": "Model", "type": "MeshRenderer", "_shapeSeed": 100 * i + k}]})
    # The wall at the far edge keeps the player on the island until the next chunk stands.
    view_children.append({"name": "Walls", "position": [0, 1.5, CHUNK / 2 - 0.5], "components": [
        {"type": "BoxCollider", "_size": [CHUNK, 3, 1]}, {"type": "BorderColliders", "_levelIndex": i}]})
    # The sides and the back stay open: a careless player can fall off.
    if i == 0:
        # The station area by the start, with its own ambience.
        view_children.append({"name": "Station", "layer": "Triggers", "position": [-10, 0, -12], "components": [
            {"type": "BoxCollider", "_isTrigger": True, "_size": [6, 4, 6], "_center": [0, 2, 0]},
            {"type": "StationAreaTrigger", "_defaultSound": "GameServices/Sounds/AmbienceDefault",
             "_stationSound": "GameServices/Sounds/StationAmbience", "_fadeSeconds": 1.5}],
            "children": [{"name": "Platform", "position": [0, 0.05, 0], "scale": [6, 0.1, 6],
                          "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.5, 0.45, 0.4, 1]}]}]})
    return {"name": f"Chunk{i}", "position": [0, 0, z], "components": [
        {"type": "LevelChunk", "_levelIndex": i, "_receiver": f"Island/Chunk{i}/View/Receiver", "_levelView": f"Island/Chunk{i}/View",
         "_checkpoint": f"Island/Chunk{i}/View/Checkpoint", "_enemiesRoot": f"Island/Chunk{i}/Enemies"}],
        "children": [{"name": "View", "children": view_children},
                     {"name": "Detector", "components": [{"type": "LevelHideDetector"}]},
                     {"name": "Enemies"}]}


def hud():
    indicators = []
    # Every holding the game asks for or pays, left of the level display.
    for k, m in enumerate(["Wood", "Stone", "Ore", "Planks", "Bricks", "Ingot", "Money"]):
        indicators.append({"name": m, "components": [
            {"type": "UiRect", "_anchorMin": [0.02 + 0.06 * k, 0.92], "_anchorMax": [0.075 + 0.06 * k, 0.98], "_sizeDelta": [0, 0]},
            {"type": "ResourceIndicator", "_selfInit": True, "_material": m, "_icon": f"Hud/{m}/Icon", "_countText": f"Hud/{m}/Count"}],
            "children": [
                {"name": "Icon", "components": [{"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [0.35, 1], "_sizeDelta": [0, 0]}, {"type": "Image"}]},
                {"name": "Count", "components": [{"type": "UiRect", "_anchorMin": [0.4, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}, {"type": "Text", "_fontSize": 28}]}]})
    return {"name": "Hud", "components": [{"type": "Canvas", "_referenceResolution": [1920, 1080]}], "children": indicators + [
        {"name": "Level", "components": [{"type": "UiRect", "_anchorMin": [0.45, 0.92], "_anchorMax": [0.55, 0.98], "_sizeDelta": [0, 0]},
                                         {"type": "LevelIndicator", "_levelText": "Hud/Level/Text"}],
         "children": [{"name": "Text", "components": [{"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}, {"type": "Text", "_fontSize": 36}]}]},
        {"name": "Aid", "components": [{"type": "UiRect", "_anchorMin": [0.88, 0.05], "_anchorMax": [0.98, 0.11], "_sizeDelta": [0, 0]},
                                       {"type": "AidIndicator", "_aidText": "Hud/Aid/Text"}],
         "children": [{"name": "Text", "components": [{"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}, {"type": "Text", "_fontSize": 28}]}]}]}


# The player's walk and run; anything past halfway between them counts as running (the
# dust under the feet here, the footsteps in island/sounds.py).
WALK_SPEED, RUN_SPEED = 4, 7
RUNNING_FROM = (WALK_SPEED + RUN_SPEED) / 2


def player(vacuum):
    return {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0, -10], "components": [
        {"type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
        {"type": "FpsCharacter"},
        {"type": "CharacterHealth", "_maxHealth": 100},
        {"type": "FpsInventory", "_slotCount": 10},
        {"type": "FpsMotor", "_walkSpeed": WALK_SPEED, "_runSpeed": RUN_SPEED, "_jumpHeight": 1.2},
        {"type": "MyCharacter"},
        {"type": "CharacterSoundController",
         "_enoughResSound": "Player/Sounds/EnoughResources", "_fallOutSound": "Player/Sounds/FallOut",
         "_enemyMakeDamageSounds": ["Player/Sounds/EnemyMakeDamage1"],
         "_playerGetHitSounds": ["Player/Sounds/PlayerGetHit1", "Player/Sounds/PlayerGetHit2"],
         "GetPowerupBeamSound": "Player/Sounds/GetPowerupBeam", "AidUseSound": "Player/Sounds/AidUse",
         "BuySound": "Player/Sounds/Buy", "LootItemSound": "Player/Sounds/LootItem"},
        {"type": "FirstAidKitController", "_inventoryHandler": "Inventory/AidKit"},
        {"type": "PowerupController"},
        {"type": "DeathHandler"},
        {"type": "ResourceTransferAnimator", "_origin": "Player/Chest", "_receiver": "Player/Chest", "_animTime": 0.5}] + vacuum["player_components"],
        "children": [
            # Near enough that the corners of the view stay within the body's radius of a wall.
            {"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [
                {"type": "FirstPersonCamera"}, {"type": "CameraShake"}, {"type": "AudioListener"}, {"type": "Camera", "_fieldOfView": 70, "_near": 0.2}],
             "children": vacuum["camera_children"]},
            {"name": "Chest", "position": [0, 1.1, 0]},
            # Dust puffs behind the feet while running, none while walking.
            {"name": "FootDust", "position": [0, 0.05, 0], "components": [
                {"type": "ParticleEmitter", "_lifetime": 0.7, "_speed": 0.6, "_upward": 0.7, "_size": 0.22, "_endSize": 0.55,
                 "_color": [0.78, 0.72, 0.6, 0.55], "_endColor": [0.8, 0.76, 0.68, 0]},
                {"type": "FootDust", "_minSpeed": RUNNING_FROM, "_perMetre": 5}]},
            {"name": "Sounds", "children": [sound(n, n, _is2D=True) for n in
                ["EnoughResources", "FallOut", "EnemyMakeDamage1", "PlayerGetHit1", "PlayerGetHit2", "GetPowerupBeam", "AidUse", "Buy", "LootItem"]]}]}


def main(vacuum):
    # What stays of a felled tree until it grows back.
    stump = [{"name": "Stump", "position": [0, 0.15, 0], "scale": [0.55, 0.15, 0.55],
              "components": [{"type": "MeshRenderer", "_mesh": "Cylinder", "_color": COLOURS["Wood"]}]}]
    for name, mat, amount, hp, respawn, size, model, extra in [
            # Health in seconds of sucking at the vacuum's first rank (power 100).
            ("Tree", "Wood", 5, 100, 20, [0.8, 3, 0.8],
             shape("Tree", COLOURS["Wood"], 0, [2.2, 3.8, 2.2], second=[0.3, 0.58, 0.24, 1], roughness=0.35), stump),
            ("Rock", "Stone", 5, 150, 25, [1.4, 1.0, 1.4], shape("Rock", COLOURS["Stone"], 0, [1.6, 1.1, 1.6], roughness=0.5), []),
            ("OreRock", "Ore", 4, 200, 30, [1.2, 1.2, 1.2],
             shape("Crystal", [0.42, 0.4, 0.44, 1], 0, [1.4, 1.5, 1.4], second=[0.6, 0.45, 0.9, 1], roughness=0.4), [])]:
        source_template(name, mat, amount, hp, respawn, size, model, extra)
    for m in MATERIALS:
        piece_template(m)
        write(f"assets/materials/{m}.json", {"type": "MaterialData", "Material": m, "Icon": f"Icon{m}", "TransferAnimViewPrefab": f"Piece_{m}"})
    receiver_template()
    for i, demand in enumerate(DEMANDS):
        write(f"assets/receivers/Level{i}.json", {"type": "ReceiverData", "_requiredMaterials": [{"Material": m, "Count": c} for m, c in demand]})
    write("assets/anim/ReceiverPipeHide.json", {"type": "AnimationClip", "duration": 1.0,
        "tracks": [{"property": "ScaleY", "keys": [[0, 3], [1, 0]]}, {"property": "Active", "keys": [[0, 1], [1, 0]]}]})
    write("assets/anim/ReceiverPipe.json", {"type": "AnimatorController",
        "parameters": [{"name": "Hide", "type": "Trigger"}],
        "states": [{"name": "Shown"}, {"name": "Hidden", "clip": "ReceiverPipeHide"}], "defaultState": "Shown",
        "transitions": [{"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Hide", "mode": "True"}]}]})
    scene = {"ambientLight": [0.55, 0.6, 0.7, 1.0], "objects": [
        {"template": "AudioManager"},
        {"name": "GameServices", "components": [
            {"type": "GameController", "_respawnSound": "GameServices/Sounds/Respawn", "_chunkAppearSound": "GameServices/Sounds/ChunkAppear"},
            {"type": "Linker", "_darkAmbientColorMulti": 0.8, "_defaultAmbience": "GameServices/Sounds/AmbienceDefault",
             "_fantomFightAmbience": "GameServices/Sounds/AmbienceFantom", "_musicFadeSeconds": 2.0},
            {"type": "ResourceManager", "_deathPenaltyRatio": 0.1, "_materialsData": MATERIALS}],
         "children": [{"name": "Sounds", "children": [
             sound("Respawn", "Respawn", _is2D=True), sound("ChunkAppear", "ChunkAppear", _is2D=True),
             # Not on awake: the Linker fades it in as the game comes up after the menu.
             sound("AmbienceDefault", "AmbienceDefault", _is2D=True, _isLoop=True, _volume=0.5),
             sound("AmbienceFantom", "AmbienceFantom", _is2D=True, _isLoop=True, _volume=0.6),
             sound("StationAmbience", "StationAmbience", _is2D=True, _isLoop=True, _volume=0.35)]}]},
        {"name": "GameMode", "components": [{"type": "SoloGameMode", "_spawnPoint": "SpawnPoint", "_respawnDelay": 2.0}]},
        {"name": "SpawnPoint", "position": [0, 0, -10], "components": [{"type": "SpawnPoint"}, {"type": "MySpawnpointHandler"}]},
        {"name": "Inventory", "children": [
            {"name": "AidKit", "components": [{"type": "InventoryHandler", "_item": "AidKit"}]},
            {"name": "ShotgunAmmo", "components": [{"type": "AmmoInventoryHandler", "_item": "ShotgunAmmo", "_ammoPrefab": "ShotgunAmmo"}]}]},
        player(vacuum),
        hud(),
        {"name": "Island", "children": [chunk(i) for i in range(LEVELS)]},
        # The cloud floor far below, which chunks rise out of and the fog blends into the sky,
        # with banks of cloud drifting over it beside and below the islands.
        {"name": "CloudFloor", "position": [0, -18, 75], "scale": [120, 1, 120],
         "components": [{"type": "MeshRenderer", "_mesh": "Plane", "_color": CLOUD_FLOOR, "_castShadows": False}]},
        clouds("Clouds", (0, 75), (70, 110), 36, 1),
        # Banks either side at the islands' own height, so the chunks read as floating.
        clouds("CloudsLeft", (-48, 75), (16, 110), 14, 2, depth=(-6.0, 3.0)),
        clouds("CloudsRight", (48, 75), (16, 110), 14, 3, depth=(-6.0, 3.0)),
        {"name": "FallOut", "layer": "Triggers", "position": [0, -25, 75], "components": [
            {"type": "BoxCollider", "_isTrigger": True, "_size": [600, 10, 600]},
            # 5 m under the chunks waiting 30 m below: nothing stands lower.
            {"type": "FallOutTrigger", "_killDepth": -35}]}]}
    # Each feature of the game adds its own objects, templates and assets in a module of
    # scripts/island/ with an extend(scene) function, called in the order of their names; a
    # module that builds on what others add says so with a larger ORDER (default 50).
    package = os.path.join(os.path.dirname(__file__), "island")
    modules = [importlib.import_module(f"island.{info.name}") for info in pkgutil.iter_modules([package])
               if info.name != "common"]
    for module in sorted(modules, key=lambda m: (getattr(m, "ORDER", 50), m.__name__)):
        module.extend(scene)
    write("scenes/Default.json", scene)


VACUUM = {
    "player_components": [
        {"type": "QuickSlotInput"},
        {"type": "FirearmInput"}],
    "camera_children": [
        {"name": "Vacuum", "position": [0.25, -0.25, 0.4], "components": [
            {"type": "FpsItem", "_identifier": 1, "_printableName": "Vacuum", "_quantity": 1, "_quickSlot": 0},
            {"type": "Wieldable"},
            {"type": "Firearm", "_damage": 0, "_fireInterval": 0.2, "_automatic": True, "_range": 4,
             "_magazineSize": 0, "_triggerFromInput": False},
            {"type": "InputVacuum", "_vacuumPower": 10, "_muzzleTip": "Player/Camera/Vacuum/Muzzle", "_detectionDistance": 4,
             "_resourceTag": "Resource", "_layerMask": ["Default", "Sources", "Ground", "Receivers"],
             "_powerupLayerMask": ["Default", "Ground"], "_resourcesLayerMask": ["Sources", "Enemies"], "_powerRayRadius": 1.2,
             "_powerRayView": "Player/Camera/Vacuum/PowerRay", "_laserView": "Player/Camera/Vacuum"},
            {"type": "VacuumLaserView", "_rend": "Player/Camera/Vacuum/Laser", "_laserParticles": "Player/Camera/Vacuum/Particles",
             "_strikeGlow": "Player/Camera/Vacuum/Particles/StrikeGlow", "_strikeGlowBack": 0.3,
             "_vacuumSound": "Player/Camera/Vacuum/Sound", "_tank": "Player/Camera/Vacuum/Model"},
            {"type": "StartingItem", "_selectOnStart": True}],
         "children": [
             # The muzzle looks where the eyes look, so what the player aims at is what it sucks.
             {"name": "Muzzle", "position": [-0.25, 0.25, 0]},
             # The gadget along the aim: a glass tank, a collar and the nozzle.
             {"name": "Model", "position": [0, 0, 0.2],
              "components": [shape("Gadget", [0.86, 0.4, 0.22, 1], 0, [0.13, 0.16, 0.46], second=[0.36, 0.62, 0.72, 1])]},
             {"name": "Laser", "components": [{"type": "LineRenderer", "_width": 0.05, "_color": [0.6, 0.9, 1, 0.8]}]},
             # The beam's flow: motes that stream from what it holds into the muzzle, and a
             # puff where it first strikes.
             {"name": "Particles", "active": False, "components": [
                 {"type": "ParticleEmitter", "_line": "Player/Camera/Vacuum/Laser", "_rate": 70, "_burst": 12, "_lifetime": 0.35,
                  "_speed": 2.5, "_size": 0.07, "_endSize": 0.02, "_color": [0.7, 0.95, 1, 0.9], "_endColor": [0.5, 0.85, 1, 0.2]}],
                 # The beam glows where it holds what it sucks, and at the nozzle.
                 "children": [
                     {"name": "StrikeGlow", "components": [{"type": "SpriteRenderer", "_color": [0.6, 0.95, 1, 0.55], "_size": [0.7, 0.7]}]},
                     {"name": "NozzleGlow", "position": [0, 0, 0.5],
                      "components": [{"type": "SpriteRenderer", "_color": [0.6, 0.95, 1, 0.45], "_size": [0.25, 0.25]}]}]},
             {"name": "PowerRay", "active": False},
             sound("Sound", "Vacuum", _isLoop=True, _volume=0.5, _is2D=True)]}]}

if __name__ == "__main__":
    main(VACUUM)
