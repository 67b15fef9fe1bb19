#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceProgressView.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// The built-in island at a stored level, with stored holdings and a partial delivery.
struct LevelProgress : ::testing::Test {
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();

    void Start(int level) {
        store.SetInt("Level", level);
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
    Object* Row(int i) { return w.Find("Hud/LevelProgress/Row" + std::to_string(i)); }
    std::string Count(int i) {
        return w.Find<Text>("Hud/LevelProgress/Row" + std::to_string(i) + "/Count")->String();
    }
    // The mark's picture: a tick once the demand is met, a cross before.
    bool Green(int i) {
        const Image* mark = w.Find<Image>("Hud/LevelProgress/Row" + std::to_string(i) + "/Mark");
        const Sprite* picture = mark->GetSprite();
        EXPECT_NE(picture, nullptr);
        return picture && picture->Name() == "IconTick";
    }
};

// Level 2 asks Wood 40, Stone 30, Ore 8; 20 wood are already delivered.
TEST_F(LevelProgress, EachDemandReadsHoldingOverMissingWithItsMark) {
    store.SetInt("ReceiverResourceWood", 20);
    store.SetInt("PlayerResourceWood", 10);
    store.SetInt("PlayerResourceStone", 40);
    Start(2);
    ASSERT_TRUE(w.Find("Hud/LevelProgress")->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Row(i)->ActiveSelf()) << i;
    EXPECT_EQ(Count(0), "10/20");
    EXPECT_FALSE(Green(0));
    EXPECT_EQ(Count(1), "40/30");
    EXPECT_TRUE(Green(1));
    EXPECT_EQ(Count(2), "0/8");
    EXPECT_FALSE(Green(2));
    // The ledger changes: the wood row counts up and turns green.
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 15);
    w.Seconds(1.1);
    EXPECT_EQ(Count(0), "25/20");
    EXPECT_TRUE(Green(0));
}

TEST_F(LevelProgress, TheFirstLevelShowsOneRow) {
    Start(0);
    EXPECT_TRUE(Row(0)->ActiveSelf());
    EXPECT_FALSE(Row(1)->ActiveSelf());
    EXPECT_FALSE(Row(2)->ActiveSelf());
    EXPECT_EQ(w.Find<ResourceProgressView>("Hud/LevelProgress/Row0")->Material(),
              ResourceType::Wood);
    EXPECT_EQ(Count(0), "0/15");
}

TEST_F(LevelProgress, TheNextChunkInPlaceBringsItsDemands) {
    store.SetInt("PlayerResourceStone", 20);
    Start(0);
    PlayerData::SetLevel(1);
    w.Seconds(5.0);
    EXPECT_FALSE(Row(1)->ActiveSelf()) << "the chunk is still rising";
    w.Seconds(7.0);
    ASSERT_TRUE(Row(1)->ActiveSelf());
    EXPECT_EQ(Count(0), "0/30");
    EXPECT_EQ(Count(1), "20/15");
    EXPECT_TRUE(Green(1));
}

TEST_F(LevelProgress, WithoutAReceiverTheFirstLedgerChangeRemovesTheBlockForGood) {
    Start(6);  // past the last chunk: nothing to deliver to
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 1);
    w.Frames(1);
    EXPECT_FALSE(w.Find("Hud/LevelProgress")->ActiveSelf());
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 1);
    w.Frames(1);
    EXPECT_FALSE(w.Find("Hud/LevelProgress")->ActiveSelf());
}

}  // namespace
}  // namespace islands
