"""The shop: the upgrade tables and the contents of the UI manager's shop panel (the merchant
by the start opens it)."""
from island.common import write, find, component, localize
from island.ui import panel as ui_panel

# Per rank 0..4: the power the item has, the money to reach the rank, the level it needs.
TABLES = {
    "Vacuum": ([100, 150, 200, 250, 300], [0, 1000, 5000, 9000, 10000], [0, 3, 5, 7, 10]),
    "Pistol": ([15, 18, 21, 26, 35], [0, 2000, 5000, 10000, 15000], [0, 3, 5, 7, 10]),
    "Shotgun": ([3, 5, 6, 7, 8], [1500, 10000, 20000, 30000, 50000], [3, 6, 10, 15, 20]),
}
ENTRIES = ["Vacuum", "Pistol", "Aid", "Shotgun"]
NAMES = {"Vacuum": "shopVacuum", "Pistol": "shopPistol", "Aid": "shopAidKit", "Shotgun": "shopShotgun"}
P = "Hud/Shop"
C = f"{P}/Content"


def rect(a0, a1, **kw):
    r = {"type": "UiRect", "_anchorMin": a0, "_anchorMax": a1, "_sizeDelta": [0, 0]}
    r.update(kw)
    return r


def box(name, a0, a1, color, children=(), active=True, extra=()):
    o = {"name": name, "components": [rect(a0, a1), {"type": "Image", "_color": color}] + list(extra), "children": list(children)}
    if not active:
        o["active"] = False
    return o


def text(name, a0, a1, value="", size=28, color=(1, 1, 1, 1)):
    return {"name": name, "components": [rect(a0, a1), {"type": "Text", "_text": value, "_fontSize": size, "_color": list(color)}]}


def button(name, a0, a1, color, label, size=30, children=()):
    return box(name, a0, a1, color, [text("Label", [0, 0], [1, 1], label, size)] + list(children), extra=[{"type": "Button"}])


def entry(i, kind):
    y1 = 0.86 - i * 0.17
    path = f"{C}/Items/{kind}"
    return {"name": kind, "components": [rect([0.0, y1 - 0.15], [1.0, y1]), {"type": "Image", "_color": [0.25, 0.25, 0.3, 1]},
                                         {"type": "Button"},
                                         {"type": "ShopItemButton", "_icon": f"Icon{kind}", "_levelString": "hudLevel", "_itemType": kind,
                                          "_backgroundImage": path, "_itemImage": f"{path}/Icon",
                                          "_itemAvailableIcon": f"Icon{kind}", "_itemLockedIcon": "IconLocked",
                                          "_lockedBlock": f"{path}/Locked", "_requiredLevelText": f"{path}/Locked/Level"}],
            "children": [
                {"name": "Icon", "components": [rect([0.05, 0.15], [0.3, 0.85]), {"type": "Image", "_sprite": f"Icon{kind}"}]},
                text("Name", [0.32, 0.1], [0.95, 0.9], NAMES[kind], 30),
                box("Locked", [0.6, 0.1], [0.98, 0.9], [0, 0, 0, 0.6], [text("Level", [0, 0], [1, 1], "", 24)], active=False)]}


def no_money_panel(name):
    path = f"{C}/{name}"
    return box(name, [0.3, 0.3], [0.7, 0.7], [0.1, 0.1, 0.15, 0.97], [
        text("Title", [0.05, 0.7], [0.95, 0.95], "shopNoMoney" if name == "NoMoney" else "shopAddMoney", 32),
        text("Reward", [0.05, 0.5], [0.95, 0.7], "", 36, (0.95, 0.8, 0.15, 1)),
        button("Watch", [0.1, 0.15], [0.48, 0.4], [0.2, 0.5, 0.3, 1], "shopWatchAd"),
        button("Close", [0.52, 0.15], [0.9, 0.4], [0.4, 0.2, 0.2, 1], "close"),
        {"name": "NoAds", "active": False, "components": [rect([0.05, 0.0], [0.95, 0.15]),
                                                          {"type": "Text", "_text": "noAdsAvailable", "_fontSize": 24, "_color": [1, 0.6, 0.6, 1]},
                                                          {"type": "TemporaryElement", "_showTime": 3}]}],
        active=False, extra=[{"type": "NoMoneyPanel", "_rewardAmountTextField": f"{path}/Reward", "_watchButton": f"{path}/Watch",
                              "_closeButton": f"{path}/Close", "_noAdsBlock": f"{path}/NoAds"}])


