"""Creatures: the walkable surface they move on, the creature template, the nest that breeds
them, spawn points, and breakable crates, on the chunks from level 2 on."""
from .common import CHUNK, LEVELS, component, find, shape, sound, write

BODY = [0.45, 0.25, 0.55, 1]
DARK = [0.2, 0.1, 0.25, 1]
RED = [0.85, 0.1, 0.1, 1]


def mesh(name, shape, colour, position=(0, 0, 0), scale=(1, 1, 1), **extra):
    o = {"name": name, "position": list(position), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "_mesh": shape, "_color": colour}]}
    o.update(extra)
    return o


def coins(count):
    return {"name": "Coins", "position": [0, 1, 0], "components": [
        {"type": "MoneySpawnAnimator", "_moneyViews": [f"Coins/C{k}" for k in range(count)], "_spawnSphereRadius": 1.2,
         "_collectDelay": 0.6, "_collectAnimTime": 0.5, "_collectDelayEachView": 0.08}],
        "children": [{"template": "Piece_Money", "name": f"C{k}", "active": False} for k in range(count)]}


def limb(name, position, scale):
    # A limb follows the animation while the creature lives and falls freely in a limp death.
    # The collider is sized in the limb's own (scaled) space.
    return {"name": name, "position": list(position), "scale": list(scale), "layer": "Effects", "components": [
        {"type": "BoxCollider", "_size": [1, 1, 1]},
        {"type": "Rigidbody", "_isKinematic": True, "_mass": 0.5},
        {"type": "RagdollPart"},
        {"type": "MeshRenderer", "_mesh": "Cylinder", "_color": DARK}]}


def burst(name, colour, count, spread, active=False, children=()):
    bits = []
    for k in range(count):
        x = ((k * 37) % 11 - 5) / 5 * spread
        y = 0.5 + ((k * 53) % 7) / 7 * spread
        z = ((k * 71) % 9 - 4) / 4 * spread
        bits.append(mesh(f"B{k}", "Sphere", colour, (x, y, z), (0.5, 0.35, 0.5)))
    return {"name": name, "active": active, "children": bits + list(children)}


