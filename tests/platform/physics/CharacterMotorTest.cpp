/*
 * Drives a kinematic capsule with CharacterMotor over static boxes and checks where it ends up.
 * The fixture builds the floor and the capsule, and tests add walls to it. Each call to Walk is
 * one step: it adds gravity to the kept vertical speed, lets the motor move the body, stores the
 * vertical speed the motor returns and then steps the world. That speed lives in velocityY between
 * calls, so a test that puts the character somewhere else has to reset it as well.
 */
#include "platform/base/Log.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

constexpr float Dt = 1.f / 60.f;
constexpr float Radius = 0.4f;
constexpr float Cylinder = 1.f;
// Distance from the capsule's centre to its lowest point: 0.4 + 1 / 2 = 0.9, so a capsule touching
// the floor at y = 0 has its centre at 0.9.
constexpr float HalfHeight = Radius + Cylinder / 2.f;
const glm::vec3 Gravity{0.f, -9.81f, 0.f};

// A floor from x = -10 to x = 5 with its top at y = 0, and a capsule character standing on it.
class CharacterMotorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink({});
        BodyDesc floor;
        // The floor also reaches from z = -20 to 20, which leaves room for the ledge test's lanes
        // at z = 5, 10 and 15.
        floor.shapeDesc = ShapeDesc::Box({7.5f, 0.5f, 20.f});
        floor.position = {-2.5f, -0.5f, 0.f};
        world.CreateBody(floor);

        BodyDesc capsule;
        capsule.kind = BodyKind::Kinematic;
        capsule.shapeDesc = ShapeDesc::Capsule(Radius, Cylinder);
        capsule.layer = 1;
        // Starts one skin width above contact, the height at which the standing test expects it to
        // stay.
        capsule.position = {0.f, HalfHeight + motor.GetSettings().skinWidth, 0.f};
        character = world.CreateBody(capsule);
    }

    void AddWall(glm::vec3 centre, glm::vec3 halfExtents) {
        BodyDesc wall;
        wall.shapeDesc = ShapeDesc::Box(halfExtents);
        wall.position = centre;
        world.CreateBody(wall);
    }

    // One game step: the walk speed is what the player asks for, gravity what the motor kept.
    CharacterMotor::Result Walk(glm::vec3 walk) {
        // One step adds 9.81 / 60 = 0.16 m/s downwards. If the motor did not take it away on the
        // floor, 300 steps would pile up 49 m/s.
        glm::vec3 v = {walk.x, velocityY + Gravity.y * Dt, walk.z};
        CharacterMotor::Result result = motor.MoveAndSlide(world, character, v, Dt);
        velocityY = result.velocity.y;
        world.Step(Dt);
        return result;
    }

    PhysicsWorld world;
    CharacterMotor motor;
    BodyId character;
    float velocityY = 0.f;
};

TEST_F(CharacterMotorTest, StandsOnTheFloorWithoutSinkingOrJitter) {
    float startY = HalfHeight + motor.GetSettings().skinWidth;
    float lowest = startY, highest = startY;
    for (int i = 0; i < 300; ++i) {
        CharacterMotor::Result r = Walk({0, 0, 0});
        ASSERT_TRUE(r.grounded) << "step " << i;
        lowest = std::min(lowest, r.position.y);
        highest = std::max(highest, r.position.y);
        EXPECT_NEAR(r.groundNormal.y, 1.f, 1e-3f);
    }
    EXPECT_GT(lowest, HalfHeight);  // never touching, never inside
    EXPECT_LT(highest - lowest, 2e-3f);
    EXPECT_NEAR(velocityY, 0.f, 1e-4f);  // gravity does not pile up while standing
}

TEST_F(CharacterMotorTest, WalksOnTheFloorAndStopsAtAWall) {
    AddWall({3.f, 1.f, 0.f}, {0.25f, 1.f, 5.f});
    CharacterMotor::Result r;
    for (int i = 0; i < 120; ++i) r = Walk({5.f, 0, 0});
    // The wall's near face is at 2.75, so the capsule's centre can get no further than 2.35. At 5
    // m/s two seconds would cover 10 m, so it has long been pressed against the wall.
    float contactX = 3.f - 0.25f - Radius;
    EXPECT_LT(r.position.x, contactX);
    EXPECT_GT(r.position.x, contactX - 0.05f);
    EXPECT_NEAR(r.position.z, 0.f, 1e-3f);
    EXPECT_NEAR(r.position.y, HalfHeight, 0.03f);
    EXPECT_TRUE(r.grounded);
    EXPECT_TRUE(r.hitWall);
    EXPECT_NEAR(r.velocity.x, 0.f, 1e-3f);
}

