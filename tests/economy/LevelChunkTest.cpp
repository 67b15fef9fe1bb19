/*
 * Builds a small island of six chunks from generated JSON and checks how the stored level decides
 * which stand, which one takes deliveries and which are still sunk. Build stores the level, loads
 * the scene and records the ready events. Tests then raise the level through PlayerData or move
 * the player, and run time forward. A chunk's view, creatures, receiver, checkpoint, the border
 * walls and the level display are expected to change at different moments of the rise, so checks
 * sit before, during and after it.
 */
#include "core/PlayerData.h"
#include "economy/BorderColliders.h"
#include "economy/LevelChunk.h"
#include "economy/LevelHideDetector.h"
#include "economy/LevelIndicator.h"
#include "economy/Receiver.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// Six chunks 20 m apart along x, each with a receiver, a checkpoint and creatures; walls of
// level 3; a level display.
std::string ChunkScene() {
    std::string chunks;
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i);
        // The index is spliced into the literals to give unique names and paths: chunk 3 is
        // "Chunk3" at x = 60. Detector and Enemies are siblings of View, not children, so hiding
        // the view leaves them alone.
        chunks += R"({"name": "Chunk)" + n + R"(", "position": [)" + std::to_string(i * 20) +
                  R"(, 0, 0],
          "components": [{"type": "LevelChunk", "_levelIndex": )" +
                  n + R"(, "_receiver": "Chunk)" + n + R"(/View/Receiver",
            "_levelView": "Chunk)" +
                  n + R"(/View", "_checkpoint": "Chunk)" + n +
                  R"(/View/Checkpoint", "_enemiesRoot": "Chunk)" + n + R"(/Enemies"}],
          "children": [
            {"name": "View", "children": [
              {"name": "Receiver", "components": [{"type": "SphereCollider", "_isTrigger": true}, {"type": "Receiver", "_data": "Demands"}]},
              {"name": "Checkpoint", "components": [{"type": "MyCheckpoint", "_index": )" +
                  n + R"(}]}]},
            {"name": "Detector", "components": [{"type": "LevelHideDetector"}]},
            {"name": "Enemies"}]},)";
    }
    // Every chunk was appended with a comma after it. The last one is cut off because JSON does
    // not allow it before the closing bracket.
    return R"({"objects": [
      {"name": "Services", "components": [{"type": "ResourceManager"}]},
      {"name": "Player", "tag": "Player", "components": [{"type": "FpsCharacter"}, {"type": "MyCharacter"}]},
      {"name": "Spawn", "components": [{"type": "MySpawnpointHandler"}]},
      {"name": "Walls", "components": [{"type": "BorderColliders", "_levelIndex": 3}]},
      {"name": "Hud", "components": [{"type": "LevelIndicator", "_levelText": "Hud/Level"}], "children": [{"name": "Level", "components": [{"type": "Text"}]}]},)" +
           chunks.substr(0, chunks.size() - 1) + "]}";
}

struct LevelChunkTest : ::testing::Test {
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();
    // Chunk indexes in the order their events came: ready after a rise, startReady for the chunk
    // already in place when the scene starts.
    std::vector<int> ready, startReady;

    void Build(int level) {
        // Has to come before the scene loads, since the chunks choose their state from the stored
        // level at start.
        store.SetInt("Level", level);
        w.File(
            "assets/Demands.json",
            R"({"type": "ReceiverData", "_requiredMaterials": [{"Material": "Wood", "Count": 5}]})");
        w.File("scenes/S.json", ChunkScene());
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        // Subscribed before LoadScene, because the start event is raised while the scene comes up
        // and a later listener would miss it.
        LevelChunk::LevelReadyEvent().Subscribe([this](int i) { ready.push_back(i); });
        LevelChunk::StartLevelReadyEvent().Subscribe([this](int i) { startReady.push_back(i); });
        ASSERT_TRUE(w.LoadScene("S"));
        w.Frames(1);
    }
    Object* View(int i) { return w.Find("Chunk" + std::to_string(i) + "/View"); }
    Object* Enemies(int i) { return w.Find("Chunk" + std::to_string(i) + "/Enemies"); }
    Receiver* ReceiverOf(int i) {
        return w.Find<Receiver>("Chunk" + std::to_string(i) + "/View/Receiver");
    }
};

