/*
 * Checks the upgrade records the shop sells from: the rank comes from the store, and the price,
 * level and power come from the item's table. AddUpgradeRank stores the next rank in one commit
 * and raises an event, and handlers pass the new power on to the vacuum or the firearm. Ranks run
 * from -1, not owned, to 4 in the built-in tables; a stored value outside that range is limited
 * when read. The last tests load tables of their own to cover lists that disagree and a table that
 * is absent.
 */
#include "core/PlayerData.h"
#include "harvesting/InputVacuum.h"
#include "platform/fps/Firearm.h"
#include "shop/BulletFirearmUpgradeHandler.h"
#include "shop/ShopUpgradeData.h"
#include "shop/UpgradeManager.h"
#include "shop/VacuumUpgradeHandler.h"
#include "support/GameScene.h"

namespace islands {
namespace {

using Upgrades = test::GameScene;

// The record reads the store each time it is asked, so a test can keep the reference and see later
// changes to the store through it.
const ShopUpgradeData& Data(ShopUpgradeItem item) {
    return UpgradeManager::GetUpgradeData(item);
}

TEST_F(Upgrades, AFreshStoreOwnsNothingAndOffersTheFirstRanks) {
    struct Row {
        ShopUpgradeItem item;
        int price, level;
        bool locked;
    };
    // With rank -1 the next rank is 0, so these are the first entries of each table. A new game is
    // at level 0, which locks only the shotgun.
    for (const Row& r :
         {Row{ShopUpgradeItem::Vacuum, 0, 0, false}, Row{ShopUpgradeItem::Pistol, 0, 0, false},
          Row{ShopUpgradeItem::Shotgun, 1500, 3, true}}) {
        SCOPED_TRACE(std::string(EnumName(r.item)));
        const ShopUpgradeData& d = Data(r.item);
        EXPECT_EQ(d.Rank(), -1);
        EXPECT_EQ(d.Power(), 0);
        EXPECT_FALSE(d.IsBought());
        EXPECT_EQ(d.NextRankPrice(), r.price);
        EXPECT_EQ(d.NextRankLevel(), r.level);
        EXPECT_EQ(d.IsLocked(), r.locked);
    }
}

TEST_F(Upgrades, ARankStepIsStoredAndReadBackEverywhereAtOnce) {
    int raised = 0;
    const auto token = std::make_shared<int>(0);
    auto sub =
        UpgradeManager::UpgradeRankAddEvent().SubscribeScoped(token, [&](const ShopUpgradeData& d) {
            EXPECT_EQ(d.Rank(), 0) << "the record reads the new rank when the event comes";
            ++raised;
        });
    const auto saves = store.SaveCount();
    ASSERT_TRUE(UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Vacuum));
    // The default of -9 is no rank the game uses, so it shows up if nothing was stored.
    EXPECT_EQ(store.GetInt("UpgradeRank_Vacuum", -9), 0);
    EXPECT_EQ(store.SaveCount(), saves + 1);
    EXPECT_EQ(raised, 1);
    const ShopUpgradeData& d = Data(ShopUpgradeItem::Vacuum);
    EXPECT_EQ(d.Power(), 100);
    EXPECT_EQ(d.NextRankPower(), 150);
    EXPECT_EQ(d.NextRankPrice(), 1000);
    EXPECT_EQ(d.NextRankLevel(), 3);
    EXPECT_TRUE(d.IsLocked());
    // Read without running a frame: the handler has set the power by the time AddUpgradeRank
    // returns.
    EXPECT_FLOAT_EQ(w.Find<InputVacuum>("Player/Camera/Vacuum")->VacuumPower(), 100.0f);
}

TEST_F(Upgrades, NoRankGoesPastTheTablesEnd) {
    store.SetInt("UpgradeRank_Pistol", 4);
    store.Save();
    const ShopUpgradeData& d = Data(ShopUpgradeItem::Pistol);
    EXPECT_TRUE(d.IsMaxRank());
    EXPECT_EQ(d.Power(), 35);
    EXPECT_EQ(d.NextRankPower(), 0);
    EXPECT_EQ(d.NextRankPrice(), 0);
    EXPECT_EQ(d.NextRankLevel(), 0);
    // Level 0 would lock a rank that needs a higher level, but past the table's end the needed
    // level reads as 0 and nothing is locked.
    PlayerData::SetLevel(0);
    EXPECT_FALSE(d.IsLocked());
    const auto saves = store.SaveCount();
    EXPECT_FALSE(UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Pistol));
    EXPECT_EQ(store.GetInt("UpgradeRank_Pistol"), 4);
    EXPECT_EQ(store.SaveCount(), saves) << "nothing stored for a maxed item";

