#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRect.h"
#include "scene/AnimationEventHelper.h"
#include "scene/DestroyWhenInvisible.h"
#include "scene/GrassManager.h"
#include "scene/TriggerAction.h"
#include "scene/Unparent.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace islands {
namespace {

using test::TestWorld;

struct SceneHelpers : ::testing::Test {
    TestWorld w;
    void Load(const std::string& objects) {
        w.File("scenes/S.json", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        w.Frames(1);
    }
    Object* O(const std::string& path) { return w.Find(path); }
    // Walks a body into the volume at the origin, and back out.
    void Visit(const std::string& body) {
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
    Load(std::string(Bodies) + R"(,
        {"name": "InSwitch", "components": [{"type": "GrassManager", "_grassRoot": "Lamps/In"}]},
        {"name": "OutSwitch", "components": [{"type": "GrassManager", "_grassRoot": "Lamps/Out"}]},
        {"name": "Zone", "components": [{"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]},
            {"type": "SimpleTrigger", "_targetTags": ["Player"],
             "_enterAction": [{"target": "InSwitch", "operation": "ToggleGrass"}],
             "_exitAction": [{"target": "OutSwitch", "operation": "ToggleGrass"}]}]})");
    Visit("Crate");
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

TEST_F(SceneHelpers, TriggerActionFiresOnceOrEveryTimeAndTheGrassSwitchFlips) {
    // Each firing flips a switch: after two visits the one-time switch was flipped once and
    // the repeating one twice.
    Load(std::string(Bodies) + R"(,
        {"name": "OnceSwitch", "components": [{"type": "GrassManager", "_grassRoot": "Lamps/In"}]},
        {"name": "AgainSwitch", "components": [{"type": "GrassManager", "_grassRoot": "Lamps/Out"}]},
        {"name": "Once", "components": [{"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]},
            {"type": "TriggerAction", "_isOneTime": true, "_targetTag": "Player",
             "_action": [{"target": "OnceSwitch", "operation": "ToggleGrass"}]}]},
        {"name": "Again", "components": [{"type": "BoxCollider", "_isTrigger": true, "_size": [4, 4, 4]},
            {"type": "TriggerAction", "_isOneTime": false, "_targetTag": "Player",
             "_action": [{"target": "AgainSwitch", "operation": "ToggleGrass"}]}]})");
    Visit("Crate");
    EXPECT_FALSE(w.Find<TriggerAction>("Once")->IsUsed());
    Visit("Player");
    EXPECT_TRUE(O("Lamps/In")->ActiveSelf());
    EXPECT_TRUE(O("Lamps/Out")->ActiveSelf());
    Visit("Player");
    EXPECT_TRUE(O("Lamps/In")->ActiveSelf());
    EXPECT_FALSE(O("Lamps/Out")->ActiveSelf());
    EXPECT_EQ(GrassManager::Instance(), w.Find<GrassManager>("AgainSwitch"));
}

TEST_F(SceneHelpers, HideTimerHidesAfterEachActivation) {
    Load(R"({"name": "Now", "components": [{"type": "HideTimer", "_hideTimeSec": 0}]},
        {"name": "Notice", "components": [{"type": "HideTimer", "_hideTimeSec": 1}]})");
    EXPECT_FALSE(O("Now")->ActiveSelf());
    w.Seconds(0.9);
    EXPECT_TRUE(O("Notice")->ActiveSelf());
    w.Seconds(0.2);
    EXPECT_FALSE(O("Notice")->ActiveSelf());
    O("Notice")->SetActive(true);
    w.Seconds(0.9);
    EXPECT_TRUE(O("Notice")->ActiveSelf());
}

TEST_F(SceneHelpers, DestroyWhenInvisibleActsOnlyWhenArmedAndLeavingTheView) {
    Load(R"({"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Kept", "position": [0, 0, 5], "components": [{"type": "MeshRenderer", "_mesh": "Box"},
            {"type": "DestroyWhenInvisible"}]},
        {"name": "Hidden", "position": [1, 0, 5], "components": [{"type": "MeshRenderer", "_mesh": "Box"},
            {"type": "DestroyWhenInvisible", "_activateOnStart": true, "_disable": true}]},
        {"name": "Gone", "position": [-1, 0, 5], "components": [{"type": "MeshRenderer", "_mesh": "Box"},
            {"type": "DestroyWhenInvisible", "_activateOnStart": true}]})");
    w.Frames(2);
    ASSERT_TRUE(w.Find<Renderer>("Kept")->IsVisible());
    // Turn the camera round: all three leave the view at once.
    O("Camera")->GetTransform().SetEulerAngles({0, 180, 0});
    w.Frames(2);
    EXPECT_TRUE(O("Kept")->ActiveSelf());
    EXPECT_FALSE(O("Hidden")->ActiveSelf());
    EXPECT_EQ(O("Gone"), nullptr);
}

TEST_F(SceneHelpers, UnparentKeepsTheWorldPositionAndTheEventHelperRelays) {
    Load(R"({"name": "Holder", "position": [3, 0, 0], "children": [
            {"name": "Piece", "position": [0, 2, 0], "components": [{"type": "Unparent", "_activateOnStart": true}]}]},
        {"name": "Follower", "components": [{"type": "CopyPositionConstrain", "target": "Holder/Piece"}]},
        {"name": "Lamp", "active": false},
        {"name": "Switch", "components": [{"type": "GrassManager", "_grassRoot": "Lamp"}]},
        {"name": "Relay", "components": [{"type": "AnimationEventHelper",
            "Action": [{"target": "Switch", "operation": "ToggleGrass"}]}]})");
    Object* piece = O("Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Parent(), nullptr);
    EXPECT_EQ(piece->GetTransform().Position(), glm::vec3(3, 2, 0));
    piece->GetTransform().SetPosition({7, 1, 1});
    w.Frames(1);
    EXPECT_EQ(O("Follower")->GetTransform().Position(), glm::vec3(7, 1, 1));
    w.Find<AnimationEventHelper>("Relay")->OnEvent();
    EXPECT_TRUE(O("Lamp")->ActiveSelf());
}

TEST_F(SceneHelpers, ScrollTextureFollowsGameTimeAndParallaxLayersMoveByDepth) {
    Load(R"({"name": "Water", "components": [{"type": "MeshRenderer", "_mesh": "Plane"},
            {"type": "ScrollTexture", "ScrollX": 0.5, "ScrollY": 0}]},
        {"name": "Menu", "components": [{"type": "Canvas"},
            {"type": "Parallacs", "_baseSpeed": 10, "_layerSpeedRatio": 0.5, "_periodSec": 1,
             "_layers": ["Menu/Far", "Menu/Near"]}],
         "children": [{"name": "Far", "components": [{"type": "UiRect"}]},
                      {"name": "Near", "components": [{"type": "UiRect"}]}]})");
    const double start = w.GetEngine().GetTime().GameTime();
    w.Seconds(0.5);
    const auto* far = w.Find<UiRect>("Menu/Far");
    const auto* near = w.Find<UiRect>("Menu/Near");
    const float ratio = near->AnchoredPosition().x / far->AnchoredPosition().x;
    EXPECT_NEAR(ratio, 20.0f / 15.0f, 0.01f);
    EXPECT_NEAR(far->AnchoredPosition().x, 15.0f * 0.5f, 0.5f);
    w.Seconds(0.75);  // a quarter into the drift back
    EXPECT_NEAR(far->AnchoredPosition().x, 15.0f * 0.75f, 0.5f);
    w.Seconds(0.9);  // home, then right again
    EXPECT_NEAR(far->AnchoredPosition().x, 15.0f * 0.15f, 0.5f);

    const float t = static_cast<float>(w.GetEngine().GetTime().GameTime());
    EXPECT_NEAR(w.Find<Renderer>("Water")->TextureOffset().x, t * 0.5f, 1e-3f);
    EXPECT_GT(t, start);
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
    GrassManager::Instance()->ToggleGrass();
    EXPECT_FALSE(grass->ActiveSelf());
}

}  // namespace
}  // namespace islands
