"""The boss pit on the last chunk: a crystal hovering over the arena with its rocks, a wall
that rises to seal it, the trigger that starts the fight, and the boss itself, an eye on
swaying legs with its ray. The last chunk's receiver opens once the boss is beaten."""
from island.common import find, localize, sound, write
from island.ui import rect, text

# After the creatures, whose chunks it shares.
ORDER = 90

CHUNK = 5
GUID = "QmTrEvXa"
BASE = f"Island/Chunk{CHUNK}/View/Pit"


def mesh(name, shape, position, scale, colour, **extra):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshRenderer", "_mesh": shape, "_color": colour}]}
    o.update(extra)
    return o


def leg(k, angle):
    """Three segments, each swinging about its own z axis a little less than the one above."""
    segment = None
    for i in reversed(range(3)):
        children = [mesh("Bone", "Capsule", [0, -0.45, 0], [0.18, 0.5, 0.18], [0.25, 0.1, 0.3, 1])]
        if segment:
            children.append(segment)
        segment = {"name": f"Segment{i}", "position": [0, -0.9 if i else -0.6, 0],
                   "components": [{"type": "RotateLoopAnim"}], "children": children}
    return {"name": f"Leg{k}", "rotation": [0, angle, 0],
            "components": [{"type": "FantomLeg", "_delay": 0.25 * k, "_baseAngle": 25, "_childRatio": 0.7,
                            "_periodSec": 1.2}],
            "children": [segment]}


def boss_template():
    legs = [leg(k, a) for k, a in enumerate([0, 90, 180, 270])]
    write("templates/Fantom.json", {"name": "Fantom", "layer": "Enemies", "components": [
        {"type": "SphereCollider", "_radius": 1.4},
        {"type": "CharacterHealth", "_maxHealth": 450},
        {"type": "PowerupBeamDamageHandler"},  # the power-up beam hurts it through its health
        {"type": "Fantom", "_deathDestroyDelay": 3},
        {"type": "FantomStateController"},
        {"type": "FantomMovementController", "_moveSpeed": 4, "_chaseRotationSpeed": 70,
         "_attackRotationSpeed": 22, "_maxAngleError": 2, "_floating": "Body"},
        {"type": "FantomEyeController", "_chargeTime": 2, "_blinkPeriodBase": 0.3,
         "_blinkEase": [[0, 1], [1, 0.25]], "_rollRotationSpeed": 720, "_rollsCount": 1,
         "_blinkMaterial": [1, 0.15, 0.1, 1], "_eyeRoot": "Body/Eye", "_eyeRenderer": "Body/Eye/Iris"},
        {"type": "FantomAttackController", "_attackDelay": 3, "_attackDuration": 2.5, "_rayOrigin": "Body/Eye",
         "_attackParticleView": "Body/Eye/Ray", "_rayRadius": 0.6, "_rayDistance": 40},
        {"type": "FantomSoundController", "EyeBlink": "Sounds/EyeBlink", "TakeDamage": "Sounds/TakeDamage",
         "RayLoop": "Sounds/RayLoop", "Appearance": "Sounds/Appearance", "Death": "Sounds/Death", "Roll": "Sounds/Roll"},
        {"type": "FantomDeathController", "_rewardTransferAnimTime": 2, "_rewardTransferView": "Reward",
         "_moneyReward": 500, "_mainModelView": "Body", "_fxExplosionView": "Explosion"}],
        "children": [
            {"name": "Body", "components": [{"type": "FloatingAnim", "_customPeriod": 1.4, "_customMoveRange": 0.5}],
             "children": [
                 mesh("Shell", "Sphere", [0, 0, 0], [2.4, 2.2, 2.4], [0.3, 0.12, 0.38, 1]),
                 {"name": "Eye", "position": [0, 0.1, 1.0], "children": [
                     mesh("White", "Sphere", [0, 0, 0], [1.1, 1.1, 0.6], [0.95, 0.95, 0.9, 1]),
                     mesh("Iris", "Sphere", [0, 0, 0.25], [0.5, 0.5, 0.25], [0.2, 0.8, 0.9, 1]),
                     {"name": "Ray", "active": False, "position": [0, 0, 20], "scale": [0.4, 0.4, 40],
                      "components": [{"type": "MeshRenderer", "_mesh": "Cylinder", "_color": [1, 0.25, 0.2, 0.8]}],
                      "rotation": [90, 0, 0]}]}] + legs},
            {"name": "Explosion", "active": False, "children": [
                mesh("Burst", "Sphere", [0, 0, 0], [3.5, 3.5, 3.5], [1, 0.6, 0.2, 0.7])]},
            {"name": "Reward", "active": False, "components": [
                {"type": "ResourceTransferAnimView", "_collectSound": "Reward/Collect"}],
             "children": [mesh("Gem", "Sphere", [0, 0, 0], [0.5, 0.5, 0.5], [0.4, 0.9, 1, 1]),
                          sound("Collect", "LootItem", _volume=0.6)]},
            {"name": "Sounds", "children": [
                sound("EyeBlink", "BossBlink", _volume=0.5), sound("TakeDamage", "BossHit", _volume=0.6),
                sound("RayLoop", "BossRay", _isLoop=True, _volume=0.6),
                sound("Appearance", "BossAppear", _volume=0.9), sound("Death", "BossDeath"),
                sound("Roll", "NestBreak", _volume=0.4, _pitch=0.6)]}]})


