/*
 * Moves a pair of eyes through space at a fixed frame rate and checks how the view answers with
 * bob, dip and widening. The view is told only where the eyes are and how long the frame was, so
 * speed, falling and landing all have to come from the change between updates. Each test therefore
 * gives one update at the starting point before it moves.
 */
#include "platform/window/ViewFeel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace islands {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// The lowest and highest vertical offset seen during a move, which start far out so that the first
// frame replaces both. The kick is the last frame's value, not the largest.
struct Range {
    float lowY = 1e9f, highY = -1e9f, kick = 0.0f;
};

// Moves the eyes at `velocity` for `seconds` and keeps what the view did.
Range Move(ViewFeel& feel, glm::vec3& eye, glm::vec3 velocity, float seconds) {
    Range r;
    for (float t = 0.0f; t < seconds; t += Frame) {
        eye += velocity * Frame;
        feel.Update(eye, Frame);
        r.lowY = std::min(r.lowY, feel.Offset().y);
        r.highY = std::max(r.highY, feel.Offset().y);
        r.kick = feel.FieldOfViewKick();
    }
    return r;
}

TEST(ViewFeel, StandingIsStillWalkingBobsAndRunningWidensTheView) {
    struct Case {
        float speed;
        bool bobs;
        bool kicks;
    };
    for (const Case c :
         {Case{0.0f, false, false}, Case{4.0f, true, false}, Case{7.0f, true, true}}) {
        SCOPED_TRACE(c.speed);
        ViewFeel feel;
        glm::vec3 eye(0, 1.6f, 0);
        feel.Update(eye, Frame);
        Move(feel, eye, {0, 0, c.speed}, 1.0f);  // settle into the gait
        const Range r = Move(feel, eye, {0, 0, c.speed}, 2.0f);
        // The full height from trough to crest, compared with the nominal bob height within half
        // of it either way.
        const float swing = r.highY - r.lowY;
        if (c.bobs) {
            EXPECT_GT(swing, ViewFeel::BobHeight * 0.5f);
            EXPECT_LT(swing, ViewFeel::BobHeight * 1.5f);
        } else {
            EXPECT_LT(swing, 1e-4f);
        }
        EXPECT_NEAR(r.kick, c.kicks ? ViewFeel::RunKick : 0.0f, 0.1f);
    }
}

TEST(ViewFeel, ALandingDipsTheViewBrieflyButARespawnDoesNot) {
    ViewFeel feel;
    glm::vec3 eye(0, 10, 0);
    feel.Update(eye, Frame);
    // The eyes drop about 4 units, from 10 to 6. There is no ground here: the landing is simply
    // the fall coming to a stop.
    Move(feel, eye, {0, -8.0f, 0}, 0.5f);  // falling
    const Range landing = Move(feel, eye, {0, 0, 0}, ViewFeel::DipSeconds);
    EXPECT_LT(landing.lowY, -0.05f);
    EXPECT_GE(landing.lowY, -ViewFeel::MaxDip - 1e-4f);
    const Range after = Move(feel, eye, {0, 0, 0}, 0.5f);
    EXPECT_NEAR(after.lowY, 0.0f, 1e-3f) << "back up once the dip is over";

    eye = {40, 1.6f, 40};  // put somewhere else
    // This one frame takes the eyes about 4.4 down and 57 across. Read as motion, that would be a
    // fall of over 260 a second and a deep dip.
    feel.Update(eye, Frame);
    const Range still = Move(feel, eye, {0, 0, 0}, 0.5f);
    EXPECT_NEAR(still.lowY, 0.0f, 1e-3f);
    EXPECT_NEAR(still.highY, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace islands