    // A save from elsewhere with a rank beyond the tables reads as the highest rank.
    for (int beyond : {9, 2147483647}) {
        store.SetInt("UpgradeRank_Pistol", beyond);
        EXPECT_TRUE(d.IsMaxRank());
        EXPECT_EQ(d.Power(), 35);
        // Found by the upgrade table fuzzer: the next rank of the most an int holds.
        EXPECT_EQ(d.NextRankPrice(), 0);
        EXPECT_FALSE(UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Pistol));
        // The limit applies to reading only; the refused step leaves the stored number as it was.
        EXPECT_EQ(store.GetInt("UpgradeRank_Pistol"), beyond);
    }
    store.SetInt("UpgradeRank_Pistol", -5);
    EXPECT_EQ(d.Rank(), -1) << "below not-owned reads as not owned";
}

// The shotgun's handler is told only of shotgun ranks, and one that was off while a rank
// rose catches up when it is on again.
TEST_F(Upgrades, HandlersApplyOnlyTheirItemAndCatchUpWhenEnabled) {
    Object* gun = w.Create("Gun");
    // Switched off first, so the handler is not enabled before its item is set and the damage is
    // in place.
    gun->SetActive(false);
    auto* firearm = gun->AddComponent<Firearm>();
    gun->AddComponent<BulletFirearmUpgradeHandler>()->SetItem(ShopUpgradeItem::Shotgun);
    // A value no shotgun rank gives, so the 0 below proves that the handler wrote the damage
    // itself.
    firearm->SetDamage(99.0f);
    Log::Clear();
    gun->SetActive(true);
    EXPECT_FLOAT_EQ(firearm->Damage(), 0.0f) << "not owned: no damage";
    EXPECT_TRUE(
        Log::Contains("Trying apply upgrade on Gun. Upgrade 'Shotgun' Rank is below zero."));
    UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Pistol);
    EXPECT_FLOAT_EQ(firearm->Damage(), 0.0f) << "another item's rank leaves it alone";
    UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Shotgun);
    EXPECT_FLOAT_EQ(firearm->Damage(), 3.0f);
    gun->SetActive(false);
    UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Shotgun);
    // The rank is stored as 1 by now, but the firearm keeps the 3 of rank 0 until its handler is
    // enabled and reads the record again.
    EXPECT_FLOAT_EQ(firearm->Damage(), 3.0f) << "off while the rank rose";
    gun->SetActive(true);
    EXPECT_FLOAT_EQ(firearm->Damage(), 5.0f) << "caught up on enable";
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST(UpgradeTables, ATableWhoseListsDisagreeIsRefusedNamingTheFileAndField) {
    test::TestWorld w;
    // Three powers and three levels stand against two prices, so the price list is the one the
    // message has to name.
    w.File("assets/upgrades/UpgradePistol.json",
           R"({"type": "ShopUpgradeTable", "_powerList": [1, 2, 3], "_priceList": [0, 5],
               "_levelList": [0, 1, 2]})");
    EXPECT_FALSE(w.LoadContent());
    EXPECT_NE(w.ContentError().find("UpgradePistol.json"), std::string::npos) << w.ContentError();
    EXPECT_NE(w.ContentError().find("_priceList"), std::string::npos) << w.ContentError();
}

TEST(UpgradeTables, WithoutItsTableAnItemIsLoggedAndNeverSold) {
    test::TestWorld w;
    w.File(
        "assets/upgrades/UpgradeVacuum.json",
        R"({"type": "ShopUpgradeTable", "_powerList": [1], "_priceList": [0], "_levelList": [0]})");
    // Only the vacuum has a table here. An absent table does not refuse the content, while one
    // with uneven lists does.
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    const ShopUpgradeData& shotgun = UpgradeManager::GetUpgradeData(ShopUpgradeItem::Shotgun);
    EXPECT_TRUE(Log::Contains("Upgrade table 'UpgradeShotgun' not found"));
    // An item without a table reads as being at its last rank, so AddUpgradeRank refuses it like a
    // maxed one.
    EXPECT_TRUE(shotgun.IsMaxRank());
    EXPECT_FALSE(UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Shotgun));
    // The single rank takes the vacuum from -1 to 0, which is already the end of its table.
    EXPECT_TRUE(UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Vacuum));
    EXPECT_FALSE(UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Vacuum)) << "one rank only";
    EXPECT_EQ(UpgradeManager::GetUpgradeData(ShopUpgradeItem::Vacuum).Power(), 1);
}

}  // namespace
}  // namespace islands
