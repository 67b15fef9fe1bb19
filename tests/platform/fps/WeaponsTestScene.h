#pragma once

#include "platform/content/Template.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "support/TestWorld.h"

#include <string>

namespace islands::test {

// A player at the origin looking along +Z with its eyes inside its own capsule, carrying the
// input components; an enemy 10 m ahead whose head is at eye height (move it up by 1 m and the
// body is); weapon templates. `extra` adds scene objects.
inline bool LoadWeaponsScene(TestWorld& w, const std::string& extra = "") {
    w.File("templates/Pistol.json", R"({"name": "Pistol", "components": [
        {"type": "FpsItem", "_identifier": 1, "_printableName": "Pistol", "_quickSlot": 1},
        {"type": "Wieldable"},
        {"type": "SharedAmmoPool", "_printableName": "Bullets", "_ammo": 10},
        {"type": "Firearm", "_damage": 25, "_fireInterval": 0.25, "_magazineSize": 6, "_magazine": 6,
         "_reloadTime": 1.5, "_range": 50}]})");
    w.File("templates/Rifle.json", R"({"name": "Rifle", "components": [
        {"type": "FpsItem", "_identifier": 2, "_printableName": "Rifle", "_quickSlot": 2},
        {"type": "Wieldable"},
        {"type": "SharedAmmoPool", "_printableName": "Cells", "_ammo": 20},
        {"type": "Firearm", "_damage": 5, "_fireInterval": 0.1, "_automatic": true}]})");
    w.File("templates/Vacuum.json", R"({"name": "Vacuum", "components": [
        {"type": "FpsItem", "_identifier": 0, "_printableName": "Vacuum", "_quickSlot": 0},
        {"type": "Wieldable"}]})");
    w.File("scenes/Weapons.json", R"({"objects": [
        {"name": "Player", "components": [
            {"type": "FpsCharacter"}, {"type": "CharacterHealth"}, {"type": "FpsInventory", "_slotCount": 3},
            {"type": "CharacterController"}, {"type": "FirearmInput"}, {"type": "QuickSlotInput"},
            {"type": "Interactor", "_range": 3}],
         "children": [{"name": "Camera", "position": [0, 0.5, 0], "components": [{"type": "FirstPersonCamera"}]}]},
        {"name": "Enemy", "position": [0, -0.5, 10], "components": [{"type": "CharacterHealth"}, {"type": "BoxCollider"}],
         "children": [{"name": "Head", "position": [0, 1, 0], "components": [
            {"type": "BoxCollider", "_size": [0.5, 0.5, 0.5]}, {"type": "HeadHitbox", "_damageMultiplier": 2}]}]})" +
                                      extra + "]}");
    if (!w.LoadContent() || !w.LoadScene("Weapons")) return false;
    w.Frames(1);
    return true;
}

// Adds a copy of the template to the player and selects its slot.
inline FpsItem* Equip(TestWorld& w, const std::string& templ) {
    FpsInventory* inventory = FpsCharacter::LocalPlayer()->Inventory();
    FpsItem* item = inventory->AddFromTemplate(*w.GetContent().Assets().Get<Template>(templ));
    if (item) inventory->SelectSlot(item->QuickSlot());
    return item;
}

}  // namespace islands::test
