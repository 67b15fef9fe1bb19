/*
 * Tests PhysicsWorld directly, without objects or components: rays, sphere casts and overlaps,
 * trigger events, body handles, moved static bodies, layers, forces and shared shapes. Bodies are
 * described by a BodyDesc and then addressed by BodyId, while userId is a number chosen by the
 * test to recognise a body in results. Queries see created and moved bodies straight away, but
 * motion and trigger events need a Step. TriggerEvents and ActiveBodies are read after a step and
 * tell what that step did.
 */
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace islands {
namespace {

constexpr float Dt = 1.f / 60.f;

// Takes half extents, so glm::vec3(0.5f) gives a cube with sides of 1. The rotation stays at the
// default of BodyDesc.
BodyDesc Box(BodyKind kind, glm::vec3 position, glm::vec3 halfExtents, std::uint32_t layer = 0,
             std::uint64_t userId = 0) {
    BodyDesc desc;
    desc.kind = kind;
    desc.shapeDesc = ShapeDesc::Box(halfExtents);
    desc.position = position;
    desc.layer = layer;
    desc.userId = userId;
    return desc;
}

// The mass stays at the default of BodyDesc, which the explosion test counts on being 1.
BodyDesc Sphere(BodyKind kind, glm::vec3 position, float radius, std::uint32_t layer = 0,
                std::uint64_t userId = 0) {
    BodyDesc desc;
    desc.kind = kind;
    desc.shapeDesc = ShapeDesc::Sphere(radius);
    desc.position = position;
    desc.layer = layer;
    desc.userId = userId;
    return desc;
}

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetSink({});
        // Some tests check that the log is empty or contains a message, so lines left by an
        // earlier test must go.
        Log::Clear();
    }
    PhysicsWorld world;
};

// A row along +x: trigger at 2 (layer 2), boxes at 5 (layer 0), 10 (layer 1), 15 (layer 0).
class PhysicsWorldRayTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        // This override replaces the base version, which has to be called by hand or the log would
        // not be cleared.
        PhysicsWorldTest::SetUp();
        // Each body's userId equals its x position. The half extent of 0.5 puts the near face at x
        // - 0.5, so body 5 is met at distance 4.5 and the trigger at 1.5.
        BodyDesc trigger = Box(BodyKind::Trigger, {2, 0, 0}, glm::vec3(0.5f), 2, 2);
        world.CreateBody(trigger);
        near = world.CreateBody(Box(BodyKind::Static, {5, 0, 0}, glm::vec3(0.5f), 0, 5));
        world.CreateBody(Box(BodyKind::Static, {10, 0, 0}, glm::vec3(0.5f), 1, 10));
        world.CreateBody(Box(BodyKind::Static, {15, 0, 0}, glm::vec3(0.5f), 0, 15));
    }
    BodyId near;
};

TEST_F(PhysicsWorldRayTest, RaycastHitsTheNearestBodyThatTheQueryAccepts) {
    // The last two fields count only when hit is true; the loop leaves a case after an expected
    // miss.
    struct Case {
        const char* what;
        glm::vec3 direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggers triggers;
        bool excludeNear;
        bool hit;
        std::uint64_t userId;
        float distance;
    };
    // Distances are in world units whatever the length of the direction: {3, 0, 0} must still give
    // 4.5 and not 4.5 / 3 = 1.5. The case "too short" stops at 4, just before the first face.
    const Case cases[] = {
        {"nearest", {1, 0, 0}, 100, AllLayers, QueryTriggers::Ignore, false, true, 5, 4.5f},
        {"unnormalised direction",
         {3, 0, 0},
         100,
         AllLayers,
         QueryTriggers::Ignore,
         false,
         true,
         5,
         4.5f},
        {"mask skips layer 0",
         {1, 0, 0},
         100,
         LayerBit(1),
         QueryTriggers::Ignore,
         false,
         true,
         10,
         9.5f},
        {"triggers hit when asked",
         {1, 0, 0},
         100,
         AllLayers,
         QueryTriggers::Collide,
         false,
         true,
         2,
         1.5f},
        {"trigger layer masked out",
         {1, 0, 0},
         100,
         LayerBit(0),
         QueryTriggers::Collide,
         false,
         true,
         5,
         4.5f},
        {"excluded body", {1, 0, 0}, 100, AllLayers, QueryTriggers::Ignore, true, true, 10, 9.5f},
        {"too short", {1, 0, 0}, 4, AllLayers, QueryTriggers::Ignore, false, false, 0, 0},
        {"other way", {-1, 0, 0}, 100, AllLayers, QueryTriggers::Collide, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        RayHit hit;
        // An empty BodyId excludes nothing.
        bool got = world.Raycast({0, 0, 0}, c.direction, c.maxDistance, c.mask, c.triggers, hit,
                                 c.excludeNear ? near : BodyId{});
        ASSERT_EQ(got, c.hit) << c.what;
        if (!got) continue;
        EXPECT_EQ(hit.userId, c.userId) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The ray starts at the origin and runs along x, so the x of the hit point equals the
        // distance.
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f) << c.what;
        std::uint64_t user = 0;
        // The handle in the hit must be usable as well, so the userId is looked up through it and
        // compared again.
        ASSERT_TRUE(world.GetUserId(hit.body, user)) << c.what;
        EXPECT_EQ(user, c.userId) << c.what;
    }
}

