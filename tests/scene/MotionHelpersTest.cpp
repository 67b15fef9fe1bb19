/*
 * Loads small scenes written as JSON, lets simulated time pass and checks where the moving
 * components have put their transforms. A test calls Load first, which installs the scene and runs
 * one frame, then starts the motion by a method call or leaves it to the component, and compares
 * positions or angles with values worked out from the durations and rates given. Tolerances allow
 * for a frame or so of error; exact comparisons mark places where a component must land precisely.
 */
#include "platform/core/Transform.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "scene/AnimRotation.h"
#include "scene/FloatingAnim.h"
#include "scene/Movable.h"
#include "scene/Rotatable.h"
#include "scene/RotateLoopAnim.h"
#include "scene/RotateToCamera.h"
#include "scene/Rotator.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

constexpr float Dt = TestWorld::FrameTime;

struct MotionHelpers : ::testing::Test {
    TestWorld w;
    void Load(const std::string& objects) {
        w.File("scenes/S.json", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        w.Frames(1);
    }
    Transform& T(const std::string& path) { return w.Find(path)->GetTransform(); }
};

TEST_F(MotionHelpers, MovableSlidesToItsTargetAndANewRequestStartsFromWhereItIs) {
    Load(R"({"name": "Wall", "components": [{"type": "Movable", "_animDuration": 1.0,
        "_starPosLocal": [0, 0, 0], "_endPosLocal": [0, 10, 0]}]},
        {"name": "Snap", "components": [{"type": "Movable", "_animDuration": 0,
        "_starPosLocal": [1, 0, 0], "_endPosLocal": [5, 0, 0]}]})");
    auto* wall = w.Find<Movable>("Wall");
    wall->Move(false);
    w.Seconds(0.5);
    const float halfway = T("Wall").LocalPosition().y;
    // Half of the 1 s slide from y 0 to 10 has run; 0.4 is the travel of a little over two frames.
    EXPECT_NEAR(halfway, 5.0f, 0.4f);
    wall->Move(true);  // back down from wherever it stands
    w.Seconds(0.05);
    EXPECT_LT(T("Wall").LocalPosition().y, halfway);
    // With the 0.05 s already run this exceeds the whole duration, and the exact comparison
    // demands the start point itself, with no remainder.
    w.Seconds(1.1);
    EXPECT_EQ(T("Wall").LocalPosition(), glm::vec3(0, 0, 0));

    w.Find<Movable>("Snap")->Move(false);
    w.Frames(1);
    EXPECT_EQ(T("Snap").LocalPosition(), glm::vec3(5, 0, 0));
}

TEST_F(MotionHelpers, RotatableStopsOneStepShortAndDoesNothingWithoutATime) {
    Load(R"({"name": "Door", "components": [{"type": "Rotatable", "_eulerOpened": [0, 90, 0],
        "_eulerClosed": [0, 0, 0], "_animTime": 0.5}]},
        {"name": "Stuck", "components": [{"type": "Rotatable", "_eulerOpened": [0, 90, 0],
        "_animTime": 0}]})");
    w.Find<Rotatable>("Door")->Animate(true);
    w.Seconds(1.0);
    const float yaw = T("Door").LocalEulerAngles().y;
    EXPECT_GT(yaw, 80.0f);
    // The turn ends at least 0.001 degree short of the open angle; it is not rounded up to 90.
    EXPECT_LT(yaw, 90.0f - 1e-3f);

    w.Find<Rotatable>("Stuck")->Animate(true);
    w.Seconds(0.5);
    EXPECT_NEAR(T("Stuck").LocalEulerAngles().y, 0.0f, 1e-4f);
    // SetOpen needs no time: the angle is checked with no frame in between, on the same object
    // that Animate left at 0.
    w.Find<Rotatable>("Stuck")->SetOpen(true);
    EXPECT_NEAR(T("Stuck").LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(MotionHelpers, AnimRotationRunsTwoTurnsAtOnce) {
    Load(
        R"({"name": "Sign", "components": [{"type": "AnimRotation", "_endRotationEuler": [0, 0, 60],
        "_animTime": 0.5}]})");
    auto* sign = w.Find<AnimRotation>("Sign");
    sign->Animate();
    w.Seconds(0.25);
    sign->Animate();
    w.Seconds(1.0);
    EXPECT_GT(T("Sign").LocalEulerAngles().z, 50.0f);
}