TEST_F(CharacterMotorTest, SlidesAlongAWallHitAtAnAngle) {
    AddWall({3.f, 1.f, 0.f}, {0.25f, 1.f, 10.f});
    // Each axis gets 4 / sqrt(2) = 2.83 m/s. In one second z can reach 2.83 if the wall does not
    // slow it, hence the bound of 2.5 below.
    glm::vec3 walk = glm::normalize(glm::vec3(1.f, 0.f, 1.f)) * 4.f;
    CharacterMotor::Result r;
    for (int i = 0; i < 60; ++i) r = Walk(walk);  // one second
    EXPECT_LT(r.position.x, 3.f - 0.25f - Radius);
    EXPECT_GT(r.position.x, 3.f - 0.25f - Radius - 0.05f);
    // Against the wall only the along-wall part of the walk is left.
    EXPECT_GT(r.position.z, 2.5f);
    EXPECT_NEAR(r.velocity.z, walk.z, 1e-3f);
    EXPECT_NEAR(r.position.y, HalfHeight, 0.03f);
}

TEST_F(CharacterMotorTest, StepsOntoLowLedgesOnly) {
    struct Case {
        float ledge;
        bool climbs;
    };
    float lane = 0.f;
    for (Case c : {Case{0.2f, true}, Case{0.28f, true}, Case{0.5f, false}}) {
        // Each case gets its own lane and its own character.
        lane += 5.f;
        // The ledge spans x = 3 to 5 with its top at c.ledge. It is 4 wide in z, so lanes 5 apart
        // never touch.
        AddWall({3.f + 1.f, c.ledge / 2.f, lane}, {1.f, c.ledge / 2.f, 2.f});
        world.SetPose(character, {0, HalfHeight + motor.GetSettings().skinWidth, lane},
                      {1, 0, 0, 0});
        // Drops the vertical speed left from the previous case, so that each one starts at rest.
        velocityY = 0.f;
        CharacterMotor::Result r;
        // 90 steps at 3 m/s allow 4.5 m: past the ledge's front, but not off its far end at x = 5.
        for (int i = 0; i < 90; ++i) r = Walk({3.f, 0, 0});
        if (c.climbs) {
            EXPECT_GT(r.position.x, 3.5f) << c.ledge;
            EXPECT_NEAR(r.position.y, HalfHeight + c.ledge, 0.03f) << c.ledge;
            EXPECT_TRUE(r.grounded) << c.ledge;
        } else {
            EXPECT_LT(r.position.x, 3.f - Radius) << c.ledge;
            EXPECT_NEAR(r.position.y, HalfHeight, 0.03f) << c.ledge;
        }
        EXPECT_NEAR(r.position.z, lane, 1e-3f) << c.ledge;
    }
}

TEST_F(CharacterMotorTest, FallsOffAnEdge) {
    CharacterMotor::Result r;
    int steps = 0;
    // The edge is 75 steps away at 4 m/s. The limit of 200 only ends the loop if the character
    // never leaves the floor.
    do {
        r = Walk({4.f, 0, 0});
    } while (r.grounded && ++steps < 200);
    // It leaves the floor once the capsule's bottom is past the edge at x = 5.
    EXPECT_GT(r.position.x, 5.f);
    EXPECT_LT(r.position.x, 5.f + Radius + 0.2f);
    // Another second of free fall adds about 9.8 m/s and 4.9 m of drop, well beyond both bounds.
    for (int i = 0; i < 60; ++i) r = Walk({4.f, 0, 0});
    EXPECT_FALSE(r.grounded);
    EXPECT_LT(r.position.y, -2.f);
    EXPECT_LT(r.velocity.y, -5.f);
}

TEST_F(CharacterMotorTest, IsPushedOutOfSomethingThatMovedIntoIt) {
    AddWall({0.f, 1.f, 0.5f}, {2.f, 1.f, 0.25f});  // overlaps the capsule by 0.15
    CharacterMotor::Result r = Walk({0, 0, 0});
    EXPECT_LT(r.position.z, 0.5f - 0.25f - Radius + 1e-3f);
    // Start and end are the same point, so a hit here would mean that the capsule still overlaps
    // something.
    SweepHit hit;
    EXPECT_FALSE(world.SweepBody(character, r.position, r.position, hit));
}

}  // namespace
}  // namespace islands
