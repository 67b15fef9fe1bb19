/*
 * Checks two uses of the grass toggle, and that the rocks of the built-in scene rise. In a small
 * scene a trigger volume runs the toggle on hidden objects, which turn active and so record that
 * an action ran; in the built-in scene it is called directly and hides the real grass. The trigger
 * test moves kinematic bodies by hand and runs a few frames after each move.
 */
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "scene/GrassManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace islands {
namespace {

using test::TestWorld;

struct SceneHelpers : ::testing::Test {
    TestWorld w;
    void Load(const std::string& objects) {
        std::string scene = R"({"objects": [)";
        scene.append(objects).append("]}");
        w.File("scenes/S.json", scene);
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        w.Frames(1);
    }
    Object* O(const std::string& path) { return w.Find(path); }
    // Walks a body into the volume at the origin, and back out.
    void Visit(const std::string& body) {
        // The 4-wide volume and the 1-wide body overlap while their centres are less than 2 + 0.5
        // apart along x, so 0 is inside and 20 well out. The frames after each move let the
        // contact be noticed.
        O(body)->GetTransform().SetPosition({0, 0, 0});
        w.Frames(3);
        O(body)->GetTransform().SetPosition({20, 0, 0});
        w.Frames(3);
    }
};

// Bodies that walk through the volumes, and lamps the actions switch.
constexpr const char* Bodies = R"(
    {"name": "Player", "tag": "Player", "position": [20, 0, 0], "components": [
        {"type": "BoxCollider", "_size": [1, 1, 1]}, {"type": "Rigidbody", "_isKinematic": true}]},
    {"name": "Crate", "tag": "Untagged", "position": [20, 0, 0], "components": [
        {"type": "BoxCollider", "_size": [1, 1, 1]}, {"type": "Rigidbody", "_isKinematic": true}]},
    {"name": "Lamps", "children": [{"name": "In", "active": false}, {"name": "Out", "active": false},
        {"name": "Count", "active": false}]})";

TEST_F(SceneHelpers, SimpleTriggerRunsItsActionsOnlyForItsTags) {
    // Bodies ends without a comma, so the appended text starts with one to keep the JSON list
    // whole. Enter and exit switch different lamps, which tells the two actions apart.
    Load(std::string(Bodies).append(R"(,
        {"name": "InSwitch", "components": [{"type": "GrassManager", "_grassRoot": "Lamps/In"}]},
        {"name": "OutSwitch", "components": [{"type": "GrassManager", "_grassRoot": "Lamps/Out"}]},
        {"name": "Zone", "components": [{"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]},
            {"type": "SimpleTrigger", "_targetTags": ["Player"],
             "_enterAction": [{"target": "InSwitch", "operation": "ToggleGrass"}],
             "_exitAction": [{"target": "OutSwitch", "operation": "ToggleGrass"}]}]})"));
    Visit("Crate");
    // The crate has been in and out by now, so neither action ran for its tag.
    EXPECT_FALSE(O("Lamps/In")->ActiveSelf());
    EXPECT_FALSE(O("Lamps/Out")->ActiveSelf());
    O("Player")->GetTransform().SetPosition({0, 0, 0});
    w.Frames(3);
    EXPECT_TRUE(O("Lamps/In")->ActiveSelf());
    EXPECT_FALSE(O("Lamps/Out")->ActiveSelf());
    O("Player")->GetTransform().SetPosition({20, 0, 0});
    w.Frames(3);
    EXPECT_TRUE(O("Lamps/Out")->ActiveSelf());
}

}  // namespace
}  // namespace islands

#include "support/GameScene.h"

namespace islands {
namespace {

using BuiltInScenery = test::GameScene;

TEST_F(BuiltInScenery, RocksHoverOffTheIslandAndTheGrassSwitchHidesTheGrass) {
    Object* rock = w.Find("Scenery/Rock0");
    ASSERT_NE(rock, nullptr);
    const float startY = rock->GetTransform().Position().y;
    w.Seconds(1.5);
    EXPECT_GT(rock->GetTransform().Position().y, startY + 0.1f);

    ASSERT_NE(GrassManager::Instance(), nullptr);
    Object* grass = w.Find("Island/Chunk0/View/Grass");
    ASSERT_TRUE(grass->ActiveSelf());
    // Toggling flips the state: the grass starts shown and ends hidden, the reverse of the lamps.
    GrassManager::Instance()->ToggleGrass();
    EXPECT_FALSE(grass->ActiveSelf());
}

}  // namespace
}  // namespace islands