TEST_F(PhysicsWorldRayTest, RaycastAllKeepsTheNearestHitsInOrder) {
    std::array<RayHit, 8> all;
    ASSERT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, AllLayers, QueryTriggers::Collide, all),
              4u);
    EXPECT_EQ(all[0].userId, 2u);
    EXPECT_EQ(all[1].userId, 5u);
    EXPECT_EQ(all[2].userId, 10u);
    EXPECT_EQ(all[3].userId, 15u);

    // Three boxes qualify but only two fit, so the one at 15 has to be dropped. The size of the
    // buffer is the limit on the number of hits.
    std::array<RayHit, 2> two;
    ASSERT_EQ(world.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, AllLayers, QueryTriggers::Ignore, two),
              2u);
    EXPECT_EQ(two[0].userId, 5u);
    EXPECT_EQ(two[1].userId, 10u);
}

TEST_F(PhysicsWorldTest, SphereCastReturnsEveryBodyOnThePathUpToTheBuffer) {
    // 40 boxes along the path, one overlapping the start, one beside the path, one trigger.
    for (int i = 0; i < 40; ++i) {
        world.CreateBody(Box(BodyKind::Static, {3.f + i, 0, 0}, glm::vec3(0.2f), 0, 100 + i));
    }
    // This box covers y = 0.2 to 0.6, so the sphere of radius 0.5 already overlaps it at the
    // start.
    world.CreateBody(Box(BodyKind::Static, {0, 0.4f, 0}, glm::vec3(0.2f), 0, 1));
    // The lower face is at y = 1.8, out of reach of a sphere that sweeps only up to y = 0.5.
    world.CreateBody(Box(BodyKind::Static, {10, 2, 0}, glm::vec3(0.2f), 0, 2));
    world.CreateBody(Box(BodyKind::Trigger, {20, 0, 0}, glm::vec3(0.2f), 0, 3));

    std::vector<SweepHit> hits(64);
    std::size_t count = world.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 100, AllLayers,
                                            QueryTriggers::Ignore, hits);
    // The 40 boxes in the row and the one at the start. The box beside the path and the trigger
    // are left out.
    ASSERT_EQ(count, 41u);
    EXPECT_EQ(hits[0].userId, 1u);
    // A body overlapped at the start comes first with distance 0. Its point is the origin, which
    // here is also the sphere's starting centre.
    EXPECT_EQ(hits[0].distance, 0.f);
    EXPECT_EQ(hits[0].point, glm::vec3(0.f));
    for (std::size_t i = 1; i < count; ++i) {
        // Index 0 belongs to the overlapping box, so the row is shifted by one: hits[1] is user
        // 100 at 3 - 0.2 - 0.5 = 2.3.
        EXPECT_EQ(hits[i].userId, 100 + i - 1);
        // The sphere touches a box's near face once its centre is a radius away.
        EXPECT_NEAR(hits[i].distance, 3.f + (i - 1) - 0.2f - 0.5f, 0.01f);
        EXPECT_NEAR(hits[i].normal.x, -1.f, 0.01f);
    }

    // There are 30 slots for 41 hits. The overlapping box takes the first, which leaves 29 for
    // users 100 to 128.
    std::array<SweepHit, 30> vacuum;
    ASSERT_EQ(world.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 100, AllLayers, QueryTriggers::Ignore,
                                  vacuum),
              30u);
    EXPECT_EQ(vacuum[0].userId, 1u);
    EXPECT_EQ(vacuum[29].userId, 128u);  // the nearest 30, not whichever came first

    // Accepting triggers adds the one at x = 20, which makes 42. The buffer of 64 still has room
    // for them all.
    EXPECT_EQ(world.SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 100, AllLayers,
                                  QueryTriggers::Collide, hits),
              42u);
}

