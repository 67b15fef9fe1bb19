/*
 * Checks the camera shake as a strength that falls in a straight line to zero and moves the camera
 * off its resting place meanwhile. The tests load a scene with a player, start shakes on that
 * player's camera and step the world by frames or seconds. They also cover repeatability,
 * overlapping shakes and input that must be ignored.
 */
#include "platform/fps/CameraShake.h"

#include "FpsTestScene.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"

#include <gtest/gtest.h>

#include <vector>

namespace islands {
namespace {

using test::TestWorld;

// The camera's local position every frame for `seconds` of a strength-3 shake.
std::vector<glm::vec3> ShakenPath(TestWorld& w, float duration, double seconds) {
    FirstPersonCamera* camera = FpsCharacter::LocalPlayer()->Camera();
    camera->Shake()->Shake(3.0f, duration, false);
    std::vector<glm::vec3> path;
    // Adding 0.5 rounds to the nearest frame, so a quotient of 17.999 gives 18 frames and not 17.
    const int frames = static_cast<int>(seconds / TestWorld::FrameTime + 0.5);
    for (int i = 0; i < frames; ++i) {
        w.Frames(1);
        path.push_back(camera->GetTransform().LocalPosition());
    }
    return path;
}

TEST(CameraShake, StrengthFallsToZeroOverTheDurationAndTheCameraComesToRest) {
    TestWorld w;
    ASSERT_TRUE(test::LoadFpsScene(w)) << w.ContentError();
    w.Frames(1);
    CameraShake* shake = FpsCharacter::LocalPlayer()->Camera()->Shake();
    const glm::vec3 rest(0, 1.6f, 0);
    shake->Shake(3.0f, 1.0f, true);  // the character stands on the ground
    w.Seconds(0.25);
    const float early = shake->CurrentStrength();
    // A quarter of the one-second duration has passed, so 3 * (1 - 0.25) = 2.25 is left; half a
    // second later it is 3 * 0.25 = 0.75.
    EXPECT_NEAR(early, 3.0f * 0.75f, 0.06f);
    EXPECT_GT(glm::length(shake->PositionOffset()), 0.0f);
    w.Seconds(0.5);
    EXPECT_LT(shake->CurrentStrength(), early);
    EXPECT_NEAR(shake->CurrentStrength(), 3.0f * 0.25f, 0.06f);
    // This brings the total to 1.05 s, just past the end, where strength and offsets must be
    // exactly zero.
    w.Seconds(0.3);
    EXPECT_EQ(shake->CurrentStrength(), 0.0f);
    EXPECT_EQ(shake->PositionOffset(), glm::vec3(0.0f));
    EXPECT_EQ(shake->AngleOffset(), glm::vec3(0.0f));
    EXPECT_NEAR(
        glm::distance(FpsCharacter::LocalPlayer()->Camera()->GetTransform().LocalPosition(), rest),
        0.0f, 1e-6f);
}

TEST(CameraShake, TheSameSeedShakesTheSameWay) {
    TestWorld a;
    ASSERT_TRUE(test::LoadFpsScene(a)) << a.ContentError();
    // ShakenPath finds the camera through LocalPlayer, so the path is taken before the second
    // world loads its own player. The 0.3 s recorded lie within the 0.5 s shake.
    const std::vector<glm::vec3> first = ShakenPath(a, 0.5f, 0.3);
    TestWorld b;
    ASSERT_TRUE(test::LoadFpsScene(b)) << b.ContentError();
    EXPECT_EQ(ShakenPath(b, 0.5f, 0.3), first);
}

TEST(CameraShake, OverlappingShakesTakeTheStrongerAndAShortOneDoesNotCutALongOne) {
    TestWorld w;
    ASSERT_TRUE(test::LoadFpsScene(w)) << w.ContentError();
    CameraShake* shake = FpsCharacter::LocalPlayer()->Camera()->Shake();
    shake->Shake(3.0f, 14.0f, false);
    shake->Shake(3.0f, 2.0f, false);
    w.Seconds(3.0);
    // After 3 s the short shake is over and the long one has 11 of its 14 s left, which gives
    // about 2.36. Had the short one replaced it, the strength would be 0.
    EXPECT_NEAR(shake->CurrentStrength(), 3.0f * (11.0f / 14.0f), 0.05f);
}

TEST(CameraShake, NonPositiveStrengthOrDurationDoesNothing) {
    TestWorld w;
    ASSERT_TRUE(test::LoadFpsScene(w)) << w.ContentError();
    CameraShake* shake = FpsCharacter::LocalPlayer()->Camera()->Shake();
    shake->Shake(0.0f, 1.0f, false);
    shake->Shake(3.0f, 0.0f, false);
    shake->Shake(3.0f, -1.0f, false);
    w.Frames(2);
    EXPECT_EQ(shake->CurrentStrength(), 0.0f);
    EXPECT_EQ(shake->PositionOffset(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace islands