def fill_panel(shop):
    """The shop's widgets inside the UI manager's panel; its own Close button leaves the shop."""
    detail = f"{C}/Detail"
    component(shop, "UiRect").update({"_anchorMin": [0.08, 0.06], "_anchorMax": [0.92, 0.94]})
    shop["components"].append(
        {"type": "ShopPanel", "_firstAidKitPrice": 100, "_shotgunBulletPrice": 5,
         "_lockString": "shopLock", "_upgradeString": "shopUpgrade", "_buyString": "shopBuy", "_noMoneyString": "shopNoMoney",
         "_takeString": "shopTake", "_freeString": "shopFree", "_rankString": "shopRank", "_descriptionPrefix": "shopAbout",
         "_rankText": f"{detail}/Rank", "_descriptionText": f"{detail}/About",
         "_buyBlock": f"{detail}/Buy", "_buyButton": f"{detail}/Buy/Button", "_buyButtonText": f"{detail}/Buy/Button/Label",
         "_buyButtonPriceText": f"{detail}/Buy/Price",
         "_upgradeInfoBlock": f"{detail}/Upgrade", "_upgradeCurrentPowerText": f"{detail}/Upgrade/Current",
         "_upgradeNextPowerText": f"{detail}/Upgrade/Next", "_maxRankBlock": f"{detail}/MaxRank",
         "_ammoBlock": f"{detail}/Ammo", "_buyAmmoButton": f"{detail}/Ammo/Fill", "_ammoIcon": f"{detail}/Ammo/Icon",
         "_ammoText": f"{detail}/Ammo/Count", "_itemImage": f"{detail}/Picture", "_exitButton": f"{P}/Close",
         "_itemButtons": [f"{C}/Items/{k}" for k in ENTRIES], "_addMoneyButton": f"{C}/AddMoney",
         "_addMoneyPanel": f"{C}/AddMoneyPanel", "_noMoneyPanel": f"{C}/NoMoney",
         "_moneyText": f"{C}/Money/Count"})
    content = find(shop["children"], "Content")
    content.setdefault("children", []).extend([
        {"name": "Money", "components": [rect([0.55, 0.93], [0.8, 1.0])],
         "children": [{"name": "Icon", "components": [rect([0, 0.1], [0.2, 0.9]), {"type": "Image", "_sprite": "IconMoney"}]},
                      text("Count", [0.25, 0], [1, 1], "", 36)]},
        button("AddMoney", [0.82, 0.93], [0.88, 1.0], [0.2, 0.5, 0.3, 1], "+", 40),
        {"name": "Items", "components": [rect([0.0, 0.0], [0.4, 0.92])],
         "children": [entry(i, k) for i, k in enumerate(ENTRIES)]},
        {"name": "Detail", "components": [rect([0.45, 0.0], [1.0, 0.92]), {"type": "Image", "_color": [0.12, 0.14, 0.2, 1]}],
         "children": [
             {"name": "Picture", "components": [rect([0.38, 0.74], [0.62, 0.97]), {"type": "Image"}]},
             text("Rank", [0.05, 0.67], [0.95, 0.73], "", 26, (0.95, 0.8, 0.15, 1)),
             text("About", [0.05, 0.56], [0.95, 0.67], "", 22, (0.85, 0.88, 0.95, 1)),
             box("Upgrade", [0.05, 0.42], [0.95, 0.56], [0, 0, 0, 0], [
                 text("CurrentLabel", [0, 0.5], [0.3, 1], "shopPower", 26), text("Current", [0.3, 0.5], [0.45, 1], "", 30),
                 text("Arrow", [0.45, 0.5], [0.55, 1], ">", 30), text("Next", [0.55, 0.5], [0.7, 1], "", 30, (0.5, 1, 0.5, 1))]),
             box("Ammo", [0.05, 0.3], [0.95, 0.42], [0, 0, 0, 0], [
                 {"name": "Icon", "components": [rect([0.0, 0.1], [0.1, 0.9]), {"type": "Image", "_sprite": "IconShells"}]},
                 text("Count", [0.12, 0], [0.5, 1], "", 30),
                 button("Fill", [0.55, 0.05], [0.95, 0.95], [0.25, 0.4, 0.6, 1], "shopFillUp", 26)]),
             box("Buy", [0.05, 0.05], [0.95, 0.28], [0, 0, 0, 0], [
                 button("Button", [0.2, 0.35], [0.8, 0.95], [0.2, 0.55, 0.3, 1], "", 34),
                 text("Price", [0.2, 0.0], [0.8, 0.33], "", 30, (0.95, 0.8, 0.15, 1))]),
             box("MaxRank", [0.05, 0.05], [0.95, 0.28], [0, 0, 0, 0], [text("Label", [0, 0], [1, 1], "shopMaxRank", 34)], active=False)]},
        no_money_panel("NoMoney"),
        no_money_panel("AddMoneyPanel")])


def extend(scene):
    for item, (powers, prices, levels) in TABLES.items():
        write(f"assets/upgrades/Upgrade{item}.json", {"type": "ShopUpgradeTable", "_powerList": powers,
                                                        "_priceList": prices, "_levelList": levels})
    objects = scene["objects"]
    fill_panel(ui_panel(scene, "Shop"))
    localize([find(objects, C)])
    # The vacuum's power follows its rank; its authored power is the first rank's.
    vacuum = find(objects, "Player/Camera/Vacuum")
    component(vacuum, "InputVacuum")["_vacuumPower"] = TABLES["Vacuum"][0][0]
    vacuum["components"].append({"type": "VacuumUpgradeHandler", "Item": "Vacuum"})
