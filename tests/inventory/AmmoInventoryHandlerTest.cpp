/*
 * Checks that the shotgun's ammunition agrees in the three places that hold it: the inventory
 * record, the ammunition item the player carries and the weapon's shared pool. Load() sets up the
 * scene, and the next frame lets the handler attach to the local player; a weapon can be given
 * before or after that. With a shotgun held, changes go through its pool and the record follows;
 * without one, the item itself carries the count. Shots reach the settings only when a save is
 * asked for.
 */
#include "inventory/AmmoInventoryHandler.h"

#include "InventoryTestScene.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/content/Template.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/SharedAmmoPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

class AmmoInventoryHandlerTest : public ::testing::Test {
protected:
    // storedAmmo < 0 leaves the stored settings fresh.
    void Load(int storedAmmo = -1) {
        // The amount must be in the settings before the scene loads, because the record is read
        // from them once and then keeps its own value.
        if (storedAmmo >= 0)
            w.GetEngine().GetSettings().SetInt("InventoryItemAmount_ShotgunAmmo", storedAmmo);
        ASSERT_TRUE(test::LoadInventoryScene(w)) << w.ContentError();
        handler = w.Find<AmmoInventoryHandler>("Inventory/Ammo");
        inventory = FpsCharacter::LocalPlayer()->Inventory();
        record = InventoryManager::GetItemData(InventoryItem::ShotgunAmmo);
        // Announcements from here on are kept as pairs of amount and capacity. A test that cares
        // only about its own change has to clear the list first.
        record->AmountChangedEvent.Subscribe([this](int a, int c) { events.emplace_back(a, c); });
        // The identifier comes from the template, so it is known before any ammunition item has
        // been made.
        ammoId = FpsItem::ReadTemplate(*w.GetContent().Assets().Get<Template>("ShotgunAmmo"))
                     ->identifier;
    }
    // Creates the weapon under the inventory's object and then adds it explicitly, which lets a
    // test choose the moment at which the handler learns of it.
    SharedAmmoPool* GiveWeapon(const std::string& name) {
        Object* weapon = w.GetContent().Instantiate(*w.GetContent().Assets().Get<Template>(name),
                                                    &inventory->GetObject());
        inventory->Add(*weapon->GetComponent<FpsItem>());
        return weapon->GetComponent<SharedAmmoPool>();
    }
    int AmmoItemsHeld() const {
        int n = 0;
        // Each comparison adds 0 or 1, so the sum is the number of matching items. A result of 2
        // would show that ammunition was made twice instead of being reused.
        for (FpsItem* item : inventory->Items()) n += item->Identifier() == ammoId;
        return n;
    }
    TestWorld w;
    AmmoInventoryHandler* handler = nullptr;
    FpsInventory* inventory = nullptr;
    InventoryItemData* record = nullptr;
    std::vector<std::pair<int, int>> events;
    int ammoId = 0;
};

// Whether the shotgun is already held when the handler attaches, or arrives later.
class AmmoInventoryHandlerOrder : public AmmoInventoryHandlerTest,
                                  public ::testing::WithParamInterface<bool> {};

TEST_P(AmmoInventoryHandlerOrder, AShotgunGetsAmmunitionMadeFromTheStoredCount) {
    const bool weaponFirst = GetParam();
    Load();
    SharedAmmoPool* pool = weaponFirst ? GiveWeapon("Shotgun") : nullptr;
    EXPECT_FALSE(handler->IsInit());
    w.Frames(1);
    EXPECT_TRUE(handler->IsInit());
    if (!weaponFirst) pool = GiveWeapon("Shotgun");
    FpsItem* ammo = inventory->FindByIdentifier(ammoId);
    ASSERT_NE(ammo, nullptr);
    EXPECT_EQ(ammo->PrintableName(), "Shotgun Shells");
    // Nothing was stored, so the default of 7 shells applies.
    EXPECT_EQ(ammo->Quantity(), 7);
    // The handler makes the ammunition under its own object, not under the weapon or the player.
    EXPECT_EQ(ammo->GetObject().Parent(), &handler->GetObject());
    EXPECT_EQ(AmmoItemsHeld(), 1);
    EXPECT_EQ(pool->AmmoItem(), ammo);
    EXPECT_EQ(pool->CurrentAmmo(), 7);
    EXPECT_EQ(handler->WeaponSharedAmmo(), pool);
    EXPECT_EQ(record->Amount(), 7);
}

INSTANTIATE_TEST_SUITE_P(AmmoInventoryHandler, AmmoInventoryHandlerOrder, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "WeaponHeldFirst" : "WeaponAddedLater";
                         });

TEST_F(AmmoInventoryHandlerTest, IgnoresAWeaponWhosePoolNamesOtherAmmunition) {
    Load();
    w.Frames(1);
    SharedAmmoPool* pistol = GiveWeapon("Pistol");
    EXPECT_EQ(AmmoItemsHeld(), 0);
    EXPECT_EQ(handler->WeaponSharedAmmo(), nullptr);
    // A handler that had attached to this pool would pass the loss of five rounds on, announcing a
    // change and moving the record away from 7.
    pistol->Remove(5);
    EXPECT_EQ(record->Amount(), 7);
    EXPECT_TRUE(events.empty());
}

TEST_F(AmmoInventoryHandlerTest, AddingFiveToAPoolOfThirtyFillsTheRecordThroughThePool) {
    Load(30);
    w.Frames(1);
    SharedAmmoPool* pool = GiveWeapon("Shotgun");
    // Giving the weapon may already have announced an amount, and only the addition is to be seen
    // below.
    events.clear();
    handler->AddAmountDirectly(5);
    EXPECT_EQ(pool->CurrentAmmo(), 35);
    EXPECT_EQ(record->Amount(), 35);
    // Exactly one announcement, 30 + 5 = 35 of a capacity of 35, although the change passes
    // through both the pool and the record.
    EXPECT_THAT(events, ElementsAre(std::pair(35, 35)));
    EXPECT_EQ(AmmoItemsHeld(), 1);
}