def creature_template():
    legs = [limb(f"Leg{k}", (x, 0.25, z), (0.14, 0.5, 0.14))
            for k, (x, z) in enumerate([(-0.25, 0.2), (0.25, 0.2), (-0.25, -0.2), (0.25, -0.2)])]
    body = {"name": "Body", "position": [0, 0.8, 0], "layer": "Effects", "components": [
        {"type": "SphereCollider", "_radius": 0.4},
        {"type": "Rigidbody", "_isKinematic": True, "_mass": 2},
        {"type": "RagdollPart"}],
        "children": [
            # Facing +z, where it walks, with bright eyes of the second colour.
            {"name": "Mesh", "components": [shape("Critter", BODY, 3, [0.9, 0.85, 1.0], second=[1, 0.92, 0.45, 1], roughness=0.35)]},
            mesh("Mouth", "Box", RED, (0, -0.02, 0.5), (0.22, 0.05, 0.05))]}
    write("templates/Creature.json", {
        "name": "Creature", "tag": "Enemy", "layer": "Enemies", "components": [
            {"type": "BoxCollider", "_size": [0.8, 1.2, 0.8], "_center": [0, 0.6, 0]},
            {"type": "Rigidbody", "_isKinematic": True},
            {"type": "CharacterHealth", "_maxHealth": 30},
            {"type": "EnemyHitFlash", "_renderer": "Model/Body/Mesh"},
            {"type": "PowerupBeamDamageHandler"},  # the power-up beam hurts it through its health
            {"type": "NavMeshAgent", "_speed": 1.5, "_acceleration": 16, "_radius": 0.4, "_height": 1.3,
             "_stoppingDistance": 0.3},
            {"type": "BasicEnemy", "_deathDestroyDelay": 4},
            {"type": "EnemyStateController"},
            # A player a step up (a crate, a receiver, a jump) is chased to the ground beside them
            # and struck: the attack volume reaches 1.4 m above the feet.
            {"type": "EnemyMovementController", "_walkSpeed": 1.4, "_runSpeed": 3.4, "_wanderingRadius": 4,
             "_preyReach": 3.2},
            {"type": "EnemyLookController", "_detectionDistance": 7, "_maxHeightDelta": 3},
            {"type": "EnemyAttackController", "_damage": 6, "_attackDelay": 1.6, "_nearAttackDistance": 1.6,
             "_farAttackDistance": 2.4, "_triggerDuration": 0.25, "_trigger": "AttackVolume", "_recoveryTime": 0.6,
             "_strikeHeight": 1.4},
            {"type": "Animator", "_controller": "Creature"},
            {"type": "EnemyAnimatorController", "_anim": ""},
            {"type": "EnemySoundController", "_headshotSound": "Sounds/Headshot", "_deathSound": "Sounds/Death",
             "_getHitSounds": ["Sounds/Hit1", "Sounds/Hit2"], "_ambienceSound": "Sounds/Ambience"},
            {"type": "EnemyDeathController", "_moneySpawnAnim": "Coins", "_moneyReward": 15,
             "_ragdollDeathExplosionForce": 40, "_legsFxDisableDelaySec": 1.5, "_headDamageHandler": "Head",
             "_mainModelView": "Model", "_legsModelView": "Legs", "_fxFullExplosionView": "FxFull",
             "_fxBodyExplosionView": "FxBody", "_fxLegsFountainView": "FxBody/Fountain"},
            {"type": "RagdollController", "_rootBone": "Model"}],
        "children": [
            {"name": "Model", "children": [body] + legs},
            # The head is a box on the body's collider, not a collider of its own: a hundred
            # creatures walking would otherwise move a hundred more bodies every frame.
            {"name": "Head", "position": [0, 0.95, 0.3], "layer": "Enemies", "components": [
                {"type": "HeadHitbox", "_damageMultiplier": 2, "_size": [0.5, 0.35, 0.3]}]},
            {"name": "Legs", "active": False, "children": [
                mesh("Front", "Box", DARK, (0, 0.25, 0.2), (0.64, 0.5, 0.14)),
                mesh("Back", "Box", DARK, (0, 0.25, -0.2), (0.64, 0.5, 0.14))]},
            burst("FxBody", RED, 1, 0.3, children=[mesh("Fountain", "Cylinder", RED, (0, 0.6, 0), (0.12, 0.6, 0.12))]),
            burst("FxFull", RED, 3, 0.7),
            # The blow: open only while a strike lands, drawn as a red slash in front.
            {"name": "AttackVolume", "active": False, "layer": "Enemies", "position": [0, 0.8, 0.8], "components": [
                {"type": "BoxCollider", "_isTrigger": True, "_size": [1.2, 1.4, 1.4]},
                {"type": "AttackTrigger", "_targetTags": ["Player"]},
                {"type": "AttackSoundHandler"}],
                "children": [mesh("Slash", "Box", [1, 0.2, 0.2, 0.8], (0, 0, 0.2), (1.0, 0.08, 0.08), rotation=[0, 0, 25])]},
            coins(3),
            {"name": "Sounds", "children": [
                sound("Hit1", "CreatureHit1"), sound("Hit2", "CreatureHit2"), sound("Headshot", "CreatureHeadshot"),
                sound("Death", "CreatureDeath"), sound("Growl", "CreatureGrowl", _volume=0.6),
                {"name": "Ambience", "components": [{"type": "RandomLoopPlayer", "_sounds": ["Sounds/Growl"], "_baseDelay": 6}]}]}]})
    # The blow's animation: a lunge of the body, opening the attack volume at its height.
    write("assets/anim/CreatureAttack.json", {"type": "AnimationClip", "duration": 0.6,
        "tracks": [{"path": "Model/Body", "property": "PositionZ", "keys": [[0, 0], [0.25, 0.35], [0.6, 0]]}],
        "events": [{"time": 0.25, "operation": "EnableAttackTrigger"}]})
    write("assets/anim/CreatureGetHit.json", {"type": "AnimationClip", "duration": 0.3,
        "tracks": [{"path": "Model/Body", "property": "ScaleY", "keys": [[0, 1], [0.1, 0.7], [0.3, 1]]}]})
    write("assets/anim/CreatureWalk.json", {"type": "AnimationClip", "duration": 0.5, "loop": True,
        "tracks": [{"path": "Model/Body", "property": "PositionY", "keys": [[0, 0.8], [0.25, 0.9], [0.5, 0.8]]}]})
    write("assets/anim/Creature.json", {"type": "AnimatorController",
        "parameters": [{"name": n, "type": "Bool"} for n in ["Idle", "Walk", "Run", "AttackIdle", "Damaged"]] +
                      [{"name": n, "type": "Trigger"} for n in ["GetHit", "Attack"]],
        "states": [{"name": "Stand"}, {"name": "Walk", "clip": "CreatureWalk"}, {"name": "Run", "clip": "CreatureWalk", "speed": 2},
                   {"name": "Attack", "clip": "CreatureAttack"}, {"name": "GetHit", "clip": "CreatureGetHit"}],
        "defaultState": "Stand",
        "transitions": [
            {"from": "Any", "to": "GetHit", "conditions": [{"parameter": "GetHit", "mode": "True"}]},
            {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "True"}]},
            {"from": "Attack", "to": "Stand", "hasExitTime": True, "exitTime": 1},
            {"from": "GetHit", "to": "Stand", "hasExitTime": True, "exitTime": 1},
            {"from": "Stand", "to": "Run", "conditions": [{"parameter": "Run", "mode": "True"}]},
            {"from": "Stand", "to": "Walk", "conditions": [{"parameter": "Walk", "mode": "True"}]},
            {"from": "Walk", "to": "Stand", "conditions": [{"parameter": "Walk", "mode": "False"}]},
            {"from": "Run", "to": "Stand", "conditions": [{"parameter": "Run", "mode": "False"}]}]})


