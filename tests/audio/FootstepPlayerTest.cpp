#include "audio/FootstepPlayer.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/input/Key.h"
#include "support/GameScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace islands {
namespace {

struct FootstepPlayerTest : test::GameScene {
    FootstepPlayer* steps = nullptr;

    void SetUp() override {
        Start();
        steps = w.Find<FootstepPlayer>("Player");
        ASSERT_NE(steps, nullptr);
        // On the middle path of the first chunk, facing along it: nothing in the way for 20 m.
        FpsCharacter::LocalPlayer()->Teleport({0, 0, -10}, glm::quat(1, 0, 0, 0));
        w.Seconds(0.5);  // settled on the ground
    }
    int StepSoundsPlayed() {
        int played = 0;
        for (int k = 1; k <= 4; ++k) played += w.TimesPlayed("Footstep" + std::to_string(k));
        return played;
    }
};

TEST_F(FootstepPlayerTest, StepsFollowTheWayThePlayerMoves) {
    struct Case {
        const char* name;
        std::vector<Key> held;
        std::vector<Key> tapped;
        int minSteps, maxSteps;
        bool running;
    };
    // Two seconds each, from a stand: 8 m at a walk (a step per 1.8 m), 14 m at a run (per 2.4 m).
    const Case cases[] = {
        {"standing", {}, {}, 0, 0, false},
        {"walking", {Key::W}, {}, 4, 5, false},
        {"running", {Key::W, Key::LeftShift}, {}, 5, 7, true},
        {"jumping in place lands once", {}, {Key::Space}, 1, 1, false},
    };
    int walked = 0, ran = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FpsCharacter::LocalPlayer()->Teleport({0, 0, -10}, glm::quat(1, 0, 0, 0));
        w.Seconds(0.5);
        const int before = steps->Steps();
        const int soundsBefore = StepSoundsPlayed();
        for (Key k : c.held) w.Press(k);
        for (Key k : c.tapped) w.Tap(k);
        bool sawRunning = false;
        for (int frame = 0; frame < 120; ++frame) {
            w.Frames(1);
            sawRunning = sawRunning || steps->IsRunning();
        }
        for (Key k : c.held) w.Release(k);
        w.Seconds(1.0);  // coming to a stand makes no further step
        const int taken = steps->Steps() - before;
        EXPECT_GE(taken, c.minSteps);
        EXPECT_LE(taken, c.maxSteps + 1) << "at most the one half stride left when stopping";
        EXPECT_EQ(StepSoundsPlayed() - soundsBefore, taken) << "every step is heard";
        EXPECT_EQ(sawRunning, c.running);
        if (std::string(c.name) == "walking") walked = taken;
        if (std::string(c.name) == "running") ran = taken;
    }
    EXPECT_GT(ran, walked) << "running steps come quicker than walking ones";
}

TEST_F(FootstepPlayerTest, APausedGameTakesNoFurtherSteps) {
    w.Press(Key::W);
    w.Seconds(1.0);
    const int walking = steps->Steps();
    EXPECT_GT(walking, 0);
    w.GetEngine().SetTimeScale(0.0f);  // a modal panel stands the game still
    w.Seconds(1.0);
    EXPECT_EQ(steps->Steps(), walking);
    w.GetEngine().SetTimeScale(1.0f);
    w.Seconds(1.0);
    EXPECT_GT(steps->Steps(), walking) << "and the walk goes on when it closes";
    w.Release(Key::W);
}

}  // namespace
}  // namespace islands