TEST_F(PhysicsWorldTest, OverlapSphereTestsShapesNotBounds) {
    // The near faces of this box and the next are at a distance of 0.7, within the query's radius
    // of 1.
    world.CreateBody(Box(BodyKind::Static, {1.2f, 0, 0}, glm::vec3(0.5f), 0, 1));
    world.CreateBody(Box(BodyKind::Static, {-1.2f, 0, 0}, glm::vec3(0.5f), 3, 2));
    // This trigger encloses the whole query sphere, so it has to be found although no surfaces
    // cross.
    world.CreateBody(Box(BodyKind::Trigger, {0, 0, 0}, glm::vec3(3.f), 0, 3));
    // Inside the query's bounding box but outside the sphere.
    world.CreateBody(Sphere(BodyKind::Static, {0.8f, 0.8f, 0.8f}, 0.1f, 0, 4));

    std::array<BodyId, 8> found;
    // Turns the first count handles into sorted userIds, so the test does not depend on the order
    // in which overlaps are reported. A dead handle would show up as 0, which none of the expected
    // lists contain.
    auto users = [&](std::size_t count) {
        std::vector<std::uint64_t> ids;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint64_t user = 0;
            world.GetUserId(found[i], user);
            ids.push_back(user);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // User 4 must be missing: its centre is 0.8 * sqrt(3) = 1.39 away, and its radius of 0.1 still
    // leaves a gap beyond 1. The corner of its bounds lies in the query's box all the same.
    EXPECT_EQ(users(world.OverlapSphere({0, 0, 0}, 1.f, AllLayers, QueryTriggers::Ignore, found)),
              (std::vector<std::uint64_t>{1, 2}));
    // The mask takes out layer 3 and with it user 2, while accepting triggers brings in user 3.
    EXPECT_EQ(
        users(world.OverlapSphere({0, 0, 0}, 1.f, ~LayerBit(3), QueryTriggers::Collide, found)),
        (std::vector<std::uint64_t>{1, 3}));
    // Three bodies match but the span holds one, so the result is the number written and not the
    // number found.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.f, AllLayers, QueryTriggers::Collide,
                                  std::span(found).first(1)),
              1u);
}

TEST_F(PhysicsWorldTest, QueriesDoNotAllocateOnceWarm) {
    // A grid of 10 by 10 boxes, 2 apart. The integer division i / 10 gives the row.
    for (int i = 0; i < 100; ++i) {
        world.CreateBody(Box(BodyKind::Static, {i % 10 * 2.f, 0, i / 10 * 2.f}, glm::vec3(0.5f)));
    }
    // The compound makes the queries go through a shape with children too, a path that plain boxes
    // would not cover.
    std::array<CompoundChild, 2> children{CompoundChild{ShapeDesc::Box(glm::vec3(0.5f))},
                                          CompoundChild{ShapeDesc::Sphere(0.5f), {0, 1, 0}}};
    BodyDesc compound = Box(BodyKind::Static, {5, 0, 5}, glm::vec3(1));
    compound.shape = world.CreateCompoundShape(children);
    world.CreateBody(compound);
    world.Step(Dt);

    // Static, because Bullet takes plain function pointers and a lambda with captures does not
    // convert to one.
    static int allocations = 0;
    auto run = [&] {
        RayHit hit;
        std::array<RayHit, 4> rays;
        std::array<SweepHit, 30> sweeps;
        std::array<BodyId, 30> overlaps;
        for (int i = 0; i < 10; ++i) {
            glm::vec3 origin{i * 1.7f, 3, 5};
            world.Raycast(origin, {0, -1, 0}, 10, AllLayers, QueryTriggers::Ignore, hit);
            world.RaycastAll(origin, {0.3f, -1, 0}, 10, AllLayers, QueryTriggers::Ignore, rays);
            world.SphereCastAll({0, 0, i * 1.f}, 0.5f, {1, 0, 0}, 30, AllLayers,
                                QueryTriggers::Ignore, sweeps);
            world.OverlapSphere({i * 1.f, 0, 5}, 1.5f, AllLayers, QueryTriggers::Ignore, overlaps);
        }
    };
    // The first run may allocate: it lets the buffers that are reused later grow to the size they
    // need. Only the second, identical run is counted.
    run();
    // Counts just what goes through Bullet's aligned allocator, not operator new. Memory obtained
    // earlier may be released through this hook, which works because Bullet's own default
    // functions are malloc and free as well.
    btAlignedAllocSetCustom(
        [](std::size_t size) {
            ++allocations;
            return std::malloc(size);
        },
        [](void* memory) { std::free(memory); });
    run();
    // Null pointers bring back Bullet's defaults. The hook is global to the process, so otherwise
    // it would stay in place for later tests.
    btAlignedAllocSetCustom(nullptr, nullptr);
    EXPECT_EQ(allocations, 0);
}

// One trigger on layer 5 that looks only at layer 1, and a kinematic sphere on layer 1 that starts
// well outside it. Tests move the sphere with SetPose and then read what a single step reported.
class PhysicsWorldTriggerTest : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        BodyDesc desc = Box(BodyKind::Trigger, {0, 0, 0}, glm::vec3(1.f), 5, 77);
        desc.triggerMask = LayerBit(1);
        trigger = world.CreateBody(desc);
        mover = world.CreateBody(Sphere(BodyKind::Kinematic, {-3, 0, 0}, 0.5f, 1, 8));
    }
    // Steps exactly once and returns the kinds of the events from that step, in order. It also
    // checks that each event belongs to the fixture's trigger, so a test that adds a second
    // trigger cannot use it.
    std::vector<TriggerEventKind> StepAndRead() {
        world.Step(Dt);
        std::vector<TriggerEventKind> kinds;
        for (const TriggerEvent& e : world.TriggerEvents()) {
            EXPECT_EQ(e.triggerUserId, 77u);
            EXPECT_EQ(e.trigger, trigger);
            kinds.push_back(e.kind);
        }
        return kinds;
    }
    using K = std::vector<TriggerEventKind>;
    BodyId trigger;
    BodyId mover;
};

