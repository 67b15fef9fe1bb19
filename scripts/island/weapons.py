"""The pistol and the shotgun: their item templates (handed to the player while owned), the
controller that hands them out, and one pickup of each lying on a later chunk."""
from island.common import write, find, component, shape, sound

# Damage per bullet (per pellet for the shotgun) comes from the upgrade tables.
WEAPONS = {
    "Pistol": {"identifier": 2, "slot": 1, "colour": [0.34, 0.3, 0.3, 1], "scale": [0.08, 0.16, 0.3],
               "firearm": {"_fireInterval": 0.3, "_range": 60, "_magazineSize": 8, "_magazine": 8,
                           "_reloadTime": 1.0, "_endlessReserve": True}},
    "Shotgun": {"identifier": 3, "slot": 2, "colour": [0.5, 0.32, 0.18, 1], "scale": [0.1, 0.14, 0.6],
                "firearm": {"_fireInterval": 0.8, "_range": 30, "_magazineSize": 2, "_magazine": 2,
                            "_reloadTime": 1.4, "_pellets": 8, "_spread": 5}},
}
# The quick slots the player has: the vacuum's (0) and one for each gun; no empty ones.
SLOTS = 1 + max(w["slot"] for w in WEAPONS.values())
# Where the pickups lie: a chunk and a spot on it, off the middle path.
PICKUPS = {"Pistol": (1, [-3, 0, -3]), "Shotgun": (3, [3, 0, -3])}


def gun(w, size):
    """The gun's model from the shape kit, `size` times its size in hand."""
    return shape("Gun", w["colour"], w["identifier"], [s * size for s in w["scale"]], second=[0.2, 0.21, 0.24, 1])


def template(name, w):
    components = [
        {"type": "FpsItem", "_identifier": w["identifier"], "_printableName": name, "_quantity": 1, "_quickSlot": w["slot"]},
        {"type": "Wieldable"}]
    if name == "Shotgun":
        # Draws from the shells in the inventory, which the shop and the chests fill.
        components.append({"type": "SharedAmmoPool", "_printableName": "Shotgun Shells"})
    components += [
        {"type": "Firearm", "_damage": 0, "_automatic": False, **w["firearm"]},
        {"type": "BulletFirearmUpgradeHandler", "Item": name},
        {"type": "FirearmEffects", "_shotSound": "Shot", "_reloadSound": "Reload", "_muzzleFlash": "Flash", "_flashTime": 0.06,
         "_impact": "Impact", "_model": "Model", "_recoil": 0.05 if name == "Shotgun" else 0.03}]
    write(f"templates/{name}.json", {
        "name": name, "position": [0.25, -0.25, 0.45], "components": components,
        "children": [
            {"name": "Model", "position": [0, 0, 0.1], "components": [gun(w, 1)]},
            {"name": "Flash", "active": False, "position": [0, 0.03, 0.45],
             "components": [{"type": "SpriteRenderer", "_size": [0.08, 0.08], "_color": [1, 0.85, 0.3, 1]}]},
            # Sparks where the shot strikes, placed there at each shot.
            {"name": "Impact", "active": False, "components": [
                {"type": "ParticleEmitter", "_burst": 14, "_lifetime": 0.3, "_speed": 3.5, "_upward": 0.4, "_gravity": 6,
                 "_size": 0.06, "_endSize": 0.01, "_color": [1, 0.85, 0.4, 1], "_endColor": [1, 0.45, 0.15, 0.2]}]},
            sound("Shot", f"{name}Shot", _is2D=True, _volume=0.7),
            sound("Reload", "Reload", _is2D=True, _volume=0.5)]})


def pickup(name, w, position):
    return {"name": f"{name}Pickup", "position": position, "components": [
        {"type": "BoxCollider", "_size": [0.8, 0.6, 0.8], "_center": [0, 0.5, 0]},
        {"type": "InteractiveObject", "_tooltipName": name, "_tooltipAction": "Take"},
        {"type": "InteractiveLocalizationHandler", "_tooltipNameKey": name, "_tooltipActionKey": "tooltipPickUp"},
        {"type": "WeaponPickupHandler", "_weapon": name}],
        "children": [
            {"name": "Stand", "position": [0, 0.25, 0], "scale": [0.8, 0.5, 0.8],
             "components": [{"type": "MeshRenderer", "_mesh": "Box", "_color": [0.6, 0.55, 0.5, 1]}]},
            {"name": "Model", "position": [0, 0.6, 0], "rotation": [0, 35, 0], "components": [gun(w, 2)]}]}


def extend(scene):
    objects = scene["objects"]
    for name, w in WEAPONS.items():
        template(name, w)
        chunk, position = PICKUPS[name]
        find(objects, f"Island/Chunk{chunk}/View")["children"].append(pickup(name, w, position))
    objects.append({"name": "Weapons", "components": [{"type": "WeaponInventoryController", "_weapons": [
        {"WeaponType": name, "Prefab": name} for name in WEAPONS]}]})
    player = find(objects, "Player")
    # Weapons handed out are held before the eyes, like the vacuum; the player reaches
    # what it aims at (the stand, chests, pickups) with the use key.
    component(player, "FpsInventory")["_itemParent"] = "Player/Camera"
    component(player, "FpsInventory")["_slotCount"] = SLOTS
    if not component(player, "Interactor"):
        player["components"].append({"type": "Interactor", "_range": 3})
