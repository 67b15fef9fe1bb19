/*
 * Walks a player into a receiver that asks for wood and stone, and follows the amounts from the
 * player's ledger into the stored deliveries. Each entry moves what is held, up to what is still
 * missing, and the progress views count towards the new totals. When nothing is missing the
 * receiver closes at once, and two seconds later clears its deliveries and raises the level.
 * Holdings and earlier deliveries have to be stored before Build, which loads the scene and reads
 * them.
 */
#include "core/PlayerData.h"
#include "economy/Receiver.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceProgressView.h"
#include "economy/SpriteLight.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// A receiver demanding Wood 50 and Stone 30, with two progress views, a lamp and a pipe.
constexpr const char* Scene = R"({"objects": [
  {"name": "Services", "components": [{"type": "ResourceManager"}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "MyCharacter"}]},
  {"name": "Stranger", "tag": "Untagged"},
  {"name": "Receiver", "components": [
     {"type": "SphereCollider", "_isTrigger": true, "_radius": 2},
     {"type": "Receiver", "_data": "Demands", "_receiverView": "Receiver/Pipe", "_receiverEntryPoint": "Receiver/Entry",
      "_canvas": "Receiver/Canvas", "_light": "Receiver/Lamp", "_hideSound": null,
      "_resourceUIViews": ["Receiver/Canvas/View0", "Receiver/Canvas/View1", "Receiver/Canvas/View2"]}],
   "children": [
     {"name": "Pipe", "components": [{"type": "Animator", "_controller": "PipeController"}]},
     {"name": "Entry"},
     {"name": "Lamp", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteLight", "_onColor": [0, 1, 0, 1], "_offColor": [1, 0, 0, 1]}]},
     {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
       {"name": "View0", "components": [{"type": "ResourceProgressView", "_countText": "Receiver/Canvas/View0/Text", "_completeMark": "Receiver/Canvas/View0/Mark"}],
        "children": [{"name": "Text", "components": [{"type": "Text"}]}, {"name": "Mark", "components": [{"type": "Image"}]}]},
       {"name": "View1", "components": [{"type": "ResourceProgressView", "_countText": "Receiver/Canvas/View1/Text"}],
        "children": [{"name": "Text", "components": [{"type": "Text"}]}]},
       {"name": "View2", "components": [{"type": "ResourceProgressView", "_countText": "Receiver/Canvas/View2/Text"}],
        "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]}]}]})";

// One receiver in a scene of its own. The helpers call its trigger directly, so no test depends on
// physics or on where the player stands.
struct ReceiverTest : ::testing::Test {
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();
    Receiver* receiver = nullptr;

    // Writes the demands, the pipe's animator and the scene as files, then loads them. Call it
    // after seeding the store.
    void Build() {
        w.File(
            "assets/Demands.json",
            R"({"type": "ReceiverData", "_requiredMaterials": [{"Material": "Wood", "Count": 50}, {"Material": "Stone", "Count": 30}]})");
        // The pipe has two states and one trigger between them, so reaching Hidden later proves
        // that the receiver fired Hide.
        w.File(
            "assets/PipeController.json",
            R"({"type": "AnimatorController", "parameters": [{"name": "Hide", "type": "Trigger"}],
            "states": [{"name": "Shown"}, {"name": "Hidden"}], "defaultState": "Shown",
            "transitions": [{"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Hide", "mode": "True"}]}]})");
        w.File("scenes/S.json", Scene);
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        receiver = w.Find<Receiver>("Receiver");
        // No LevelChunk stands in this scene to prepare the receiver, so the test does it.
        receiver->Init();
        w.Frames(1);
    }
    ResourceManager& Ledger() { return *ResourceManager::Instance(); }
    std::string ViewText(int i) {
        return w.Find<Text>("Receiver/Canvas/View" + std::to_string(i) + "/Text")->String();
    }
    // Takes a name so that a stranger can walk in as well.
    void Enter(const char* who = "Player") { receiver->OnTriggerEnter(*w.Find(who)); }
};

// Wood has 20 of 50 delivered and 100 held, so 30 are taken and 70 stay. Stone has 10 held against
// 30, so all 10 go and the receiver remains open.
TEST_F(ReceiverTest, PartialDeliveryTakesWhatIsHeldAndStoresIt) {
    store.SetInt("ReceiverResourceWood", 20);
    store.SetInt("PlayerResourceWood", 100);
    store.SetInt("PlayerResourceStone", 10);
    Build();
    EXPECT_EQ(ViewText(0), "20/50") << "restored without counting";
    EXPECT_EQ(w.Find<Image>("Receiver/Canvas/View0/Mark")->Color(),
              ResourceProgressView::UnmetColor);
    // The scene has three views for two demands.
    EXPECT_FALSE(w.Find("Receiver/Canvas/View2")->ActiveSelf())
        << "views beyond the demands are hidden";
    int changes = 0;
    Receiver::ResourcesChangedEvent().Subscribe([&] { ++changes; });

    Enter();
    EXPECT_EQ(Ledger().GetResourceCount(ResourceType::Wood), 70);
    EXPECT_EQ(Ledger().GetResourceCount(ResourceType::Stone), 0);
    EXPECT_EQ(store.GetInt("ReceiverResourceWood"), 50);
    EXPECT_EQ(store.GetInt("ReceiverResourceStone"), 10);
    // One event for each material that moved, not one for the whole entry.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(receiver->IsCompleted());
    // The store is right at once, but the numbers on screen take about a second to count up.
    w.Seconds(1.1);
    EXPECT_EQ(ViewText(0), "50/50");
    EXPECT_EQ(ViewText(1), "10/30");
    EXPECT_EQ(w.Find<Image>("Receiver/Canvas/View0/Mark")->Color(), ResourceProgressView::MetColor);

    // A restart between the entries shows the same progress.
    w.LoadScene("S");
    // Loading the scene again builds a new receiver, so the pointer has to be fetched anew.
    receiver = w.Find<Receiver>("Receiver");
    receiver->Init();
    EXPECT_EQ(ViewText(0), "50/50");
    EXPECT_EQ(ViewText(1), "10/30");
}

// The wood is complete and 20 stone are missing, exactly what the player holds, so a single entry
// finishes the demands.
TEST_F(ReceiverTest, TheLastDeliveryCompletesHidesThePipeAndRaisesTheLevelTwoSecondsLater) {
    store.SetInt("ReceiverResourceWood", 50);
    store.SetInt("ReceiverResourceStone", 10);
    store.SetInt("PlayerResourceStone", 20);
    Build();
    std::vector<int> levels;
    PlayerData::LevelChangedEvent().Subscribe([&](int l) { levels.push_back(l); });
    Enter();
    EXPECT_TRUE(receiver->IsCompleted());
    EXPECT_FALSE(w.Find("Receiver/Lamp")->ActiveSelf());
    EXPECT_FALSE(w.Find("Receiver/Canvas")->ActiveSelf());
    EXPECT_EQ(store.GetInt("ReceiverResourceStone"), 30) << "kept until the new level is stored";
    // Stops just short of the two seconds. Neither the level nor the deliveries may have changed,
    // so a run that ends in this gap still has its progress stored.
    w.Seconds(1.9);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(store.GetInt("ReceiverResourceWood"), 50);
    // Taken right before the delay runs out, so the difference below counts just the final commit.
    const auto saves = store.SaveCount();
    w.Seconds(0.2);
    EXPECT_EQ(levels, std::vector<int>{1});
    EXPECT_EQ(store.SaveCount(), saves + 1) << "the seven zeros and the level are one commit";
    EXPECT_EQ(store.GetInt("Level"), 1);
    // The fallback of -1 shows that a zero was really written and the key not just removed.
    EXPECT_EQ(store.GetInt("ReceiverResourceWood", -1), 0);
    EXPECT_EQ(store.GetInt("ReceiverResourceStone", -1), 0);
    w.Frames(1);
    // The animator needs a frame to act on the trigger before its state can be read.
    EXPECT_TRUE(w.Find<Animator>("Receiver/Pipe")->IsInState("Hidden"));
}

TEST_F(ReceiverTest, OnlyThePlayerDeliversAndAMissingMaterialKeepsItOpen) {
    store.SetInt("PlayerResourceWood", 80);
    Build();
    // The stranger has neither the Player tag nor a MyCharacter, and its entry must leave the
    // ledger untouched.
    Enter("Stranger");
    EXPECT_EQ(Ledger().GetResourceCount(ResourceType::Wood), 80);
    Enter();
    EXPECT_EQ(Ledger().GetResourceCount(ResourceType::Wood), 30);
    EXPECT_FALSE(receiver->IsCompleted()) << "no stone held";
}

// The lamp compares what is held with what is missing for every demand together: 50 wood alone is
// not enough, and 29 stone put it out again. No frame is run in between, so it must follow the
// ledger within the call.
TEST_F(ReceiverTest, TheLampLightsOnceTheLedgerCoversEveryMissingAmount) {
    Build();
    auto* lamp = w.Find<SpriteLight>("Receiver/Lamp");
    EXPECT_FALSE(lamp->IsOn());
    Ledger().AddResource(ResourceType::Wood, 50);
    EXPECT_FALSE(lamp->IsOn());
    Ledger().AddResource(ResourceType::Stone, 30);
    EXPECT_TRUE(lamp->IsOn());
    EXPECT_TRUE(receiver->IsLit());
    Ledger().AddResource(ResourceType::Stone, -1);
    EXPECT_FALSE(lamp->IsOn());
}

// The receiver's authored parts may go before it does: it carries on without them.
TEST_F(ReceiverTest, PartsDestroyedBeforeTheReceiverAreSkipped) {
    // Holdings match the demands exactly, so one entry runs through delivery and completion with
    // the parts gone.
    store.SetInt("PlayerResourceWood", 50);
    store.SetInt("PlayerResourceStone", 30);
    Build();
    for (const char* part : {"Receiver/Lamp", "Receiver/Canvas/View0", "Receiver/Entry"})
        w.GetEngine().DestroyImmediate(w.Find(part));
    Enter();  // lights, counts and sends pieces: each through a reference now null
    EXPECT_TRUE(receiver->IsCompleted());
    // Longer than the two second delay: the level must still be raised after the parts are
    // destroyed.
    w.Seconds(2.5);
    EXPECT_EQ(store.GetInt("Level"), 1);
}

TEST_F(ReceiverTest, DeathTakesFromTheLedgerButNotFromTheDeliveries) {
    store.SetInt("PlayerResourceWood", 100);
    Build();
    Enter();
    Ledger().OnDeath();
    // The entry takes 50 of the 100 wood and death a tenth of the 50 left, which gives 45. The 50
    // delivered are out of its reach.
    EXPECT_EQ(Ledger().GetResourceCount(ResourceType::Wood), 45);
    EXPECT_EQ(store.GetInt("ReceiverResourceWood"), 50);
}

TEST(ResourceProgressView, CountsFromThePreviousTarget) {
    test::TestWorld w;
    w.File("scenes/S.json",
           R"({"objects": [{"name": "Services", "components": [{"type": "ResourceManager"}]},
        {"name": "V", "components": [{"type": "ResourceProgressView", "_countText": "V/T"}], "children": [{"name": "T", "components": [{"type": "Text"}]}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* view = w.Find<ResourceProgressView>("V");
    auto* text = w.Find<Text>("V/T");
    // Init shows its amount at once, while UpdateCountText counts towards it.
    view->Init(ResourceType::Ore, 12, 30);
    EXPECT_EQ(text->String(), "12/30");
    view->UpdateCountText(35);
    w.Seconds(0.5);
    const int shown = std::stoi(text->String());
    // Half way through the count, the number must lie strictly between the old amount and the new
    // one.
    EXPECT_GT(shown, 12);
    EXPECT_LT(shown, 35);
    view->UpdateCountText(40);  // starts from 35, not from the number on screen
    w.Frames(1);
    EXPECT_GE(std::stoi(text->String()), 35);
    w.Seconds(1.1);
    // The amount is not capped at the demand, so 40 against 30 is shown as it is.
    EXPECT_EQ(text->String(), "40/30");
}

}  // namespace
}  // namespace islands