TEST_F(PhysicsWorldTriggerTest, BodyMovingThroughReportsEnterStayExit) {
    const TriggerEventKind E = TriggerEventKind::Enter, S = TriggerEventKind::Stay,
                           X = TriggerEventKind::Exit;
    // Sphere of radius 0.5 against a box spanning -1..1: overlapping for |x| < 1.5.
    const std::vector<std::pair<float, K>> path = {
        {-2.f, {}},  {-1.6f, {}}, {-1.2f, {E}}, {-0.5f, {S}}, {0.5f, {S}},
        {1.2f, {S}}, {1.7f, {X}}, {3.f, {}},    {-0.2f, {E}},
    };
    // Each entry is one step. The events depend on the overlap now and at the step before: -1.2 is
    // inside after -1.6 was outside, which gives Enter, and 1.7 is outside after 1.2 was inside,
    // which gives Exit. The last entry jumps straight back in and must enter anew.
    for (const auto& [x, expected] : path) {
        world.SetPose(mover, {x, 0, 0}, {1, 0, 0, 0});
        EXPECT_EQ(StepAndRead(), expected) << "x = " << x;
    }
    // The path ends with an Enter, so there is an event to read here.
    EXPECT_EQ(world.TriggerEvents()[0].otherUserId, 8u);
}

TEST_F(PhysicsWorldTriggerTest, ItsMaskAloneDecidesWhatItSeesWhateverTheLayerMatrixSays) {
    const TriggerEventKind E = TriggerEventKind::Enter;
    // The trigger's layer (5) off against the mover's (1) in the matrix, then the matrix whole
    // and a body of a layer outside the mask (2) that collides with the trigger's.
    world.SetLayersCollide(1, 5, false);
    world.SetPose(mover, {0, 0, 0}, {1, 0, 0, 0});
    // The pair is switched off in the matrix, yet the trigger must report the mover because layer
    // 1 is in its mask.
    EXPECT_EQ(StepAndRead(), K{E});
    world.SetLayersCollide(1, 5, true);
    world.DestroyBody(mover);
    // Uses up the Exit caused by destroying the mover inside the trigger, so that it does not turn
    // up in the next check.
    world.Step(Dt);
    BodyId outside = world.CreateBody(Sphere(BodyKind::Kinematic, {-3, 0, 0}, 0.5f, 2, 9));
    // Makes sure that the matrix allows this pair, so that only the mask can be the reason for the
    // silence below.
    ASSERT_TRUE(world.LayersCollide(2, 5));
    world.SetPose(outside, {0, 0, 0}, {1, 0, 0, 0});
    EXPECT_EQ(StepAndRead(), K{});
}

TEST_F(PhysicsWorldTriggerTest, SeesOnlyTheLayersInItsMaskAndFallingBodies) {
    // Sits right in the trigger but on layer 2, which the mask leaves out. The fixture's mover is
    // still at x = -3, so no event is due.
    BodyId other = world.CreateBody(Sphere(BodyKind::Kinematic, {0, 0, 0}, 0.5f, 2, 9));
    EXPECT_EQ(StepAndRead(), K{});

    // A dynamic body falling through, awake or not when it arrives.
    world.DestroyBody(other);
    // The ball's bottom starts at y = 1.5 and the trigger's top is at 1, so it has to fall in. The
    // 60 steps are only a limit, as the loop ends at the Enter.
    BodyId falling = world.CreateBody(Sphere(BodyKind::Dynamic, {0, 2.f, 0}, 0.5f, 1, 9));
    bool entered = false;
    for (int i = 0; i < 60 && !entered; ++i) {
        // The comma steps the world first and then yields the events of that step. The range is
        // evaluated once per loop, so this steps once for each i.
        for (const TriggerEvent& e : (world.Step(Dt), world.TriggerEvents())) {
            entered |= e.kind == TriggerEventKind::Enter && e.otherUserId == 9u;
        }
    }
    EXPECT_TRUE(entered);
    EXPECT_TRUE(world.IsAlive(falling));
}