TEST_F(MotionHelpers, FloatingAnimHoversBetweenItsPointsOnlyOnceInitialised) {
    Load(R"({"name": "Rock", "position": [0, 2, 0], "components": [{"type": "FloatingAnim"}]},
        {"name": "Island", "position": [0, 1, 0], "components": [{"type": "FloatingAnim",
        "_initOnStart": true, "_customPeriod": 2, "_customMoveRange": 1}]})");
    w.Seconds(1.0);
    EXPECT_EQ(T("Rock").LocalPosition(), glm::vec3(0, 2, 0));  // never initialised
    // Load's frame and 1 s of a 2 s rise over a range of 1 give about 1 + 0.5.
    EXPECT_NEAR(T("Island").LocalPosition().y, 1.5f, 0.05f);

    AnimationCurve linear({{0.0f, 0.0f}, {1.0f, 1.0f}});
    w.Find<FloatingAnim>("Rock")->Init(1.0f, linear, 0.5f);
    float highest = 2.0f, lowest = 2.0f;
    for (int i = 0; i < 240; ++i) {
        w.Frames(1);
        highest = std::max(highest, T("Rock").LocalPosition().y);
        lowest = std::min(lowest, T("Rock").LocalPosition().y);
    }
    // Init was given a range of 0.5, so the rock swings from its rest height of 2 up to 2.5 and
    // not below it.
    EXPECT_NEAR(highest, 2.5f, 0.02f);
    EXPECT_NEAR(lowest, 2.0f, 0.02f);

    w.Find<FloatingAnim>("Rock")->Disable(true);
    const glm::vec3 held = T("Rock").LocalPosition();
    w.Seconds(0.5);
    EXPECT_EQ(T("Rock").LocalPosition(), held);
}

TEST_F(MotionHelpers, RotateLoopAnimSwingsAboutZ) {
    Load(R"({"name": "Leg", "components": [{"type": "RotateLoopAnim"}]})");
    w.Find<RotateLoopAnim>("Leg")->Init(0.5f, AnimationCurve({{0.0f, 0.0f}, {1.0f, 1.0f}}), 30.0f);
    // A swing of 30 degrees in 0.5 s is 1 degree a frame at 60 frames a second, so the tolerance
    // of 1.5 leaves room for one frame. The next 0.5 s bring it back to 0.
    w.Seconds(0.5 - Dt / 2);
    EXPECT_NEAR(T("Leg").LocalEulerAngles().z, 30.0f, 1.5f);
    w.Seconds(0.5);
    EXPECT_NEAR(T("Leg").LocalEulerAngles().z, 0.0f, 1.5f);
}

TEST_F(MotionHelpers, RotatorSpinsAtItsRate) {
    Load(R"({"name": "Prop", "components": [{"type": "Rotator", "rot": [0, 45, 0]}]})");
    w.Seconds(1.0);
    // Load's own frame can add 0.75 degree, which the tolerance covers.
    EXPECT_NEAR(T("Prop").LocalEulerAngles().y, 45.0f, 1.0f);
}

TEST_F(MotionHelpers, RotateToCameraWaitsForThePlayerThenFacesAwayFromIt) {
    Load(R"({"name": "Label", "position": [0, 0, 5], "rotation": [0, 30, 0],
        "components": [{"type": "RotateToCamera"}]})");
    w.Frames(3);
    EXPECT_NEAR(T("Label").EulerAngles().y, 30.0f, 1e-3f);  // no player yet

    Object* player = w.Create("Player");
    player->GetTransform().SetPosition({5, 0, 0});
    player->AddComponent<FpsCharacter>();
    Object* camera = w.Create("Camera", player);
    camera->GetTransform().SetLocalPosition({0, 1.6f, 0});
    camera->AddComponent<FirstPersonCamera>();
    w.Frames(2);
    const glm::vec3 forward = T("Label").Forward();
    const glm::vec3 away = glm::normalize(glm::vec3(-5, 0, 5));
    // Only the heading counts: had the camera's height of 1.6 entered the direction, the dot
    // product would be about 0.975 and fail.
    EXPECT_NEAR(glm::dot(forward, away), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace islands
