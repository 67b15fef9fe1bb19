"""The rules of the game's ledger: what every stored state that whole actions leave satisfies.

Each holding the game moves is booked in the same commit under the action that moved it
("Ledger_<action>_<account>"), so a save can be checked on its own: every resource taken
from the holdings is on a receiver, in the factory's queue or paid for a purchase; every coin
spent bought a rank, a kit or shells; a chest's flag comes with its contents; a level comes
with its cleared deliveries. `check(values, content)` returns the broken rules, one line each.
"""

import json
import os

MATERIALS = ["Wood", "Stone", "Ore", "Planks", "Bricks", "Ingot", "Money"]
# What a fresh save holds of each consumable before anything is booked.
ITEM_DEFAULTS = {"AidKit": 0, "ShotgunAmmo": 7}
UPGRADES = ["Vacuum", "Pistol", "Shotgun"]


def _components(node):
    """Every component of the scene tree, templates' overrides included."""
    if isinstance(node, dict):
        if "type" in node and isinstance(node.get("type"), str):
            yield node
        for value in node.values():
            yield from _components(value)
    elif isinstance(node, list):
        for value in node:
            yield from _components(value)


class Content:
    """The authored facts the rules need, read from the content folder."""

    def __init__(self, folder):
        def load(*parts):
            with open(os.path.join(folder, *parts), encoding="utf-8") as f:
                return json.load(f)

        scene = load("scenes", "Default.json")
        self.needs = []  # per level: {material: count}
        level = 0
        while os.path.exists(os.path.join(folder, "assets", "receivers", f"Level{level}.json")):
            data = load("assets", "receivers", f"Level{level}.json")
            self.needs.append({r["Material"]: r["Count"] for r in data["_requiredMaterials"]})
            level += 1
        self.chests = {}  # guid: {account: count}
        self.pits = []
        self.kit_price = self.shell_price = 0
        self.recipes = {}  # source material: target material
        for c in _components(scene):
            if c["type"] == "LootBox" and "_guid" in c:
                contents = {}
                for r in c.get("_resources", []):
                    contents[r["Material"]] = contents.get(r["Material"], 0) + r["Count"]
                for i in c.get("_inventoryItems", []):
                    contents[i["Item"]] = contents.get(i["Item"], 0) + i["Count"]
                self.chests[c["_guid"]] = contents
            elif c["type"] == "FantomPit" and "_guid" in c:
                self.pits.append(c["_guid"])
            elif c["type"] == "ShopPanel":
                self.kit_price = c.get("_firstAidKitPrice", 0)
                self.shell_price = c.get("_shotgunBulletPrice", 0)
            elif c["type"] == "FactoryManager":
                for r in c.get("_recipes", []):
                    self.recipes[r["_sourceMaterial"]] = r["_targetMaterial"]
        self.boss_reward = 0
        for c in _components(load("templates", "Fantom.json")):
            if c["type"] == "FantomDeathController":
                self.boss_reward = c.get("_moneyReward", 0)
        self.prices = {u: load("assets", "upgrades", f"Upgrade{u}.json")["_priceList"]
                       for u in UPGRADES}


def check(values, content):
    """`values`: the save's keys and values. Returns the broken rules, one line each."""

    def get(key, default=0):
        value = values.get(key, default)
        return value if isinstance(value, int) else default

    ledger = {}  # action: {account: count}
    for key, value in values.items():
        if key.startswith("Ledger_") and isinstance(value, int):
            action, _, account = key[len("Ledger_"):].rpartition("_")
            ledger.setdefault(action, {})[account] = value

    def booked(action, account):
        return ledger.get(action, {}).get(account, 0)

    def total(account):
        return sum(accounts.get(account, 0) for accounts in ledger.values())

    breaks = []
    for action in ledger:
        if action == "unnamed":
            breaks.append(f"moves outside any action: {sorted(ledger[action])}")

    # Every holding is what its bookings add up to.
    for m in MATERIALS:
        if get(f"PlayerResource{m}") != total(m):
            breaks.append(f"holding {m} {get(f'PlayerResource{m}')} but booked {total(m)}")
    for item, default in ITEM_DEFAULTS.items():
        stored = get(f"InventoryItemAmount_{item}", default)
        if stored != default + total(item):
            breaks.append(f"{item} {stored} but booked {default} + {total(item)}")

    # Delivered = what the current receiver holds + everything the cleared levels asked for.
    level = get("Level")
    if not 0 <= level <= len(content.needs):
        breaks.append(f"level {level} outside 0..{len(content.needs)}")
        level = max(0, min(level, len(content.needs)))
    current = content.needs[level] if level < len(content.needs) else {}
    for m in MATERIALS:
        credit = get(f"ReceiverResource{m}")
        if credit < 0 or credit > current.get(m, 0):
            breaks.append(f"receiver of level {level} holds {credit} {m}, asks {current.get(m, 0)}")
        cleared = sum(content.needs[l].get(m, 0) for l in range(level))
        delivered = -booked("delivery", m)
        if delivered != credit + cleared:
            breaks.append(f"{m}: {delivered} delivered, {credit} credited + {cleared} cleared")

    # What the factory was fed is queued or came out as its product.
    for source, target in content.recipes.items():
        fed = -booked("factory feed", source)
        queued = get(f"ConversionAmount_{source}")
        made = booked("factory output", target)
        if fed != queued + made:
            breaks.append(f"factory: {fed} {source} fed, {queued} queued + {made} {target} made")

    # Every coin a purchase took bought the ranks, kits and shells it booked.
    spent = -booked("purchase", "Money")
    bought = content.kit_price * booked("purchase", "AidKit") + \
        content.shell_price * booked("purchase", "ShotgunAmmo")
    for u in UPGRADES:
        ranks = booked("purchase", f"Rank{u}")
        if ranks == 0:
            continue
        rank = get(f"UpgradeRank_{u}", -1)
        prices = content.prices[u]
        if not 0 <= rank - ranks + 1 <= rank < len(prices):
            breaks.append(f"{u}: {ranks} ranks bought but rank {rank}")
            continue
        bought += sum(prices[r] for r in range(rank - ranks + 1, rank + 1))
    if spent != bought:
        breaks.append(f"purchases took {spent} money for {bought} worth of goods")

    # A chest's flag and its whole contents, or neither. A full inventory takes fewer items,
    # and the shells fired since the consumables were last stored are booked with the chest.
    opened = [guid for guid in content.chests if get(f"LootBox_{guid}") == 1]
    for account in set(MATERIALS) | set(ITEM_DEFAULTS):
        owed = sum(content.chests[guid].get(account, 0) for guid in opened)
        got = booked("chest", account)
        if got > owed or (account in MATERIALS and got != owed):
            breaks.append(f"chests {opened} hold {owed} {account}, {got} booked")

    # The boss's win and its reward.
    won = any(get(f"FantomPit_{guid}") == 1 for guid in content.pits)
    reward = booked("boss", "Money")
    if reward != (content.boss_reward if won else 0):
        breaks.append(f"boss {'beaten' if won else 'alive'} with {reward} money booked")
    return breaks