TEST_F(PhysicsWorldTriggerTest, ReportsExitWhenEitherSideGoesAway) {
    enum class Away { DisableOther, DestroyOther, DisableTrigger, DestroyTrigger };
    for (Away away :
         {Away::DisableOther, Away::DestroyOther, Away::DisableTrigger, Away::DestroyTrigger}) {
        // A fresh world for each case, because destroyed bodies and leftover events would affect
        // the next one.
        PhysicsWorld w;
        BodyDesc desc = Box(BodyKind::Trigger, {0, 0, 0}, glm::vec3(1.f), 0, 1);
        BodyId t = w.CreateBody(desc);
        BodyId o = w.CreateBody(Sphere(BodyKind::Kinematic, {0, 0, 0}, 0.5f, 0, 2));
        w.Step(Dt);
        // Exactly one Enter first, since without an overlap there is nothing to exit from.
        ASSERT_EQ(w.TriggerEvents().size(), 1u);
        ASSERT_EQ(w.TriggerEvents()[0].kind, TriggerEventKind::Enter);
        switch (away) {
            case Away::DisableOther:
                w.SetEnabled(o, false);
                break;
            case Away::DestroyOther:
                w.DestroyBody(o);
                break;
            case Away::DisableTrigger:
                w.SetEnabled(t, false);
                break;
            case Away::DestroyTrigger:
                w.DestroyBody(t);
                break;
        }
        w.Step(Dt);
        // The exit comes with the step after the removal. It still carries both userIds, even when
        // the body they belong to has been destroyed.
        ASSERT_EQ(w.TriggerEvents().size(), 1u) << static_cast<int>(away);
        const TriggerEvent& e = w.TriggerEvents()[0];
        EXPECT_EQ(e.kind, TriggerEventKind::Exit);
        EXPECT_EQ(e.triggerUserId, 1u);
        EXPECT_EQ(e.otherUserId, 2u);
        w.Step(Dt);
        // The exit is reported once and not repeated while the body stays away.
        EXPECT_TRUE(w.TriggerEvents().empty());
        // Only a disabled body can come back, as a destroyed one's handle is dead. Nothing has
        // moved, but the overlap counts as new and gives Enter rather than Stay.
        if (away == Away::DisableOther || away == Away::DisableTrigger) {
            w.SetEnabled(away == Away::DisableOther ? o : t, true);
            w.Step(Dt);
            ASSERT_EQ(w.TriggerEvents().size(), 1u);
            EXPECT_EQ(w.TriggerEvents()[0].kind, TriggerEventKind::Enter);
        }
    }
}

TEST_F(PhysicsWorldTest, TriggerPlacedOrMovedOverASleepingBodySeesIt) {
    world.CreateBody(Box(BodyKind::Static, {0, -0.5f, 0}, {10, 0.5f, 10}));
    world.CreateBody(Sphere(BodyKind::Dynamic, {0, 0.5f, 0}, 0.5f, 0, 9));
    // Five seconds for the ball to come to rest and fall asleep. The check below matters, because
    // a ball still awake would not test the case at all.
    for (int i = 0; i < 300; ++i) world.Step(Dt);
    ASSERT_TRUE(world.ActiveBodies().empty());  // asleep

    // This trigger spans x = -1 to 1 and covers the ball. The next one spans 4 to 6 and does not,
    // so just one Enter is due.
    BodyId placed = world.CreateBody(Box(BodyKind::Trigger, {0, 0.5f, 0}, glm::vec3(1), 0, 1));
    BodyId moved = world.CreateBody(Box(BodyKind::Trigger, {5, 0.5f, 0}, glm::vec3(1), 0, 2));
    world.Step(Dt);
    ASSERT_EQ(world.TriggerEvents().size(), 1u);
    EXPECT_EQ(world.TriggerEvents()[0].trigger, placed);
    EXPECT_EQ(world.TriggerEvents()[0].kind, TriggerEventKind::Enter);

    // The second trigger comes over the ball in one step and the first leaves in the next. So the
    // last step reports Exit for the first and Stay, no longer Enter, for the second.
    world.SetPose(moved, {0, 0.5f, 0}, {1, 0, 0, 0});
    world.Step(Dt);
    world.SetPose(placed, {5, 0.5f, 0}, {1, 0, 0, 0});
    world.Step(Dt);
    std::vector<std::pair<std::uint64_t, TriggerEventKind>> seen;
    for (const TriggerEvent& e : world.TriggerEvents()) seen.push_back({e.triggerUserId, e.kind});
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, TriggerEventKind>>{
                        {1, TriggerEventKind::Exit}, {2, TriggerEventKind::Stay}}));
}

