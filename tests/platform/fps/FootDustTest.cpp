#include "platform/fps/FootDust.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/render/ParticleEmitter.h"
#include "support/GameScene.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

struct FootDustScene : test::GameScene {};

// In the built-in world the player's feet raise dust while running over the ground, and
// none while standing, walking or in the air; the dust stops as soon as the run does.
TEST_F(FootDustScene, OnlyARunOverTheGroundRaisesDust) {
    auto* dust = w.Find<FootDust>("Player/FootDust");
    auto* emitter = w.Find<ParticleEmitter>("Player/FootDust");
    ASSERT_NE(dust, nullptr);
    ASSERT_NE(emitter, nullptr);
    struct Case {
        const char* name;
        bool run, walk, jump;
        bool raising;
    };
    const Case cases[] = {
        {"standing", false, false, false, false},
        {"walking", false, true, false, false},
        {"running", true, true, false, true},
        {"running, in the air", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.walk) w.Press(Key::W);
        if (c.run) w.Press(Key::LeftShift);
        w.Seconds(0.6);
        if (c.jump) {
            w.Tap(Key::Space);
            w.Seconds(0.2);
        }
        EXPECT_EQ(dust->Raising(), c.raising);
        EXPECT_EQ(emitter->RatePerMetre() > 0.0f, c.raising);
        w.Release(Key::W);
        w.Release(Key::LeftShift);
        w.Seconds(0.8);
        EXPECT_FALSE(dust->Raising()) << "at rest again";
        // Back at the start, so the next case runs over the same ground.
        FpsCharacter::LocalPlayer()->Teleport(w.Find("SpawnPoint")->GetTransform().Position(),
                                              glm::quat(1, 0, 0, 0));
        w.Frames(2);
    }
}

}  // namespace
}  // namespace islands