// At level 3, chunks 0 to 2 are finished and need no receiver, chunk 3 is in place and waits for
// deliveries, and chunks 4 and 5 lie hidden 30 m down without creatures.
TEST_F(LevelChunkTest, AtStartChunksStandWaitOrOpenByTheLevel) {
    Build(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(View(i)->ActiveSelf()) << i;
        EXPECT_EQ(View(i)->GetTransform().Position().y, 0.0f) << i;
        EXPECT_TRUE(Enemies(i)->ActiveSelf()) << i;
        EXPECT_FALSE(ReceiverOf(i)->IsInitialised()) << i;
    }
    EXPECT_TRUE(ReceiverOf(3)->IsInitialised());
    EXPECT_EQ(LevelChunk::CurrentReceiver(), ReceiverOf(3));
    EXPECT_EQ(startReady, std::vector<int>{3});
    for (int i = 4; i < 6; ++i) {
        EXPECT_FALSE(View(i)->ActiveSelf()) << i;
        EXPECT_EQ(View(i)->GetTransform().Position().y, -30.0f) << i;
        EXPECT_FALSE(Enemies(i)->ActiveSelf()) << i;
    }
    EXPECT_TRUE(w.Find("Walls")->ActiveSelf());
    EXPECT_EQ(w.Find<Text>("Hud/Level")->String(), "3");
}

TEST_F(LevelChunkTest, TheNextChunkRisesOverElevenSecondsThenBecomesReady) {
    Build(3);
    PlayerData::SetLevel(4);
    // Checked before any frame runs: the view is switched on inside SetLevel and must already be
    // at the bottom, or it would flash at full height.
    EXPECT_TRUE(View(4)->ActiveSelf());
    EXPECT_NEAR(View(4)->GetTransform().Position().y, -30.0f, 1e-4f)
        << "the first frame stands at the bottom";
    w.Frames(1);
    EXPECT_FALSE(Enemies(4)->ActiveSelf());
    // The receiver is set up as soon as the rise begins, but it becomes the current one only when
    // the chunk is ready.
    EXPECT_TRUE(ReceiverOf(4)->IsInitialised());
    EXPECT_EQ(w.Find<Text>("Hud/Level")->String(), "4");
    w.Seconds(5.5);
    // Half of eleven seconds covers half of the 30 m. At about 2.7 m a second, the tolerance
    // allows for roughly 0.2 s of frame error.
    EXPECT_NEAR(View(4)->GetTransform().Position().y, -15.0f, 0.6f) << "linear in time";
    EXPECT_TRUE(ready.empty());
    EXPECT_EQ(LevelChunk::CurrentReceiver(), ReceiverOf(3));
    EXPECT_TRUE(w.Find("Walls")->ActiveSelf());
    // Brings the total just past eleven seconds, so everything that waited for the end of the rise
    // has now happened.
    w.Seconds(5.6);
    EXPECT_EQ(ready, std::vector<int>{4});
    EXPECT_EQ(View(4)->GetTransform().Position().y, 0.0f);
    EXPECT_TRUE(Enemies(4)->ActiveSelf());
    EXPECT_EQ(LevelChunk::CurrentReceiver(), ReceiverOf(4));
    EXPECT_EQ(store.GetInt("CheckpointIndex"), 4);
    EXPECT_FALSE(w.Find("Walls")->ActiveSelf()) << "walls of level 3 fall when chunk 4 is ready";
    w.Seconds(2.0);
    EXPECT_EQ(ready, std::vector<int>{4}) << "once";
}

TEST_F(LevelChunkTest, WallsAreGoneFromTheStartPastTheirLevel) {
    // Level 4 is already past the walls' level 3, so they must be gone without any ready event for
    // chunk 4.
    Build(4);
    EXPECT_FALSE(w.Find("Walls")->ActiveSelf());
}

TEST_F(LevelChunkTest, FarReachedChunksHideAtMoreThan150Metres) {
    Build(1);
    Object* player = w.Find("Player");
    // Exactly 150 m still counts as near. The step to 150.1 m below shows that the comparison is
    // strict.
    player->GetTransform().SetPosition({0, 0, 150.0f});  // 150 m from chunk 0's detector
    w.Frames(1);
    EXPECT_TRUE(View(0)->ActiveSelf());
    player->GetTransform().SetPosition({0, 0, 150.1f});
    w.Frames(1);
    EXPECT_FALSE(View(0)->ActiveSelf());
    // Coming back must show the view again, which works because the detector is not inside the
    // view it hides.
    player->GetTransform().SetPosition({10.0f, 0, 0});
    w.Frames(1);
    EXPECT_TRUE(View(0)->ActiveSelf());
}

TEST_F(LevelChunkTest, TheLevelDisplayShowsZeroOnAFreshInstall) {
    // Stores 0 explicitly, the same value that a missing level key reads as.
    Build(0);
    EXPECT_EQ(w.Find<Text>("Hud/Level")->String(), "0");
}

}  // namespace
}  // namespace islands