TEST_F(PhysicsWorldTest, StaleHandlesAreIgnored) {
    BodyId first = world.CreateBody(Sphere(BodyKind::Dynamic, {0, 0, 0}, 0.5f, 0, 1));
    world.DestroyBody(first);
    BodyId second = world.CreateBody(Sphere(BodyKind::Dynamic, {5, 0, 0}, 0.5f, 0, 2));
    ASSERT_EQ(second.index, first.index);  // the slot is reused; only the generation differs

    glm::vec3 position;
    glm::quat rotation;
    EXPECT_FALSE(world.IsAlive(first));
    // A call with a stale handle returns false and must not touch the body that now uses the slot.
    // The checks on second further down would show a moved, disabled or destroyed body.
    EXPECT_FALSE(world.SetPose(first, {9, 9, 9}, {1, 0, 0, 0}));
    EXPECT_FALSE(world.GetPose(first, position, rotation));
    EXPECT_FALSE(world.AddImpulse(first, {1, 0, 0}));
    EXPECT_FALSE(world.SetEnabled(first, false));
    world.DestroyBody(first);
    // An empty handle, and below it an index far beyond the slots in use, must be harmless too.
    world.DestroyBody(BodyId{});
    EXPECT_FALSE(world.IsAlive(BodyId{12345, 1}));

    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_TRUE(world.IsEnabled(second));
    ASSERT_TRUE(world.GetPose(second, position, rotation));
    // An exact comparison works because no step has run, so gravity has not moved the body.
    EXPECT_EQ(position, glm::vec3(5, 0, 0));
    EXPECT_EQ(world.BodyCount(), 1u);
    // Stale handles are ignored quietly, without a line in the log.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PhysicsWorldTest, DynamicBodyFallsOntoTheFloorAndRests) {
    world.CreateBody(Box(BodyKind::Static, {0, -0.5f, 0}, {10, 0.5f, 10}));
    BodyId ball = world.CreateBody(Sphere(BodyKind::Dynamic, {0, 3, 0}, 0.5f, 0, 42));
    world.Step(Dt);
    // Only the ball is listed, as the static floor does not move.
    ASSERT_EQ(world.ActiveBodies().size(), 1u);
    EXPECT_EQ(world.ActiveBodies()[0].userId, 42u);
    EXPECT_LT(world.ActiveBodies()[0].position.y, 3.f);

    // Ten seconds, enough to fall 2.5 m, settle with the centre one radius above the floor and
    // fall asleep.
    for (int i = 0; i < 600; ++i) world.Step(Dt);
    glm::vec3 position;
    glm::quat rotation;
    ASSERT_TRUE(world.GetPose(ball, position, rotation));
    EXPECT_NEAR(position.y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(world.GetLinearVelocity(ball)), 0.f, 0.01f);
    // Asleep: nothing left for the caller to copy back.
    EXPECT_TRUE(world.ActiveBodies().empty());
}

TEST_F(PhysicsWorldTest, MovedStaticBodiesAreMetWhereTheyAre) {
    // The floor starts at x = 40 to 60, far from where the ball will drop. It is moved under the
    // ball only later.
    BodyId floor = world.CreateBody(Box(BodyKind::Static, {50, -0.5f, 0}, {10, 0.5f, 10}, 0, 1));
    BodyId post = world.CreateBody(Box(BodyKind::Static, {0, 0, 5}, glm::vec3(0.5f), 0, 2));
    for (int i = 0; i < 3; ++i) world.Step(Dt);  // both settle into the static tree
    RayHit hit;
    // Small moves back and forth, then a long one.
    for (float z : {5.05f, 5.f, 5.05f, 9.f}) {
        ASSERT_TRUE(world.SetPose(post, {0, 0, z}, {1, 0, 0, 0}));
        // No step runs between SetPose and the queries, so they must see the new place at once.
        // The near face is at z - 0.5, so a move to 9 gives 8.5.
        ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 20, AllLayers, QueryTriggers::Ignore, hit));
        EXPECT_NEAR(hit.distance, z - 0.5f, 1e-3f) << z;
        std::array<BodyId, 4> found;
        // One hit and no more: a body found both in its old and in its new entry would be counted
        // twice.
        EXPECT_EQ(world.OverlapSphere({0, 0, z}, 0.1f, AllLayers, QueryTriggers::Ignore, found),
                  1u);
    }
    // A falling body lands on the floor moved under it.
    BodyId ball = world.CreateBody(Sphere(BodyKind::Dynamic, {0, 3, -5}, 0.5f));
    ASSERT_TRUE(world.SetPose(floor, {0, -0.5f, 0}, {1, 0, 0, 0}));
    // Falling 2.5 m takes about 0.7 seconds, so two seconds leave time to come to rest on the
    // floor.
    for (int i = 0; i < 120; ++i) world.Step(Dt);
    glm::vec3 position;
    glm::quat rotation;
    ASSERT_TRUE(world.GetPose(ball, position, rotation));
    EXPECT_NEAR(position.y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, StaticBodyTurnedAfterSmallMovesIsMetAsTurned) {
    // A plank across the ray's path: wide in x, thin in z.
    BodyId plank = world.CreateBody(Box(BodyKind::Static, {0, 0, 5}, {2, 0.5f, 0.1f}));
    for (int i = 0; i < 3; ++i) world.Step(Dt);
    // A quarter turn about y swaps the extents: the plank then reaches 0.1 to each side in x and 2
    // in z.
    const glm::quat turned = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
    RayHit hit;
    struct Case {
        glm::vec3 position;
        glm::quat rotation;
        bool hitsBesideTheMiddle;
    };
    // The order matters, as each pose starts from the one before: a small move, a move back, a
    // turn on the spot, a small move while turned, and a turn back. The third changes only the
    // rotation, so noticing moves by position alone would miss it.
    for (const Case& c :
         {Case{{0, 0, 5.02f}, {1, 0, 0, 0}, true}, Case{{0, 0, 5.f}, {1, 0, 0, 0}, true},
          Case{{0, 0, 5.f}, turned, false}, Case{{0, 0, 5.02f}, turned, false},
          Case{{0, 0, 5.f}, {1, 0, 0, 0}, true}}) {
        ASSERT_TRUE(world.SetPose(plank, c.position, c.rotation));
        // The ray at x = 1.5 meets the plank only while it lies across, with a half width of 2.
        // Once turned, it reaches no further than x = 0.1.
        EXPECT_EQ(world.Raycast({1.5f, 0, 0}, {0, 0, 1}, 20, AllLayers, QueryTriggers::Ignore, hit),
                  c.hitsBesideTheMiddle)
            << c.position.z;
        ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 20, AllLayers, QueryTriggers::Ignore, hit));
        // Half the depth along the ray is 0.1 when lying across and 2 when turned: 5.02 - 0.1 =
        // 4.92, and 5 - 2 = 3.
        EXPECT_NEAR(hit.distance, c.position.z - (c.hitsBesideTheMiddle ? 0.1f : 2.f), 1e-3f);
    }
}

