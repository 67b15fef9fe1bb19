#pragma once

#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace islands::test {

// The game's own shotgun ammunition template, as shipped.
inline std::string ShippedShotgunAmmo() {
    std::ifstream in(std::filesystem::path(ISLANDS_CONTENT_DIR) / "templates" / "ShotgunAmmo.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A player character with an inventory, the two inventory handlers, and weapon templates:
// "Shotgun" (fires the shipped ammunition) and "Pistol" (fires other rounds).
inline bool LoadInventoryScene(TestWorld& w) {
    w.File("templates/ShotgunAmmo.json", ShippedShotgunAmmo());
    w.File("templates/Shotgun.json", R"({"name": "Shotgun", "components": [
        {"type": "FpsItem", "_identifier": 2, "_printableName": "Shotgun", "_quickSlot": 2},
        {"type": "SharedAmmoPool", "_printableName": "Shotgun Shells"}]})");
    w.File("templates/Pistol.json", R"({"name": "Pistol", "components": [
        {"type": "FpsItem", "_identifier": 1, "_printableName": "Pistol", "_quickSlot": 1},
        {"type": "SharedAmmoPool", "_printableName": "Pistol Rounds", "_ammo": 12}]})");
    w.File("scenes/Inv.json", R"({"objects": [
        {"name": "Player", "components": [{"type": "FpsCharacter"}, {"type": "CharacterHealth"}, {"type": "FpsInventory"}]},
        {"name": "Inventory", "children": [
            {"name": "Aid", "components": [{"type": "InventoryHandler", "_item": "AidKit"}]},
            {"name": "Ammo", "components": [{"type": "AmmoInventoryHandler", "_item": "ShotgunAmmo", "_ammoPrefab": "ShotgunAmmo"}]}]}]})");
    if (!w.LoadContent()) return false;
    return w.LoadScene("Inv");
}

}  // namespace islands::test
