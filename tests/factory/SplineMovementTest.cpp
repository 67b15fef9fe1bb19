#include "factory/SplineAgent.h"
#include "factory/SplineWay.h"
#include "factory/Wheel.h"
#include "platform/base/Log.h"
#include "platform/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;

// The agent starts at the origin; waypoints along +X then -Z give legs of 5, 10 and 15.
constexpr const char* Rails = R"({"objects": [
    {"name": "Way", "components": [{"type": "SplineWay", "_wayTime": 30,
        "_waypoints": ["Way/P0", "Way/P1", "Way/P2"]}],
     "children": [
        {"name": "P0", "position": [5, 0, 0], "components": [{"type": "SplineWaypoint"}]},
        {"name": "P1", "position": [5, 0, -10], "components": [{"type": "SplineWaypoint"}]},
        {"name": "P2", "position": [5, 0, -25], "components": [{"type": "SplineWaypoint"}]}]},
    {"name": "Cart", "components": [{"type": "SplineAgent", "_wheels": ["Cart/Wheel"]}],
     "children": [{"name": "Wheel", "components": [{"type": "Wheel", "_distanceToAngleRatio": 36}]}]}]})";

struct SplineMovement : ::testing::Test {
    TestWorld w;
    SplineAgent* cart = nullptr;
    SplineWay* way = nullptr;
    std::vector<std::string> events;
    void SetUp() override {
        w.File("scenes/S.json", Rails);
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        w.GetEngine().SetFixedDeltaTime(0.02f);
        w.Frames(1);
        cart = w.Find<SplineAgent>("Cart");
        way = w.Find<SplineWay>("Way");
        cart->StartEvent.Subscribe(
            [this] { events.push_back("start@" + std::to_string(cart->Position().x)); });
        cart->StopEvent.Subscribe(
            [this] { events.push_back("stop@" + std::to_string(cart->Position().z)); });
    }
    glm::vec3 At() const { return cart->Position(); }
};

TEST_F(SplineMovement, TheWholeWayTakesItsTimeAndTheFirstLegSpeedsUp) {
    cart->StartWay(*way);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "start@0.000000");  // the first step does not move
    // Every leg runs at the way's length over its time: 30 / 30 = 1 unit a second.
    w.Seconds(2.5);
    // The first leg is measured from the moving cart, so it starts slow (about 29% of the leg
    // by half time) and still ends on time.
    EXPECT_NEAR(At().x, 5.0f * 0.293f, 0.15f);
    w.Seconds(2.6);
    EXPECT_EQ(cart->WaypointIndex(), 1);
    EXPECT_NEAR(At().z, -0.1f, 0.15f);
    w.Seconds(10.0);  // the second leg: 10 s
    EXPECT_EQ(cart->WaypointIndex(), 2);
    w.Seconds(15.2);
    EXPECT_EQ(At(), glm::vec3(5, 0, -25));
    EXPECT_FALSE(cart->IsTravelling());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1], "stop@-25.000000");
}

TEST_F(SplineMovement, WheelsTurnByDistanceAndTheCartKeepsFacingItsWay) {
    cart->StartWay(*way);
    w.Seconds(2.5);
    // 36 degrees a unit about the wheel's own x axis.
    const glm::quat wheel = w.Find("Cart/Wheel")->GetTransform().LocalRotation();
    const float degrees = glm::degrees(2.0f * std::atan2(wheel.x, wheel.w));
    EXPECT_NEAR(degrees, 36.0f * At().x, 0.5f);
    // Standing on the first point the leg has no length left: the cart keeps facing +X, the
    // way it came, rather than snapping to world forward, then turns into the next leg.
    w.Seconds(2.55);
    ASSERT_EQ(cart->WaypointIndex(), 1);
    EXPECT_GT(glm::dot(cart->GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.9f);
    // The turn is blended over the whole leg.
    w.Seconds(5.0);
    EXPECT_NEAR(glm::dot(cart->GetTransform().Forward(), glm::vec3(0, 0, -1)), 0.707f, 0.05f);
    w.Seconds(4.8);
    EXPECT_GT(glm::dot(cart->GetTransform().Forward(), glm::vec3(0, 0, -1)), 0.99f);
}

TEST_F(SplineMovement, TravelPausesWhileTimeStandsStill) {
    cart->StartWay(*way);
    w.Seconds(3.0);
    const glm::vec3 before = At();
    w.GetEngine().SetTimeScale(0.0f);
    w.Frames(60);
    EXPECT_EQ(At(), before);
    w.GetEngine().SetTimeScale(1.0f);
    w.Seconds(1.0);
    EXPECT_GT(At().x, before.x);
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST(SplineWay, AWayWithoutWaypointsCannotBeStarted) {
    test::TestWorld w;
    w.File("scenes/S.json", R"({"objects": [{"name": "Way", "components": [{"type": "SplineWay"}]},
        {"name": "Cart", "components": [{"type": "SplineAgent"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* cart = w.Find<SplineAgent>("Cart");
    int started = 0;
    cart->StartEvent.Subscribe([&] { ++started; });
    cart->StartWay(*w.Find<SplineWay>("Way"));
    w.Frames(2);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(cart->IsTravelling());
    EXPECT_TRUE(Log::Contains("has no waypoints"));
}

}  // namespace
}  // namespace islands