// A chest's field allows as many shells as an int holds: added to the player's 7 they fill
// the pouch instead of wrapping to a negative count that reads as none.
TEST_F(AmmoInventoryHandlerTest, AsManyShellsAsAnIntHoldsFillThePouchRatherThanEmptyIt) {
    Load();  // 7 stored, no shotgun yet
    w.Frames(1);
    handler->AddAmountDirectly(2147483647);
    EXPECT_EQ(record->Amount(), 35);
    SharedAmmoPool* pool = GiveWeapon("Shotgun");
    // The pouch is already full with 35, so this addition too would run past the end of an int if
    // it were summed plainly.
    handler->AddAmountDirectly(2147483647);
    // The gun's pool has no pouch of its own: it stops at the end of an int, never past it.
    EXPECT_EQ(pool->CurrentAmmo(), 2147483647);
    EXPECT_EQ(record->Amount(), 35);
}

TEST_F(AmmoInventoryHandlerTest, ShotsFlowIntoTheRecordButReachTheStoreOnlyOnSaveAll) {
    Load(30);
    w.Frames(1);
    SharedAmmoPool* pool = GiveWeapon("Shotgun");
    pool->Remove(2);
    EXPECT_EQ(record->Amount(), 28);
    SettingsStore& settings = w.GetEngine().GetSettings();
    // The record has taken over 30 - 2 = 28 at once, while the store still has the 30 it was
    // loaded with.
    EXPECT_EQ(settings.GetInt("InventoryItemAmount_ShotgunAmmo"), 30);
    InventoryManager::SaveAll();
    EXPECT_EQ(settings.GetInt("InventoryItemAmount_ShotgunAmmo"), 28);
}

TEST_F(AmmoInventoryHandlerTest, SetAmountDirectlyMovesThePoolByTheDifference) {
    Load(30);
    w.Frames(1);
    SharedAmmoPool* pool = GiveWeapon("Shotgun");
    // The steps run in turn on the same pool, so each starts from the one before: 30 to 10 takes
    // 20 away, 10 to 10 changes nothing, 10 to 33 adds 23, and -3 counts as 0 and takes the last
    // 33 away.
    for (auto [target, expected] :
         {std::pair(10, 10), std::pair(10, 10), std::pair(33, 33), std::pair(-3, 0)}) {
        handler->SetAmountDirectly(target);
        EXPECT_EQ(pool->CurrentAmmo(), expected) << "set " << target;
        EXPECT_EQ(record->Amount(), expected) << "set " << target;
    }
}

TEST_F(AmmoInventoryHandlerTest,
       AmmunitionBeforeAnyShotgunAddsToTheStoredCountAndJoinsTheWeaponLater) {
    Load();  // 7 stored, never owned a shotgun
    w.Frames(1);
    // Zero and negative amounts are no ammunition, so neither may create an item.
    handler->AddAmountDirectly(0);
    handler->AddAmountDirectly(-2);
    EXPECT_EQ(AmmoItemsHeld(), 0);
    // The first real addition makes the item from the whole count, 7 + 4 = 11, and not from the 4
    // alone.
    handler->AddAmountDirectly(4);
    EXPECT_EQ(record->Amount(), 11) << "the stored 7 are kept";
    ASSERT_EQ(AmmoItemsHeld(), 1);
    EXPECT_EQ(inventory->FindByIdentifier(ammoId)->Quantity(), 11);
    handler->AddAmountDirectly(3);  // still no weapon: the item itself is the count
    EXPECT_EQ(record->Amount(), 14);

    SharedAmmoPool* pool = GiveWeapon("Shotgun");
    EXPECT_EQ(AmmoItemsHeld(), 1) << "the held ammunition is reused";
    EXPECT_EQ(pool->AmmoItem(), inventory->FindByIdentifier(ammoId));
    EXPECT_EQ(pool->CurrentAmmo(), 14);
}

TEST_F(AmmoInventoryHandlerTest, WithNothingStoredTheShotgunWaitsForAmmunition) {
    Load(0);
    w.Frames(1);
    SharedAmmoPool* pool = GiveWeapon("Shotgun");
    EXPECT_EQ(AmmoItemsHeld(), 0);
    // The handler remembers the pool even with nothing to put in it. That is how the five shells
    // added next reach a gun that was given earlier.
    EXPECT_EQ(handler->WeaponSharedAmmo(), pool);
    handler->AddAmountDirectly(5);
    EXPECT_EQ(AmmoItemsHeld(), 1);
    EXPECT_EQ(pool->CurrentAmmo(), 5);
    EXPECT_EQ(record->Amount(), 5);
}

TEST_F(AmmoInventoryHandlerTest, WaitsForTheLocalPlayerBeforeAttaching) {
    Load();
    // The player goes before the first frame, so the handler finds nobody to attach to and has to
    // keep looking on later frames.
    w.GetEngine().DestroyImmediate(&inventory->GetObject());
    w.Frames(3);
    EXPECT_FALSE(handler->IsInit());
    Object* player = w.Create("Player2");
    player->AddComponent<FpsCharacter>();
    // The fixture's old inventory was destroyed with its player, so the pointer must be replaced
    // before GiveWeapon() uses it.
    inventory = player->AddComponent<FpsInventory>();
    w.Frames(1);
    EXPECT_TRUE(handler->IsInit());
    GiveWeapon("Shotgun");
    EXPECT_EQ(AmmoItemsHeld(), 1);
}

}  // namespace
}  // namespace islands
