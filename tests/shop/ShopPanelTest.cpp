/*
 * Drives the shop as a player does: the merchant opens it, entries and buttons are clicked by
 * object path, and then captions, visibility, money and stored values are read back. A test calls
 * Begin with the values to store, then Open, then Select, because the detail side shows only the
 * selected entry. Purchases are checked by counting commits, since the goods and the money must be
 * saved together. Restart runs the game again on the same store, after which the shop has to be
 * opened anew.
 */
#include "economy/ResourceManager.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "localization/LocalizationManager.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/NoMoneyPanel.h"
#include "shop/ShopPanel.h"
#include "support/ShopScene.h"
#include "ui/ManagerUI.h"

namespace islands {
namespace {

constexpr const char* Items = "Hud/Shop/Content/Items/";
constexpr const char* Detail = "Hud/Shop/Content/Detail/";

struct Shop : test::ShopScene {
    // Returns nothing because the ASSERT macros need a void function. A failed one leaves only
    // this helper, and the calling test goes on.
    void Open() {
        auto* stand = world->Find<InteractiveObject>("Island/Chunk0/View/Merchant");
        ASSERT_NE(stand, nullptr);
        ASSERT_TRUE(stand->Use(*FpsCharacter::LocalPlayer()));
        world->Frames(1);
        ASSERT_TRUE(Panel().IsOpen());
    }
    // Looked up on each call instead of being kept, so it also works after a Restart.
    ShopPanel& Panel() { return *world->Find<ShopPanel>("Hud/Shop"); }
    void Select(const std::string& entry) { Click(std::string(Items) + entry); }
    // Clicks the button itself, so a button that is not interactable stops the purchase. Tests
    // that call OnBuyButton on the panel go past that and check the panel's own refusal.
    void Buy() { Click(std::string(Detail) + "Buy/Button"); }
    std::string Caption() {
        return world->Find<Text>(std::string(Detail) + "Buy/Button/Label")->String();
    }
    std::string Price() { return world->Find<Text>(std::string(Detail) + "Buy/Price")->String(); }
    std::string Say(const std::string& path) { return world->Find<Text>(path)->String(); }
    bool Shown(const std::string& path) { return world->Find(path)->ActiveInHierarchy(); }
    Button& BuyButton() { return *world->Find<Button>(std::string(Detail) + "Buy/Button"); }
    int Money() { return ResourceManager::Instance()->GetResourceCount(ResourceType::Money); }
    int Kits() { return InventoryManager::GetItemData(InventoryItem::AidKit)->Amount(); }
};

TEST_F(Shop, AtLevelZeroTheToolsAreFreeAndTheShotgunWaitsForLevelThree) {
    Begin();
    Open();
    EXPECT_FLOAT_EQ(world->GetEngine().GetTime().TimeScale(), 0.0f) << "the game stands still";
    EXPECT_FALSE(InputFocus::Current().CharacterHasFocus()) << "clicks do not fire the gun";
    // The first entry, the vacuum, is selected; a rank that costs nothing is taken, not bought.
    EXPECT_EQ(Caption(), "Take");
    EXPECT_EQ(Price(), "Free");
    Select("Shotgun");
    EXPECT_EQ(Caption(), "Unlocks at level 3");
    // The price is shown even while the level lock is on.
    EXPECT_EQ(Price(), "1500");
    EXPECT_FALSE(BuyButton().Interactable());
    EXPECT_TRUE(Shown(std::string(Items) + "Shotgun/Locked"));
    EXPECT_EQ(Say(std::string(Items) + "Shotgun/Locked/Level"), "Level 3");
    EXPECT_FALSE(Shown(std::string(Detail) + "Ammo")) << "no shells before the shotgun";
    Click("Hud/Shop/Close");
    EXPECT_FALSE(Panel().IsOpen());
    // Closing must undo both effects of opening, the stopped time and the focus taken from the
    // character.
    EXPECT_FLOAT_EQ(world->GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_TRUE(InputFocus::Current().CharacterHasFocus());
}

// What a player reads before buying: what the entry is, its rank, the power it has and the
// power the next rank gives.
TEST_F(Shop, EachEntrySaysWhatItIsItsRankAndItsPowerNowAndNext) {
    // Ranks are stored from 0, so the vacuum's stored 1 is shown as "Rank 2/5". Level 3 is exactly
    // what the first shotgun rank needs, which makes it open for sale.
    Begin({{"Level", 3}, {"UpgradeRank_Vacuum", 1}, {"PlayerResourceMoney", 3000}});
    Open();
    struct Case {
        const char* entry;
        const char* about;
        const char* rank;
        const char* power;
        const char* next;
        const char* caption;
        const char* price;
    };
    // The vacuum's next rank is out of reach both by level (5 against 3) and by money (5000
    // against 3000), and the caption names the level. For an item not owned yet the rank is empty,
    // the current power is "-" and the next power is that of rank 0. The caption is "Take" for a
    // free rank and "Buy" for a first rank with a price.
    const Case cases[] = {
        {"Vacuum", "shopAboutVacuum", "Rank 2/5", "150", "200", "Unlocks at level 5", "5000"},
        {"Pistol", "shopAboutPistol", "", "-", "15", "Take", "Free"},
        {"Shotgun", "shopAboutShotgun", "", "-", "3", "Buy", "1500"},
    };
    for (const Case& c : cases) {
        Select(c.entry);
        EXPECT_EQ(Say(std::string(Detail) + "About"), LocalizationManager::GetText(c.about))
            << c.entry;
        EXPECT_EQ(Say(std::string(Detail) + "Rank"), c.rank) << c.entry;
        EXPECT_TRUE(Shown(std::string(Detail) + "Upgrade")) << c.entry;
        EXPECT_EQ(Say(std::string(Detail) + "Upgrade/Current"), c.power) << c.entry;
        EXPECT_EQ(Say(std::string(Detail) + "Upgrade/Next"), c.next) << c.entry;
        EXPECT_EQ(Caption(), c.caption) << c.entry;
        EXPECT_EQ(Price(), c.price) << c.entry;
    }
    Select("Aid");
    EXPECT_EQ(Say(std::string(Detail) + "About"), LocalizationManager::GetText("shopAboutAid"));
    EXPECT_EQ(Say(std::string(Detail) + "Rank"), "");
}

TEST_F(Shop, BuyingThePistolWithTheMouseIsOneCommitAndItStaysAfterARestart) {
    Begin({{"PlayerResourceMoney", 500}});
    Open();
    Select("Pistol");
    const auto saves = Store().SaveCount();
    Buy();
    EXPECT_EQ(Store().SaveCount(), saves + 1) << "rank and money in one commit";
    // The default of -1 means not owned, so a rank that was never stored cannot pass for rank 0.
    EXPECT_EQ(Int("UpgradeRank_Pistol", -1), 0);
    EXPECT_EQ(Money(), 500) << "the first pistol costs its table price, 0";
    EXPECT_EQ(Caption(), "Unlocks at level 3") << "the next rank needs level 3";
    EXPECT_EQ(Price(), "2000");
    EXPECT_TRUE(Shown(std::string(Detail) + "Upgrade"));
    // The 15 offered as the next power before the purchase is now the current one.
    EXPECT_EQ(Say(std::string(Detail) + "Upgrade/Current"), "15");
    EXPECT_EQ(Say(std::string(Detail) + "Upgrade/Next"), "18");
    EXPECT_EQ(Say(std::string(Detail) + "Ammo/Count"), "999") << "the pistol never runs dry";
    EXPECT_FALSE(Shown(std::string(Detail) + "Ammo/Fill"));
    EXPECT_EQ(world->TimesPlayed("Buy"), 1);
    Click("Hud/Shop/Close");
    Restart();
    // The restarted game has to put the pistol into the character's slot from the stored rank
    // alone.
    FpsItem* pistol = FpsCharacter::LocalPlayer()->Inventory()->SlotItem(1);
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(pistol->PrintableName(), "Pistol");
}

TEST_F(Shop, AnUpgradeTakesExactlyItsPriceAndTheLastRankShowsTheMaxBlock) {
    // The stored level reads within the island's six chunks, so rank 3 (level 7) stays locked.
    Begin({{"Level", 10}, {"PlayerResourceMoney", 30000}, {"UpgradeRank_Vacuum", 1}});
    Open();
    // Rank 2 needs level 5, which the limited level still reaches. The caption is "Upgrade"
    // because a rank is already owned.
    EXPECT_EQ(Caption(), "Upgrade");
    const auto commits = Store().SaveCount();
    Buy();
    EXPECT_EQ(Store().SaveCount(), commits + 1) << "money down and rank up in one commit";
    EXPECT_EQ(Int("UpgradeRank_Vacuum"), 2);
    EXPECT_EQ(Money(), 30000 - 5000);
    EXPECT_EQ(Caption(), "Unlocks at level 7");
    // The 25000 left would pay for the next rank, so the level is what stops this click.
    Buy();
    EXPECT_EQ(Int("UpgradeRank_Vacuum"), 2) << "locked by level";
    EXPECT_EQ(Money(), 30000 - 5000);
    Click("Hud/Shop/Close");

    // The last of the five ranks, counted from 0.
    Store().SetInt("UpgradeRank_Vacuum", 4);
    Restart();
    Open();
    // At the last rank the max block takes the place of the whole buy block, so there is no button
    // left to click.
    EXPECT_TRUE(Shown(std::string(Detail) + "MaxRank"));
    EXPECT_FALSE(Shown(std::string(Detail) + "Buy"));
    const auto saves = Store().SaveCount();
    Panel().OnBuyButton();  // a click that reaches the panel anyway buys nothing
    EXPECT_EQ(Store().SaveCount(), saves);
    EXPECT_EQ(Int("UpgradeRank_Vacuum"), 4);
    Select("Pistol");
    EXPECT_FALSE(Shown(std::string(Detail) + "MaxRank")) << "another entry hides the max block";
    EXPECT_TRUE(Shown(std::string(Detail) + "Buy"));
}

TEST_F(Shop, TooLittleMoneyOrALevelLockChangesNothingStored) {
    Begin({{"Level", 3}, {"PlayerResourceMoney", 60}});
    Open();
    // Taken after the shop is open, so only what the clicks below change can make a difference.
    const auto before = Store().Entries();
    const auto saves = Store().SaveCount();
    Select("Aid");
    // A kit costs 100 and the player has 60.
    EXPECT_EQ(Caption(), "Not enough money");
    // Unlike a level lock, too little money leaves the button clickable: the click opens the panel
    // that offers a reward.
    Buy();
    EXPECT_TRUE(Shown("Hud/Shop/Content/NoMoney"));
    EXPECT_EQ(Say("Hud/Shop/Content/NoMoney/Reward"), "50") << "the ads manager's reward";
    Click("Hud/Shop/Content/NoMoney/Watch");
    EXPECT_TRUE(Shown("Hud/Shop/Content/NoMoney/NoAds")) << "no ads service: no ad to watch";
    EXPECT_EQ(Money(), 60);
    Click("Hud/Shop/Content/NoMoney/Close");
    Select("Shotgun");
    Buy();
    EXPECT_EQ(Store().SaveCount(), saves);
    // At level 0 the shotgun, which needs level 3, is locked. The test's own save comes before the
    // new count is taken, so it is not mistaken for a purchase.
    Store().SetInt("Level", 0);
    Store().Save();
    const auto locked = Store().SaveCount();
    Select("Shotgun");
    Panel().OnBuyButton();  // under the level lock, whatever the button shows
    EXPECT_EQ(Store().SaveCount(), locked);
    // The level goes back to its first value so that the entries can be compared with the
    // snapshot.
    Store().SetInt("Level", 3);
    Store().Save();
    const auto after = Store().Entries();
    // Equal sizes rule out a new key, such as a rank stored for the shotgun. The loop then
    // compares by position, which relies on Entries keeping its order.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].intValue, before[i].intValue) << after[i].key;
    }
}

TEST_F(Shop, FillingUpBuysWhatTheMoneyPaysForAndRoundsShellsUp) {
    // Kits at 100: two free slots and 150 money buy one and leave 50.
    Begin({{"PlayerResourceMoney", 150}, {"InventoryItemAmount_AidKit", 1}});
    // The capacity can only be read from a running game, so the test begins with any amount, then
    // stores the one it wants and restarts.
    const int capacity = InventoryManager::GetItemData(InventoryItem::AidKit)->Capacity();
    Store().SetInt("InventoryItemAmount_AidKit", capacity - 2);
    Restart();
    Open();
    Select("Aid");
    EXPECT_EQ(Say(std::string(Detail) + "Ammo/Count"),
              fmt::format("{}/{}", capacity - 2, capacity));
    const auto saves = Store().SaveCount();
    Click(std::string(Detail) + "Ammo/Fill");
    EXPECT_EQ(Store().SaveCount(), saves + 1);
    EXPECT_EQ(Kits(), capacity - 1);
    EXPECT_EQ(Money(), 50);
    EXPECT_EQ(Int("InventoryItemAmount_AidKit"), capacity - 1);

    // A record made by hand with room for 10 shells, the gap between 20 and 10.
    const InventoryItemData shells(InventoryItem::ShotgunAmmo, 20, 10);
    struct Case {
        int money;
        float price;
        int count;
    };
    // With 100 money, ten shells at 2.5 cost 25, so the room sets the limit. With 24 money, 24 /
    // 2.5 = 9.6 gives 9 whole shells. No money gives 0, and a price of 0 must fill all the room
    // instead of being divided by.
    for (const Case& c :
         {Case{100, 2.5f, 10}, Case{24, 2.5f, 9}, Case{0, 2.5f, 0}, Case{7, 0.0f, 10}}) {
        // Money is set by adding the difference, which may be negative: going from 100 to 24 adds
        // -76. GetToBuyCount only counts and spends nothing, so each case starts from the amount
        // of the one before.
        ResourceManager::Instance()->AddResource(ResourceType::Money, c.money - Money());
        EXPECT_EQ(Panel().GetToBuyCount(shells, c.price), c.count) << c.money << " at " << c.price;
    }
}

TEST_F(Shop, ShellsAreBoughtIntoTheShotgunsPoolInOneCommit) {
    // The shotgun is owned at rank 0 because its ammo block is hidden until then.
    Begin({{"Level", 3},
           {"PlayerResourceMoney", 2000},
           {"UpgradeRank_Shotgun", 0},
           {"InventoryItemAmount_ShotgunAmmo", 10}});
    Open();
    Select("Shotgun");
    const InventoryItemData& shells = *InventoryManager::GetItemData(InventoryItem::ShotgunAmmo);
    const int room = shells.Capacity() - 10;
    const auto saves = Store().SaveCount();
    Click(std::string(Detail) + "Ammo/Fill");
    EXPECT_EQ(Store().SaveCount(), saves + 1);
    EXPECT_EQ(Int("InventoryItemAmount_ShotgunAmmo"), shells.Capacity());
    // Each shell costs 5, and 2000 has to cover the whole room for the pool to end up full.
    EXPECT_EQ(Money(), 2000 - 5 * room);
    EXPECT_FALSE(world->Find<Button>(std::string(Detail) + "Ammo/Fill")->Interactable()) << "full";
}

}  // namespace
}  // namespace islands