TEST_F(PhysicsWorldTest, KinematicMovesWhileNothingIsSimulatedDoNotFlingTheFirstBody) {
    world.CreateBody(Box(BodyKind::Static, {0, -0.5f, 0}, {50, 0.5f, 50}));
    BodyId mover = world.CreateBody(Box(BodyKind::Kinematic, {-20, 0.5f, 0}, glm::vec3(0.5f)));
    // Steps with no dynamic body skip the simulation; the mover crosses 20 m meanwhile.
    for (int i = 1; i <= 20; ++i) {
        world.SetPose(mover, {-20.f + i, 0.5f, 0}, {1, 0, 0, 0});
        world.Step(Dt);
    }
    // The mover ends at x = 0 with its face at 0.5, exactly where this crate begins. If its whole
    // path were taken as the motion of one step, that would be 20 m in 1/60 s, or 1200 m/s,
    // against the crate.
    BodyId crate = world.CreateBody(Box(BodyKind::Dynamic, {1.f, 0.5f, 0}, glm::vec3(0.5f)));
    for (int i = 0; i < 60; ++i) world.Step(Dt);
    glm::vec3 position;
    glm::quat rotation;
    ASSERT_TRUE(world.GetPose(crate, position, rotation));
    // The mover has stood still since the crate appeared, so the crate must stay where it was put.
    EXPECT_NEAR(position.x, 1.f, 0.05f);
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollideMakeNoContacts) {
    world.CreateBody(Box(BodyKind::Static, {0, -0.5f, 0}, {10, 0.5f, 10}, 3));
    BodyId ball = world.CreateBody(Sphere(BodyKind::Dynamic, {0, 1, 0}, 0.5f, 4));
    // Set as (4, 3) and read back as (3, 4): the rule holds for the pair whichever layer is named
    // first.
    world.SetLayersCollide(4, 3, false);
    EXPECT_FALSE(world.LayersCollide(3, 4));
    // Only the bit of layer 4 is cleared, and layer 3 still collides with the rest.
    EXPECT_EQ(world.CollisionMask(3), ~LayerBit(4));
    for (int i = 0; i < 60; ++i) world.Step(Dt);
    glm::vec3 position;
    glm::quat rotation;
    world.GetPose(ball, position, rotation);
    // One second of free fall from y = 1 ends near -4. A ball held by the floor would have stopped
    // at 0.5.
    EXPECT_LT(position.y, -2.f);

    // Turning it back on takes effect for bodies already in the world.
    world.SetPose(ball, {0, 1, 0}, {1, 0, 0, 0});
    // Clears the speed gained in a second of falling, so that the second drop starts from rest.
    world.SetLinearVelocity(ball, {0, 0, 0});
    world.SetLayersCollide(3, 4, true);
    for (int i = 0; i < 120; ++i) world.Step(Dt);
    world.GetPose(ball, position, rotation);
    EXPECT_NEAR(position.y, 0.5f, 0.05f);
}

