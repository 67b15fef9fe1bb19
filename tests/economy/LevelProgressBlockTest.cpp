#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceProgressView.h"
#include "platform/core/Object.h"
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
TEST_F(LevelProgress, EachDemandNamesTheHoldingAndWhatIsMissingWithItsMark) {
    store.SetInt("ReceiverResourceWood", 20);
    store.SetInt("PlayerResourceWood", 10);
    store.SetInt("PlayerResourceStone", 40);
    Start(2);
    ASSERT_TRUE(w.Find("Hud/LevelProgress")->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Row(i)->ActiveSelf()) << i;
    EXPECT_EQ(Count(0), "10 carried / 20 to go");
    EXPECT_FALSE(Green(0));
    EXPECT_EQ(Count(1), "40 carried / 30 to go");
    EXPECT_TRUE(Green(1));
    EXPECT_EQ(Count(2), "0 carried / 8 to go");
    EXPECT_FALSE(Green(2));
    // The ledger changes: the wood row counts up and turns green.
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 15);
    w.Seconds(1.1);
    EXPECT_EQ(Count(0), "25 carried / 20 to go");
    EXPECT_TRUE(Green(0));
}

TEST_F(LevelProgress, TheFirstLevelShowsOneRow) {
    Start(0);
    EXPECT_TRUE(Row(0)->ActiveSelf());
    EXPECT_FALSE(Row(1)->ActiveSelf());
    EXPECT_FALSE(Row(2)->ActiveSelf());
    EXPECT_EQ(w.Find<ResourceProgressView>("Hud/LevelProgress/Row0")->Material(),
              ResourceType::Wood);
    EXPECT_EQ(Count(0), "0 carried / 15 to go");
}

TEST_F(LevelProgress, TheNextChunkInPlaceBringsItsDemands) {
    store.SetInt("PlayerResourceStone", 20);
    Start(0);
    PlayerData::SetLevel(1);
    w.Seconds(5.0);
    EXPECT_FALSE(Row(1)->ActiveSelf()) << "the chunk is still rising";
    w.Seconds(7.0);
    ASSERT_TRUE(Row(1)->ActiveSelf());
    EXPECT_EQ(Count(0), "0 carried / 30 to go");
    EXPECT_EQ(Count(1), "20 carried / 15 to go");
    EXPECT_TRUE(Green(1));
}

// After a delivery nothing is left to ask until the next chunk rises: no "0/0" row stays, nor
// one that reads what is still held against nothing.
TEST_F(LevelProgress, ADemandMetIsHiddenSoTheBlockEmptiesAfterTheDelivery) {
    store.SetInt("PlayerResourceWood", 20);
    Start(0);
    ASSERT_TRUE(Row(0)->ActiveSelf());
    w.Find<Receiver>("Island/Chunk0/View/Receiver")->OnTriggerEnter(*w.Find("Player"));
    w.Frames(1);
    EXPECT_EQ(ResourceManager::Instance()->GetResourceCount(ResourceType::Wood), 5);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Row(i)->ActiveSelf()) << i;
    // Wood the player gathers meanwhile brings no row back.
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 3);
    w.Frames(1);
    EXPECT_FALSE(Row(0)->ActiveSelf());
}

// The receiver's own board names its numbers too, received against asked, and keeps only what
// is still asked: a demand met before the start is not there, one met now leaves once counted.
TEST_F(LevelProgress, TheReceiversBoardNamesWhatIsDeliveredAndAskedAndDropsADemandMet) {
    store.SetInt("ReceiverResourceWood", 20);
    store.SetInt("ReceiverResourceStone", 30);
    store.SetInt("PlayerResourceWood", 25);
    store.SetInt("PlayerResourceOre", 3);
    Start(2);
    Receiver* receiver = LevelChunk::CurrentReceiver();
    ASSERT_NE(receiver, nullptr);
    const std::string board = receiver->GetObject().Path() + "/Canvas/View";
    const auto view = [&](int i) { return w.Find(board + std::to_string(i)); };
    const auto count = [&](int i) {
        return w.Find<Text>(board + std::to_string(i) + "/Count")->String();
    };
    EXPECT_TRUE(view(0)->ActiveSelf());
    EXPECT_EQ(count(0), "20 delivered / 40 asked");
    EXPECT_FALSE(view(1)->ActiveSelf()) << "the stone was all delivered before";
    EXPECT_TRUE(view(2)->ActiveSelf());
    EXPECT_EQ(count(2), "0 delivered / 8 asked");

    receiver->OnTriggerEnter(*w.Find("Player"));
    w.Frames(1);
    EXPECT_TRUE(view(0)->ActiveSelf()) << "the wood counts up to its end first";
    w.Seconds(1.1);
    EXPECT_FALSE(view(0)->ActiveSelf());
    EXPECT_TRUE(view(2)->ActiveSelf());
    EXPECT_EQ(count(2), "3 delivered / 8 asked");
    EXPECT_EQ(ResourceManager::Instance()->GetResourceCount(ResourceType::Wood), 5);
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
