/*
 * Checks the inventory records and handlers that are kept for one run of the game. A record is
 * read from the settings on first use, with a default when nothing is stored, and then lives in
 * memory; saving writes it back under a key of its own. Handlers can be found while they are
 * enabled, and SaveAll() stores the amounts of the registered ones. Each TestWorld acts as a new
 * run.
 */
#include "inventory/InventoryManager.h"

#include "InventoryTestScene.h"
#include "inventory/InventoryHandler.h"
#include "inventory/InventoryItemData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

TEST(InventoryManager, AFreshInstallHoldsNoKitsOfTwoAndSevenShellsOfThirtyFive) {
    TestWorld w;
    const InventoryItemData* aid = InventoryManager::GetItemData(InventoryItem::AidKit);
    const InventoryItemData* ammo = InventoryManager::GetItemData(InventoryItem::ShotgunAmmo);
    ASSERT_TRUE(aid && ammo);
    EXPECT_EQ(aid->Amount(), 0);
    EXPECT_EQ(aid->Capacity(), 2);
    EXPECT_EQ(ammo->Amount(), 7);
    EXPECT_EQ(ammo->Capacity(), 35);
    // The cast gives a value that is neither of the two items above. It gets a capacity of 1 and
    // an amount of 0 instead of an error.
    EXPECT_EQ(InventoryManager::GetCapacity(static_cast<InventoryItem>(5)), 1);
    EXPECT_EQ(InventoryManager::GetDefaultAmount(static_cast<InventoryItem>(5)), 0);
}

TEST(InventoryManager, ReadsTheStoredAmountsOnceForTheWholeRun) {
    TestWorld w;
    SettingsStore& settings = w.GetEngine().GetSettings();
    settings.SetInt("InventoryItemAmount_AidKit", 1);
    settings.SetInt("InventoryItemAmount_ShotgunAmmo", 50);  // out of range: kept until assigned
    // This first request is the one that reads the settings, so the stored values have to be in
    // place before it.
    EXPECT_EQ(InventoryManager::GetItemData(InventoryItem::AidKit)->Amount(), 1);
    EXPECT_EQ(InventoryManager::GetItemData(InventoryItem::ShotgunAmmo)->Amount(), 50);
    settings.DeleteAll();  // the menu's wipe
    EXPECT_EQ(InventoryManager::GetItemData(InventoryItem::AidKit)->Amount(), 1);
    // LoadItemData() reads the store again and, with the key wiped, gives the default of 0, where
    // GetItemData() still answered with the 1 it had kept.
    EXPECT_EQ(InventoryManager::LoadItemData(InventoryItem::AidKit)->Amount(), 0);

    // A new world begins a new run with nothing stored, so the amount comes from the default and
    // not from the records of the run before.
    TestWorld nextRun;
    EXPECT_EQ(InventoryManager::GetItemData(InventoryItem::AidKit)->Amount(), 0);
}

TEST(InventoryManager, SavesUnderTheExactKeysAndSavesTheStoreEachTime) {
    TestWorld w;
    SettingsStore& settings = w.GetEngine().GetSettings();
    InventoryItemData* aid = InventoryManager::GetItemData(InventoryItem::AidKit);
    aid->SetAmount(2);
    EXPECT_FALSE(settings.HasKey("InventoryItemAmount_AidKit"))
        << "assignment alone stores nothing";
    const auto saves = settings.SaveCount();
    InventoryManager::SaveItemData(*aid);
    InventoryManager::SaveItemData(*InventoryManager::GetItemData(InventoryItem::ShotgunAmmo));
    EXPECT_EQ(settings.GetInt("InventoryItemAmount_AidKit", -1), 2);
    EXPECT_EQ(settings.GetInt("InventoryItemAmount_ShotgunAmmo", -1), 7);
    // One save of the store for each call, so two items cost two saves.
    EXPECT_EQ(settings.SaveCount(), saves + 2);
    std::vector<std::string> keys;
    for (const auto& e : settings.Entries()) keys.push_back(e.key);
    // The kits' change is booked in the ledger too, under the action it came in (none here).
    EXPECT_THAT(keys,
                ::testing::ElementsAre("InventoryItemAmount_AidKit",
                                       "InventoryItemAmount_ShotgunAmmo", "Ledger_unnamed_AidKit"));
}

TEST(InventoryManager, FindsOnlyEnabledHandlersAndRegistersEachOnce) {
    TestWorld w;
    ASSERT_TRUE(test::LoadInventoryScene(w)) << w.ContentError();
    auto* aid = w.Find<InventoryHandler>("Inventory/Aid");
    auto* ammo = w.Find<InventoryHandler>("Inventory/Ammo");
    EXPECT_EQ(InventoryManager::GetHandler(InventoryItem::AidKit), aid);
    EXPECT_EQ(InventoryManager::GetHandler(InventoryItem::ShotgunAmmo), ammo);
    EXPECT_EQ(aid->ItemData(), InventoryManager::GetItemData(InventoryItem::AidKit));
    // The handler is already registered once the scene has loaded, so a second attempt returns
    // null.
    EXPECT_EQ(InventoryManager::RegisterHandler(*aid), nullptr);

    // Deactivating the object takes its handler out of the lookup, and activating it brings the
    // same handler back. Disabling just the component, as done with the kits below, hides it too.
    ammo->GetObject().SetActive(false);
    EXPECT_EQ(InventoryManager::GetHandler(InventoryItem::ShotgunAmmo), nullptr);
    ammo->GetObject().SetActive(true);
    EXPECT_EQ(InventoryManager::GetHandler(InventoryItem::ShotgunAmmo), ammo);
    aid->SetEnabled(false);
    EXPECT_EQ(InventoryManager::GetHandler(InventoryItem::AidKit), nullptr);
}

TEST(InventoryManager, SaveAllSavesEveryRegisteredHandler) {
    TestWorld w;
    ASSERT_TRUE(test::LoadInventoryScene(w)) << w.ContentError();
    // Both amounts lie within their capacities, 2 of 2 and 20 of 35, so clamping does not change
    // what is stored.
    w.Find<InventoryHandler>("Inventory/Aid")->SetAmount(2);
    w.Find<InventoryHandler>("Inventory/Ammo")->SetAmount(20);
    InventoryManager::SaveAll();
    SettingsStore& settings = w.GetEngine().GetSettings();
    EXPECT_EQ(settings.GetInt("InventoryItemAmount_AidKit"), 2);
    EXPECT_EQ(settings.GetInt("InventoryItemAmount_ShotgunAmmo"), 20);
}

}  // namespace
}  // namespace islands