TEST_F(PhysicsWorldTest, ExplosionPushesAwayWithLinearFalloff) {
    // Without gravity, the speeds after the step come from the explosion alone.
    world.SetGravity({0, 0, 0});
    BodyId near = world.CreateBody(Sphere(BodyKind::Dynamic, {1, 0, 0}, 0.2f));
    BodyId far = world.CreateBody(Sphere(BodyKind::Dynamic, {0, 0, -3}, 0.2f));
    BodyId outside = world.CreateBody(Sphere(BodyKind::Dynamic, {0, 5, 0}, 0.2f));
    for (BodyId body : {near, far, outside}) {
        // Returns true for the body out of range as well: it is dynamic, so the call is valid, and
        // the force just comes to nothing.
        EXPECT_TRUE(world.AddExplosionForce(body, 100.f, {0, 0, 0}, 4.f));
    }
    // The force turns into speed only during the step, so the velocities are read after it.
    world.Step(Dt);
    // F = 100 * (1 - d / 4) on a mass of 1 for one step.
    glm::vec3 vNear = world.GetLinearVelocity(near), vFar = world.GetLinearVelocity(far);
    // At distance 1 the force is 100 * (1 - 1 / 4) = 75 along +x. For the far body at distance 3
    // it is 25 along -z.
    EXPECT_NEAR(vNear.x, 75.f * Dt, 1e-3f);
    EXPECT_NEAR(vFar.z, -25.f * Dt, 1e-3f);
    EXPECT_EQ(world.GetLinearVelocity(outside), glm::vec3(0.f));

    // The upwards modifier lowers the centre, so a body level with it is lifted too.
    BodyId lifted = world.CreateBody(Sphere(BodyKind::Dynamic, {2, 0, 10}, 0.2f));
    // Lowering the centre by 2 puts it at (0, -2, 10). The body is then 2 across and 2 up from it,
    // so the push goes out at 45 degrees and x and y get equal speed.
    world.AddExplosionForce(lifted, 100.f, {0, 0, 10}, 4.f, 2.f);
    world.Step(Dt);
    glm::vec3 v = world.GetLinearVelocity(lifted);
    EXPECT_GT(v.y, 0.f);
    // The strength still comes from the distance of 2 to the centre as given: 100 * (1 - 2 / 4) =
    // 50. Measured from the lowered centre, at 2.83, it would be only 29.
    EXPECT_NEAR(glm::length(v), 50.f * Dt, 1e-3f);
    EXPECT_NEAR(v.x, v.y, 1e-4f);

    BodyId wall = world.CreateBody(Box(BodyKind::Static, {0, 0, 0}, glm::vec3(1)));
    // A static body is refused with false and a line in the log, unlike a dynamic one out of
    // range.
    EXPECT_FALSE(world.AddExplosionForce(wall, 1.f, {0, 0, 0}, 1.f));
    EXPECT_TRUE(Log::Contains("not dynamic"));
}

TEST_F(PhysicsWorldTest, SharedShapeOutlivesItsReleaseWhileBodiesUseIt) {
    std::array<CompoundChild, 2> children{
        CompoundChild{ShapeDesc::Box({2, 0.1f, 2})},
        CompoundChild{ShapeDesc::Capsule(0.3f, 1.f), {1.5f, 1, 0}}};
    // The test holds a reference of its own to this shape until ReleaseShape, besides those of the
    // bodies that use it.
    ShapeId rock = world.CreateCompoundShape(children);
    BodyDesc desc;
    desc.shape = rock;
    desc.position = {0, 0, 0};
    BodyId a = world.CreateBody(desc);
    desc.position = {10, 0, 0};
    desc.userId = 2;
    world.CreateBody(desc);
    world.ReleaseShape(rock);
    EXPECT_TRUE(world.IsShapeAlive(rock));
    EXPECT_FALSE(world.CreateBody(desc).IsValid());  // the caller gave its reference back
    // One of the two users goes after the release. The shape has to stay for the other, which the
    // queries below rely on.
    world.DestroyBody(a);

    RayHit hit;
    ASSERT_TRUE(
        world.Raycast({11.5f, 5, 0}, {0, -1, 0}, 10, AllLayers, QueryTriggers::Ignore, hit));
    // The ray at x = 11.5 meets the second body's capsule, which sits 1.5 beside the body's
    // position at x = 10.
    EXPECT_EQ(hit.userId, 2u);
    EXPECT_NEAR(hit.point.y, 1.f + 0.5f + 0.3f, 1e-3f);  // the capsule child's top

    std::array<BodyId, 4> found;
    // The capsule's top is at y = 1.8. A sphere of radius 0.3 at y = 2 reaches down to 1.7 and
    // overlaps it, while the next one at 2.5 ends at 2.2 and does not.
    EXPECT_EQ(world.OverlapSphere({11.5f, 2, 0}, 0.3f, AllLayers, QueryTriggers::Ignore, found),
              1u);
    EXPECT_EQ(world.OverlapSphere({11.5f, 2.5f, 0}, 0.3f, AllLayers, QueryTriggers::Ignore, found),
              0u);
}

}  // namespace
}  // namespace islands
