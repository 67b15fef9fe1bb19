/*
 * Checks that a chest pays once, that it stays opened after a restart, and that no two chests
 * share an identifier. Using a chest stores its opened flag and contents at once, while the block
 * on the screen shows the items one after another. The tests therefore read the store and the
 * counts right after Use, and let time pass before reading the lines.
 */
#include "economy/ResourceManager.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/ui/Text.h"
#include "shop/LootBlockUI.h"
#include "shop/LootBox.h"
#include "support/ShopScene.h"

namespace islands {
namespace {

// The built-in chests: Chest0 (2 kits, 300 money) on the first chunk, Chest1 (6 shells, 800
// money, 20 stone) on the second.
struct Chests : test::ShopScene {
    static constexpr const char* First = "Island/Chunk0/View/Chest0";
    static constexpr const char* Second = "Island/Chunk1/View/Chest1";

    // False means either that nothing usable was found at the path or that the chest refused to be
    // used.
    bool Use(const char* chest) {
        auto* use = world->Find<InteractiveObject>(chest);
        return use && use->Use(*FpsCharacter::LocalPlayer());
    }
    int Money() { return ResourceManager::Instance()->GetResourceCount(ResourceType::Money); }
    int Count(InventoryItem item) { return InventoryManager::GetItemData(item)->Amount(); }
    // A missing row and a hidden row both read as "", so a test can ask for a line before it
    // appears.
    std::string Line(int i) {
        Object* view = world->Find("Hud/Loot/Content/Item" + std::to_string(i));
        if (!view || !view->ActiveInHierarchy()) return "";
        return world->Find<Text>("Hud/Loot/Content/Item" + std::to_string(i) + "/Count")->String();
    }
    bool BlockShown() { return world->Find("Hud/Loot")->ActiveInHierarchy(); }
};

TEST_F(Chests, AChestPaysInOneCommitThenShowsItsItemsOneByOne) {
    Begin();
    const auto saves = Store().SaveCount();
    ASSERT_TRUE(Use(First));
    // Were the flag and the contents saved apart, a stop between the two commits could lose the
    // contents or let the chest pay twice.
    EXPECT_EQ(Store().SaveCount(), saves + 1) << "open flag and contents together";
    EXPECT_EQ(Int("LootBox_kXbQfTmr"), 1);
    EXPECT_EQ(Int("InventoryItemAmount_AidKit"), 2);
    EXPECT_EQ(Int("PlayerResourceMoney"), 300);
    EXPECT_TRUE(BlockShown());
    EXPECT_EQ(Line(0), "");
    // The times fit one line every 0.4 seconds: at 0.45 only the first is up, and at 0.85 the
    // second has joined it.
    world->Seconds(0.45);
    EXPECT_EQ(Line(0), "+2");
    EXPECT_EQ(Line(1), "");
    world->Seconds(0.4);
    EXPECT_EQ(Line(1), "+300");
    world->Seconds(2.1);
    EXPECT_FALSE(BlockShown());
    EXPECT_FALSE(Use(First)) << "an opened chest cannot be used again";
    EXPECT_EQ(Money(), 300);
}

TEST_F(Chests, AnOpenedChestIsGoneAfterARestartAndPaysNothingMore) {
    Begin();
    ASSERT_TRUE(Use(First));
    world->Seconds(3.0);
    Restart();
    auto* chest = world->Find<LootBox>(First);
    ASSERT_NE(chest, nullptr);
    // The opened chest still exists in the scene but is inactive, so it can be found and asked for
    // its state.
    EXPECT_FALSE(chest->GetObject().ActiveInHierarchy());
    EXPECT_TRUE(chest->Opened());
    EXPECT_FALSE(Use(First));
    EXPECT_EQ(Money(), 300);
    // The flag belongs to one chest, so opening the first leaves the second closed.
    EXPECT_FALSE(world->Find<LootBox>(Second)->Opened());
}

TEST_F(Chests, TwoChestsOpenedAtOnceBothPayInFullAndShowEveryLine) {
    // Level 1 is stored because this test also uses the chest on the second chunk.
    Begin({{"Level", 1}});
    ASSERT_TRUE(Use(First));
    world->Seconds(0.45);  // the first chest's first line is showing
    ASSERT_TRUE(Use(Second));
    EXPECT_EQ(Money(), 300 + 800);
    EXPECT_EQ(Count(InventoryItem::AidKit), 2);
    // The 7 shells a new game starts with, plus 6 from the second chest.
    EXPECT_EQ(Count(InventoryItem::ShotgunAmmo), 7 + 6);
    EXPECT_EQ(ResourceManager::Instance()->GetResourceCount(ResourceType::Stone), 20);
    // Five lines at 0.4 seconds each need 2.0 seconds. With the 0.45 already passed, this wait
    // ends at 2.15.
    world->Seconds(0.4 * 4 + 0.1);
    EXPECT_EQ(Line(0), "+2");
    EXPECT_EQ(Line(1), "+300") << "the first chest's lines are not cut off";
    EXPECT_EQ(Line(2), "+6");
    EXPECT_EQ(Line(3), "+800");
    EXPECT_EQ(Line(4), "+20");
    EXPECT_EQ(Int("LootBox_kXbQfTmr"), 1);
    EXPECT_EQ(Int("LootBox_PwLrzcAe"), 1);
}

TEST(LootBox, TwoChestsOfOneSceneWithOneIdentifierAreRefusedAtLoadNamingBoth) {
    test::TestWorld w;
    w.File("scenes/Two.json", R"({"objects": [
        {"name": "A", "components": [{"type": "InteractiveObject"}, {"type": "LootBox", "_guid": "same"}]},
        {"name": "B", "children": [{"name": "C", "components": [{"type": "InteractiveObject"}, {"type": "LootBox", "_guid": "same"}]}]}]})");
    // The second chest is nested on purpose: the message has to give its whole path, 'B/C', not
    // just its own name.
    EXPECT_FALSE(w.LoadContent());
    EXPECT_NE(w.ContentError().find(
                  "Two.json: objects 'A' and 'B/C': the chest identifier 'same' is used twice"),
              std::string::npos)
        << w.ContentError();
}

// One made at run time beside a chest of the scene is still told apart.
TEST(LootBox, AChestMadeAtRunTimeWithATakenIdentifierIsLoggedAndCannotBeOpened) {
    test::TestWorld w;
    w.File("scenes/One.json", R"({"objects": [
        {"name": "A", "components": [{"type": "InteractiveObject"}, {"type": "LootBox", "_guid": "same"}]}]})");
    w.File(
        "templates/Chest.json",
        R"({"name": "B", "components": [{"type": "InteractiveObject"}, {"type": "LootBox", "_guid": "same"}]})");
    // The content loads although the template repeats the scene's identifier, since the clash only
    // arises once the template is instantiated.
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("One"));
    // A gets a frame before B exists, so B is the latecomer and the one that is turned off.
    w.Frames(1);
    Object* b =
        Content::Current()->Instantiate(*Content::Current()->Assets().Get<Template>("Chest"));
    ASSERT_NE(b, nullptr);
    w.Frames(1);
    EXPECT_TRUE(Log::Contains("Guid 'same' on Loot Box 'B' is duplicated."));
    EXPECT_TRUE(w.Find<InteractiveObject>("A")->Enabled());
    EXPECT_FALSE(b->GetComponent<InteractiveObject>()->Enabled()) << "it would share A's flag";
}

}  // namespace
}  // namespace islands