def pieces(count, colour, size, spread):
    out = []
    for k in range(count):
        x = (k % 2 - 0.5) * spread
        z = ((k // 2) % 2 - 0.5) * spread
        y = size / 2 + (k // 4) * size
        out.append({"name": f"P{k}", "position": [x, y, z], "layer": "Effects", "components": [
            {"type": "BoxCollider", "_size": [size, size, size]},
            {"type": "Rigidbody", "_isKinematic": True, "_mass": 0.4}],
            # Lumps of the nest's dark, glistening stuff, each its own shape.
            "children": [{"name": "Mesh", "components": [
                shape("Rock", [c * (0.9 + 0.08 * (k % 3)) for c in colour[:3]] + [1], 40 + k, [size * 1.2, size * 1.05, size * 1.2],
                      roughness=0.7)]}]})
    return out


def nest_template():
    parts = pieces(8, DARK, 0.6, 0.6)
    write("templates/CreatureNest.json", {
        "name": "CreatureNest", "layer": "Enemies", "components": [
            {"type": "BoxCollider", "_size": [1.4, 1.3, 1.4], "_center": [0, 0.65, 0]},
            {"type": "CharacterHealth", "_maxHealth": 60},
            {"type": "PowerupBeamDamageHandler"},  # the power-up beam hurts it through its health
            {"type": "EnemySpawner", "_moneyReward": 40, "_moneyAnim": "Coins", "_parts": "Parts", "_particlesView": "Glow",
             "_enemyPrefab": "Creature", "_spawnTime": 15, "_capacity": 2, "_spawnAreaRadius": 2.5, "_canvas": "Canvas",
             "_hpFill": "Canvas/Bar/Fill", "_destroySound": "Sounds/Break"}],
        "children": [
            # The nest is its pieces, held together until it breaks.
            {"name": "Parts", "components": [{"type": "PhysicParts", "_rigs": [f"Parts/P{k}" for k in range(8)],
                                              "_explosionForce": 150, "_explosionRange": 3}], "children": parts},
            mesh("Glow", "Sphere", [0.8, 0.3, 1, 0.7], (0, 1.5, 0), (0.5, 0.5, 0.5)),
            {"name": "Canvas", "position": [0, 2.3, 0], "components": [{"type": "Canvas", "_mode": "WorldSpace", "_worldSize": [1.5, 0.2]}],
             "children": [{"name": "Bar", "components": [{"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                                                          {"type": "Image", "_color": [0.2, 0.2, 0.2, 1]}],
                           "children": [{"name": "Fill", "components": [
                               {"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]},
                               {"type": "Image", "_color": [0.9, 0.2, 0.2, 1], "_fillMethod": "Horizontal", "_fillAmount": 1}]}]}]},
            coins(8),
            {"name": "Sounds", "children": [sound("Break", "NestBreak")]}]})


def crate_template():
    write("templates/Crate.json", {
        "name": "Crate", "layer": "Default", "components": [
            {"type": "BoxCollider", "_size": [1, 1, 1], "_center": [0, 0.5, 0]},
            {"type": "PhysicParts", "_rigs": [f"Pieces/P{k}" for k in range(8)], "_explosionForce": 120, "_explosionRange": 2.5},
            {"type": "Destructable", "_destroyTime": 6, "_view": "Model", "_partsHolder": "Pieces"},
            # Once it bursts, creatures walk where it stood.
            {"type": "NavMeshObstacle"}],
        "children": [
            mesh("Model", "Box", [0.6, 0.42, 0.2, 1], (0, 0.5, 0)),
            {"name": "Pieces", "active": False, "children": pieces(8, [0.6, 0.42, 0.2, 1], 0.5, 0.5)}]})


# Per chunk (from level 2 on): spawn points, a nest, crates, in chunk coordinates.
CHUNK_ENEMIES = {
    2: {"points": [(-9, 4)], "nest": None, "crates": [(3, 3), (-3, -3)]},
    3: {"points": [(9, 5)], "nest": (-10, 8), "crates": [(2, 4)]},
    4: {"points": [(-9, 6), (9, -2)], "nest": None, "crates": [(-2, 2), (4, -4)]},
    5: {"points": [(10, 6)], "nest": (-10, 9), "crates": [(3, 2)]},
}


def extend(scene):
    creature_template()
    nest_template()
    crate_template()
    objects = scene["objects"]
    # One walkable surface over the whole island, tiles lined up with the chunks.
    objects.append({"name": "Navigation", "components": [
        {"type": "NavMeshSurface", "_boundsMin": [-CHUNK / 2, -3, -CHUNK / 2],
         "_boundsMax": [CHUNK / 2, 8, CHUNK * (LEVELS - 0.5)], "_layers": ["Default", "Ground", "Sources"],
         "_tileSize": 60, "_cellSize": 0.25, "_agentRadius": 0.4}]})
    for i in range(LEVELS):
        chunk = find(objects, f"Island/Chunk{i}")
        chunk["components"].append({"type": "ChunkNavUpdater", "_surface": "Navigation"})
        plan = CHUNK_ENEMIES.get(i)
        if not plan:
            continue
        enemies = find(objects, f"Island/Chunk{i}/Enemies")
        kids = enemies.setdefault("children", [])
        for k, (x, z) in enumerate(plan["points"]):
            kids.append({"name": f"SpawnPoint{k}", "position": [x, 0, z], "rotation": [0, 180, 0],
                         "components": [{"type": "EnemySpawnPoint", "_enemyPrefab": "Creature", "_respawnTime": 45}]})
        if plan["nest"]:
            x, z = plan["nest"]
            kids.append({"template": "CreatureNest", "name": "Nest", "position": [x, 0, z]})
        view = find(objects, f"Island/Chunk{i}/View")
        for k, (x, z) in enumerate(plan["crates"]):
            view["children"].append({"template": "Crate", "name": f"Crate{k}", "position": [x, 0, z], "rotation": [0, 20 * k, 0]})
