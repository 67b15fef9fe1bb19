/*
 * Checks which checkpoint the spawn object stands on and which index is stored as checkpoints
 * load, activate, or go in and out of place. Build writes and loads a scene with checkpoints C0 to
 * C4 at x = 0, 10, 20, 30 and 40, so the spawn's x tells which one it took. Tests that need a
 * stored index at load set it before calling Build.
 */
#include "core/CheckpointManager.h"
#include "core/MyCheckpoint.h"
#include "core/MySpawnpointHandler.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

struct Checkpoints : ::testing::Test {
    test::TestWorld w;
    // Bound through w, so it must stay declared after it: members are initialised in declaration
    // order.
    SettingsStore& store = w.GetEngine().GetSettings();
    Object* spawn = nullptr;

    // Checkpoints and the spawn object come from content, so their indices are set before
    // they register, as in the game.
    void Build(bool spawnFirst) {
        std::string checkpoints;
        for (int i = 0; i < 5; ++i) {
            checkpoints += R"({"name": "C)" + std::to_string(i) + R"(", "position": [)" +
                           std::to_string(i * 10) + R"(, 1, 0], "rotation": [0, )" +
                           std::to_string(i * 30) +
                           R"(, 0], "components": [{"type": "MyCheckpoint", "_index": )" +
                           std::to_string(i) + "}]},";
        }
        // This position matches no checkpoint, so a spawn put back where the level had it can be
        // recognised.
        const std::string spawnJson =
            R"({"name": "Spawn", "position": [-7, 3, -7], "components": [{"type": "MySpawnpointHandler"}]})";
        // Each checkpoint entry ends in a comma. It separates them from the spawn when that comes
        // last, and is cut off when the checkpoints end the list.
        const std::string objects =
            spawnFirst ? spawnJson + "," + checkpoints.substr(0, checkpoints.size() - 1)
                       : checkpoints + spawnJson;
        w.File("scenes/S.json", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        spawn = w.Find("Spawn");
    }
};

TEST_F(Checkpoints, SpawnEndsOnTheStoredCheckpointWhateverTheCreationOrder) {
    for (bool spawnFirst : {true, false}) {
        w.GetEngine().GetSettings().SetInt("CheckpointIndex", 2);
        Build(spawnFirst);
        // Index 2 stands at x = 2 * 10 = 20, turned by 2 * 30 = 60 degrees.
        EXPECT_NEAR(spawn->GetTransform().Position().x, 20.0f, 1e-4f) << spawnFirst;
        EXPECT_NEAR(spawn->GetTransform().EulerAngles().y, 60.0f, 1e-2f) << spawnFirst;
    }
}

TEST_F(Checkpoints, AStoredIndexWithNoCheckpointInPlaceFallsBackToTheHighestThatIs) {
    store.SetInt("CheckpointIndex", 9);
    Build(true);
    EXPECT_NEAR(spawn->GetTransform().Position().x, 40.0f, 1e-4f);
    // Taking a checkpoint out of place moves the spawn at once: without C4 the highest left is C3,
    // at x = 30.
    w.Find<MyCheckpoint>("C4")->SetInPlace(false);
    EXPECT_NEAR(spawn->GetTransform().Position().x, 30.0f, 1e-4f);
    store.SetInt("CheckpointIndex", 1);
    // The fallback is the highest checkpoint in place, not the nearest to the stored index: with 1
    // missing the spawn stands on C3, not on C0 or C2.
    w.Find<MyCheckpoint>("C1")->SetInPlace(false);
    EXPECT_NEAR(spawn->GetTransform().Position().x, 30.0f, 1e-4f);
    // With none in place, the spawn goes back to where the level put it.
    for (int i = 0; i < 4; ++i) w.Find<MyCheckpoint>("C" + std::to_string(i))->SetInPlace(false);
    EXPECT_EQ(spawn->GetTransform().Position(), glm::vec3(-7, 3, -7));
    // The stored index is still 1, so C1 is matched directly as soon as it returns.
    w.Find<MyCheckpoint>("C1")->SetInPlace(true);
    EXPECT_NEAR(spawn->GetTransform().Position().x, 10.0f, 1e-4f);
}

TEST_F(Checkpoints, ALowerCheckpointNeverMovesTheSpawnBack) {
    Build(true);
    w.Find<MyCheckpoint>("C4")->Activate();
    EXPECT_EQ(store.GetInt("CheckpointIndex"), 4);
    EXPECT_NEAR(spawn->GetTransform().Position().x, 40.0f, 1e-4f);
    w.Find<MyCheckpoint>("C3")->Activate();
    EXPECT_EQ(store.GetInt("CheckpointIndex"), 4);
    EXPECT_NEAR(spawn->GetTransform().Position().x, 40.0f, 1e-4f);

    // Moved away by hand, so that only a fresh move by the activation can bring it back to 40.
    spawn->GetTransform().SetPosition({0, 0, 0});
    const auto saves = store.SaveCount();
    w.Find<MyCheckpoint>("C4")->Activate();
    EXPECT_NEAR(spawn->GetTransform().Position().x, 40.0f, 1e-4f)
        << "the same index moves the spawn again";
    EXPECT_GE(store.SaveCount(), saves);
}

TEST_F(Checkpoints, ADuplicateIndexIsRefusedWithTheKnownMessage) {
    Build(true);
    Object* dup = w.Create("Dup");
    auto* cp = dup->AddComponent<MyCheckpoint>();  // index 0, like C0
    EXPECT_TRUE(Log::Contains(
        "Trying to register checkpoint 'Dup' with index 0. Index is already registered."));
    EXPECT_EQ(CheckpointManager::Find(0), w.Find<MyCheckpoint>("C0"));
    cp->Activate();  // its own activation still works
    EXPECT_EQ(store.GetInt("CheckpointIndex"), 0);
}

TEST_F(Checkpoints, AReloadedSceneRegistersItsCheckpointsAgain) {
    Build(true);
    ASSERT_TRUE(w.LoadScene("S"));
    // The same indices register a second time, so the first scene's entries must be gone by then
    // or the duplicate message would be logged.
    EXPECT_FALSE(Log::Contains("Index is already registered"));
    EXPECT_EQ(CheckpointManager::Find(3), w.Find<MyCheckpoint>("C3"));
}

}  // namespace
}  // namespace islands