def crystal():
    rocks = []
    for k, (x, z) in enumerate([(-1.6, 0), (1.4, 0.8), (0.2, -1.6)]):
        rocks.append({"name": f"Rock{k}", "position": [x, 0, z], "components": [
            {"type": "FloatingAnim", "_customPeriod": 1.2 + 0.3 * k, "_customMoveRange": 0.3},
            {"type": "Movable", "_animDuration": 0.6, "_starPosLocal": [x, 0, z], "_endPosLocal": [x, -6, z]}],
            "children": [mesh("Stone", "Box", [0, 0, 0], [0.5, 0.5, 0.5], [0.5, 0.4, 0.7, 1],
                              components=[{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.5, 0.4, 0.7, 1]},
                                          {"type": "Rotator", "rot": [20, 45 + 10 * k, 0]}])]})
    c = f"{BASE}/Crystal"
    return {"name": "Crystal", "position": [0, 7, 0], "components": [
        {"type": "FantomPitCrystal", "_mainRockFloating": f"{c}/Main", "_rocksFloatings": [f"{c}/Rock{k}" for k in range(3)],
         "_rocksMoveAnims": [f"{c}/Rock{k}" for k in range(3)], "_rocksRotators": [f"{c}/Rock{k}/Stone" for k in range(3)],
         "_beamFxView": f"{c}/Beam", "_beamDuration": 3, "_rocksFallDelay": 0.3, "_deactivationDelay": 1,
         "_floatingEase": [[0, 0, 0, 0], [1, 1, 0, 0]], "_crystalRay": f"{c}/RaySound", "_crystalFall": f"{c}/FallSound"}],
        "children": [
            {"name": "Main", "components": [{"type": "FloatingAnim", "_customPeriod": 2, "_customMoveRange": 0.4}],
             "children": [mesh("Gem", "Box", [0, 0, 0], [1, 1.8, 1], [0.55, 0.35, 0.95, 1], rotation=[0, 45, 0])]},
            {"name": "Beam", "active": False, "position": [0, -3.5, 0], "children": [
                mesh("Light", "Cylinder", [0, 0, 0], [0.8, 3.5, 0.8], [0.8, 0.5, 1, 0.6])]},
            sound("RaySound", "BossRay", _volume=0.6, _pitch=1.3), sound("FallSound", "SourceBreak", _volume=0.7, _pitch=0.7)] + rocks}


def pit():
    # The creatures' walkable surface follows the wall as it rises and sinks: taken in at each
    # metre of its way (it blocks once its top is a step above the floor, about two metres up)
    # and where it stops. Each time rebuilds the four tiles under the pit, some milliseconds.
    wall = {"name": "Wall", "position": [0, -3, 0], "components": [
        {"type": "Movable", "_animDuration": 1.2, "_starPosLocal": [0, -3, 0], "_endPosLocal": [0, 1.5, 0]},
        {"type": "NavMeshObstacle", "_moveThreshold": 1.0}],
        "children": [{"name": f"Side{k}", "position": p, "components": [
            {"type": "BoxCollider", "_size": s}], "children": [mesh("Stone", "Box", [0, 0, 0], s, [0.4, 0.35, 0.45, 1])]}
            for k, (p, s) in enumerate([([0, 0, -8], [16, 3, 0.6]), ([0, 0, 8], [16, 3, 0.6]),
                                        ([-8, 0, 0], [0.6, 3, 16]), ([8, 0, 0], [0.6, 3, 16])])]}
    return {"name": "Pit", "position": [0, 0, -1], "components": [
        {"type": "FantomPit", "_guid": GUID, "_fantomPrefab": "Fantom", "_crystal": f"{BASE}/Crystal",
         "_fantomSpawnPoint": f"{BASE}/Spawn", "_fantomEndPoint": f"{BASE}/End", "_triggersHolder": f"{BASE}/Triggers",
         "_wall": f"{BASE}/Wall", "_receiver": f"Island/Chunk{CHUNK}/View/Receiver",
         "_introNotice": "Hud/BossIntro"}],
        "children": [
            wall, crystal(),
            {"name": "Spawn", "position": [0, 12, 4]},
            {"name": "End", "position": [0, 4.5, 4]},
            {"name": "Triggers", "children": [{"name": "Enter", "layer": "Triggers", "components": [
                {"type": "BoxCollider", "_isTrigger": True, "_size": [6, 4, 6], "_center": [0, 2, 0]},
                {"type": "SimpleTrigger", "_targetTags": ["Player"],
                 "_enterAction": [{"target": BASE, "component": "FantomPit", "operation": "Activate"}]}]}]}]}


def staging(scene):
    """The entrance told on the HUD: a line as the crystal breaks, and the boss's name over its bar."""
    hud = find(scene["objects"], "Hud")
    find(hud["children"], "FantomHealth")["children"].append(
        text("Name", [0, 1.1], [1, 2.6], "boss_name", 30, _color=[1, 0.85, 0.8, 1]))
    hud["children"].append({"name": "BossIntro", "active": False, "components": [
        rect([0.2, 0.62], [0.8, 0.74]), {"type": "Image", "_color": [0.05, 0.02, 0.06, 0.7]},
        {"type": "TemporaryElement", "_showTime": 4.5}],
        "children": [text("Text", [0.03, 0.05], [0.97, 0.95], "boss_intro", 36, _color=[1, 0.8, 0.75, 1])]})
    localize([find(hud["children"], "FantomHealth"), find(hud["children"], "BossIntro")])


def extend(scene):
    boss_template()
    staging(scene)
    find(scene["objects"], f"Island/Chunk{CHUNK}/View")["children"].append(pit())
    # The boss's ray hurts the player through the handler beside the player's health.
    find(scene["objects"], "Player")["components"].append({"type": "FantomRayHandler", "_fantomDamagePerSec": 25})
