/*
 * Drives a player character through a loaded scene and checks how pointer motion becomes body yaw
 * and camera pitch, and when it is ignored. A frame-begin hook in the fixture hands the pending
 * `look` to the input and then zeroes it, so one Look call counts for one frame. The last test
 * loads no scene and checks that sensitivities do not carry over from one engine to the next.
 */
#include "platform/fps/FirstPersonCamera.h"

#include "FpsTestScene.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace islands {
namespace {

using test::TestWorld;

class FirstPersonCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadFpsScene(w)) << w.ContentError();
        w.GetEngine().AddFrameBeginHook([this] {
            w.GetInput().AddLook(look);
            look = glm::vec2(0.0f);
        });
        w.Frames(1);  // the spawn turns the player to yaw 90
        player = FpsCharacter::LocalPlayer();
        camera = player->Camera();
    }
    void Look(glm::vec2 delta) {
        look = delta;
        w.Frames(1);
    }
    TestWorld w;
    glm::vec2 look{0.0f};
    FpsCharacter* player = nullptr;
    FirstPersonCamera* camera = nullptr;
};

TEST_F(FirstPersonCameraTest, PointerMotionTurnsTheBodyAndTiltsTheCameraBySensitivity) {
    InputSettings& settings = InputSettings::Current();
    settings.SetHorizontalSensitivity(0.5f);
    settings.SetVerticalSensitivity(0.25f);
    Look({20, 40});  // right and down (window y grows downwards)
    // The spawn yaw is 90 and 20 units at 0.5 add 10 degrees. Forward at yaw a is (sin a, 0, cos
    // a), hence 100 here.
    const glm::vec3 expected(std::sin(glm::radians(100.0f)), 0.0f, std::cos(glm::radians(100.0f)));
    EXPECT_NEAR(glm::distance(player->GetTransform().Forward(), expected), 0.0f, 1e-5f)
        << "turned right by 10 degrees";
    EXPECT_NEAR(camera->Pitch(), 10.0f, 1e-4f);
    EXPECT_LT(camera->GetTransform().Forward().y, 0.0f) << "a positive pitch looks down";
    // At 0.25 this asks for -2500 degrees, so the pitch must stop exactly at its limit.
    Look({0, -10000});
    EXPECT_EQ(camera->Pitch(), -85.0f);
}

TEST_F(FirstPersonCameraTest, DeadOrPausedPlayersDoNotLookAround) {
    player->Health()->AddDamage(std::numeric_limits<float>::infinity());
    Look({100, 100});
    EXPECT_EQ(camera->Pitch(), 0.0f);
    // Revived first, so that the zero time scale alone has to block the second look.
    player->Health()->Revive();
    w.GetEngine().SetTimeScale(0.0f);
    Look({100, 100});
    EXPECT_EQ(camera->Pitch(), 0.0f);
    EXPECT_NEAR(player->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

TEST(InputSettings, EachEngineStartsFromTheDefaults) {
    {
        TestWorld w;
        InputSettings::Current().SetHorizontalSensitivity(0.01f);
        // NaN is refused with a log entry, and the setting then reads as the default.
        InputSettings::Current().SetVerticalSensitivity(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(InputSettings::Current().HorizontalSensitivity(), 0.01f);
        EXPECT_EQ(InputSettings::Current().VerticalSensitivity(),
                  InputSettings::DefaultSensitivity);
        EXPECT_TRUE(Log::Contains("vertical sensitivity must be a number"));
    }
    TestWorld fresh;
    EXPECT_EQ(InputSettings::Current().HorizontalSensitivity(), InputSettings::DefaultSensitivity);
}

}  // namespace
}  // namespace islands
