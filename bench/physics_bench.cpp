// Queries and a step against an island-sized scene of 10,000 static boxes, through PhysicsWorld
// and straight through Bullet on an identical scene, to keep the layer's overhead honest.
#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace islands {
namespace {

// Ray, sphere sweep and overlap queries come in pairs over one set of hashed box positions and
// query points, so the times and hit counters of a pair can be set side by side. Each of the two
// query scenes is built once, on first use, and then shared by the benchmarks that follow, which
// only read it. The query loops walk through inputs prepared before timing and report their hits
// as an average per query. The step benchmark moves bodies, so it builds a world of its own on
// every run.
constexpr int Grid = 100;  // Grid * Grid boxes
constexpr float Spacing = 2.f;
constexpr float Half = 0.4f;
constexpr int Samples = 1024;

// Fixed pseudo-random numbers so every run asks the same questions.
float Hash01(std::uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352dU;
    i ^= i >> 15;
    i *= 0x846ca68bU;
    i ^= i >> 16;
    // The low 24 bits over 2^24 fit a float exactly, so the result lies in [0, 1) and never rounds
    // up to 1. The index arithmetic of the callers relies on that.
    return static_cast<float>(i & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Index to grid cell: the remainder gives the column along x, the quotient the row along z. Box
// 205 stands at x = 10, z = 4. Heights vary within [0, 0.5), so no box top is above 0.9.
glm::vec3 BoxCentre(int i) {
    float height = Hash01(static_cast<std::uint32_t>(i)) * 0.5f;
    return {(i % Grid) * Spacing, height, (i / Grid) * Spacing};
}

struct Ray {
    glm::vec3 origin;
    glm::vec3 direction;
};

// Rays from above at a slant (the player's aim onto the ground) and sweeps along rows (the
// vacuum pulling across the floor), each crossing several boxes.
std::vector<Ray> MakeRays() {
    std::vector<Ray> rays;
    for (std::uint32_t i = 0; i < Samples; ++i) {
        glm::vec3 origin{Hash01(i * 3) * Grid * Spacing, 6.f, Hash01(i * 3 + 1) * Grid * Spacing};
        // Before normalising, y falls 0.4 per unit and x and z change by at most 0.5 each.
        // Dropping from 6 to 0 therefore takes at most about 12.2 units, well inside RayLength.
        glm::vec3 direction =
            glm::normalize(glm::vec3(Hash01(i * 3 + 2) - 0.5f, -0.4f, Hash01(i * 7) - 0.5f));
        rays.push_back({origin, direction});
    }
    return rays;
}
std::vector<Ray> MakeSweeps() {
    std::vector<Ray> sweeps;
    for (std::uint32_t i = 0; i < Samples; ++i) {
        int row = static_cast<int>(Hash01(i * 5) * (Grid - 1));
        // Stopping 12 columns short keeps the sweep over the grid: the last start is column 87, x
        // = 175, and 20 units on is 195, before the last column at 198.
        int column = static_cast<int>(Hash01(i * 5 + 1) * (Grid - 12));
        // Half a spacing puts the start between two columns. The gap there is 1.2 wide and the
        // sphere 1.0, so no sweep begins already touching a box.
        glm::vec3 origin{column * Spacing + Spacing / 2.f, 0.3f, row * Spacing};
        // The slope in z is below 0.1, so over 20 units a sweep drifts by less than one row.
        sweeps.push_back({origin, glm::normalize(glm::vec3(1.f, 0.f, Hash01(i) * 0.1f))});
    }
    return sweeps;
}
constexpr float RayLength = 30.f;
constexpr float SweepLength = 20.f;
constexpr float SweepRadius = 0.5f;
constexpr float OverlapRadius = 1.5f;

struct OurScene {
    OurScene() {
        Log::SetSink({});
        ShapeId box = world.CreateShape(ShapeDesc::Box(glm::vec3(Half)));
        for (int i = 0; i < Grid * Grid; ++i) {
            BodyDesc desc;
            desc.shape = box;
            desc.position = BoxCentre(i);
            desc.userId = static_cast<std::uint64_t>(i);
            bodies.push_back(world.CreateBody(desc));
        }
        // Released only after the loop, because every description in it names this shape.
        world.ReleaseShape(box);
        // A few steps in, as in a running game: the broadphase has settled its static tree.
        for (int i = 0; i < 10; ++i) world.Step(1.f / 60.f);
    }
    PhysicsWorld world;
    std::vector<BodyId> bodies;
};

struct RawScene {
    // Members are constructed in declaration order, and the world takes the addresses of the
    // configuration, dispatcher and broadphase, so those three must stay declared before it.
    RawScene()
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &configuration),
          box(btVector3(Half, Half, Half)) {
        objects.reserve(Grid * Grid);
        // Static boxes as the game world keeps them: asleep, bounds exact, tree rebuilt once.
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < Grid * Grid; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&box);
            glm::vec3 c = BoxCentre(i);
            // The transform must be set before the object is added: Bullet computes the broadphase
            // bounds on adding, and a sleeping object's bounds are not refreshed afterwards.
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), {c.x, c.y, c.z}));
            world.addCollisionObject(object.get());
            object->forceActivationState(ISLAND_SLEEPING);
            // The world holds only the raw pointer. The vector owns the object, which stays at its
            // heap address when the pointer moves in.
            objects.push_back(std::move(object));
        }
        for (int i = 0; i < 10; ++i) world.performDiscreteCollisionDetection();
        broadphase.optimize();
    }
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btCollisionWorld world;
    btBoxShape box;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// Built on the first call, which the benchmarks make before their timed loop, so the 10,000 bodies
// are not part of the measured time.
OurScene& Ours() {
    static OurScene scene;
    return scene;
}
RawScene& Raw() {
    static RawScene scene;
    return scene;
}

btVector3 Bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}

void BM_Raycast_Ours(benchmark::State& state) {
    PhysicsWorld& world = Ours().world;
    std::vector<Ray> rays = MakeRays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // The index wraps over the 1,024 prepared rays and also counts the queries, which makes it
        // the divisor for the counter below.
        const Ray& r = rays[i++ % rays.size()];
        RayHit hit;
        hits +=
            world.Raycast(r.origin, r.direction, RayLength, AllLayers, QueryTriggers::Ignore, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_Raycast_Ours);

void BM_Raycast_Raw(benchmark::State& state) {
    btCollisionWorld& world = Raw().world;
    std::vector<Ray> rays = MakeRays();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        // Bullet takes two end points rather than a direction and length; the direction is a unit
        // vector, so scaling it by RayLength gives the same segment.
        btVector3 from = Bt(r.origin), to = Bt(r.origin + r.direction * RayLength);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        hits += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_Raycast_Raw);

void BM_SphereCastAll_Ours(benchmark::State& state) {
    PhysicsWorld& world = Ours().world;
    std::vector<Ray> sweeps = MakeSweeps();
    std::array<SweepHit, 30> buffer;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = sweeps[i++ % sweeps.size()];
        hits += world.SphereCastAll(r.origin, SweepRadius, r.direction, SweepLength, AllLayers,
                                    QueryTriggers::Ignore, buffer);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_SphereCastAll_Ours);

// The same job as SphereCastAll's sweep: the nearest hits, one per object, in a fixed buffer.
struct RawSweepAll final : btCollisionWorld::ConvexResultCallback {
    struct Hit {
        const btCollisionObject* object;
        float fraction;
        btVector3 point;
        btVector3 normal;
    };
    // Bullet calls this for each hit and takes the returned fraction as the new limit for the rest
    // of the sweep. While there is room the limit stays as it was, so farther objects are still
    // reported.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        for (int k = 0; k < count; ++k) {
            // An object may be reported more than once; its first hit is kept and later ones are
            // dropped.
            if (hits[k].object == r.m_hitCollisionObject) return m_closestHitFraction;
        }
        Hit hit{r.m_hitCollisionObject, r.m_hitFraction, r.m_hitPointLocal,
                r.m_hitNormalLocal.normalized()};
        if (count < 30) {
            hits[count++] = hit;
        } else {
            // With the buffer full, the farthest stored hit gives way, but only to a nearer one.
            // This leaves the entries in no particular order.
            int far = 0;
            for (int k = 1; k < count; ++k) {
                if (hits[k].fraction > hits[far].fraction) far = k;
            }
            if (hit.fraction < hits[far].fraction) hits[far] = hit;
        }
        if (count == 30) {
            float bound = 0.f;
            for (int k = 0; k < count; ++k) bound = std::max(bound, hits[k].fraction);
            // Only a full buffer may shorten the sweep. If the farthest of 30 hits is at 0.6,
            // nothing beyond 0.6 can get in any more, so Bullet can skip it.
            m_closestHitFraction = bound;
        }
        return m_closestHitFraction;
    }
    // Left uninitialised; only the first count entries hold hits.
    std::array<Hit, 30> hits;
    int count = 0;
};

void BM_SphereCastAll_Raw(benchmark::State& state) {
    btCollisionWorld& world = Raw().world;
    std::vector<Ray> sweeps = MakeSweeps();
    btSphereShape sphere(SweepRadius);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = sweeps[i++ % sweeps.size()];
        // A new callback per sweep, since both the count and the closest fraction carry over
        // otherwise.
        RawSweepAll callback;
        btTransform from(btQuaternion::getIdentity(), Bt(r.origin));
        btTransform to(btQuaternion::getIdentity(), Bt(r.origin + r.direction * SweepLength));
        world.convexSweepTest(&sphere, from, to, callback, 0.f);
        hits += static_cast<std::size_t>(callback.count);
        benchmark::DoNotOptimize(callback.hits);
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_SphereCastAll_Raw);

void BM_OverlapSphere_Ours(benchmark::State& state) {
    PhysicsWorld& world = Ours().world;
    std::vector<Ray> points = MakeRays();
    std::array<BodyId, 30> buffer;
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        // Reuses the ray origins but flattens y from 6 to 0, which brings the sphere down among
        // the boxes.
        glm::vec3 c = points[i++ % points.size()].origin * glm::vec3(1, 0, 1);
        hits += world.OverlapSphere(c, OverlapRadius, AllLayers, QueryTriggers::Ignore, buffer);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapSphere_Ours);

struct RawOverlap final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // A positive distance means the pair is close but not touching, so it is no overlap.
        if (point.getDistance() > 0.f || count == 30) return 0.f;
        // The probe can arrive as either side of the pair, so the box is whichever object is not
        // the probe.
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        for (int k = 0; k < count; ++k) {
            if (found[k] == other) return 0.f;
        }
        found[count++] = other;
        return 0.f;
    }
    // Must be set before the test, or the probe cannot be told from what it touches.
    const btCollisionObject* probe = nullptr;
    std::array<const btCollisionObject*, 30> found;
    int count = 0;
};

void BM_OverlapSphere_Raw(benchmark::State& state) {
    btCollisionWorld& world = Raw().world;
    std::vector<Ray> points = MakeRays();
    btSphereShape sphere(OverlapRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        glm::vec3 c = points[i++ % points.size()].origin * glm::vec3(1, 0, 1);
        // The probe is never added to the world; contactTest works from its shape and this
        // transform.
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(c)));
        RawOverlap callback;
        callback.probe = &probe;
        world.contactTest(&probe, callback);
        hits += static_cast<std::size_t>(callback.count);
        benchmark::DoNotOptimize(callback.found);
    }
    state.counters["hits"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapSphere_Raw);

// One fixed step of the island: 10,000 static boxes of which 300 move every step (doors,
// platforms, pieces the core repositions), plus range(0) trigger volumes, either level with the
// boxes (range(1) = 1: the moved boxes keep bumping into their bounds) or above everything
// (range(1) = 0: nothing moves near them), and range(2) kinematic bodies (players, carried pieces)
// walking through the trigger field.
void BM_Step(benchmark::State& state) {
    Log::SetSink({});
    PhysicsWorld world;
    ShapeId box = world.CreateShape(ShapeDesc::Box(glm::vec3(Half)));
    std::vector<BodyId> bodies;
    for (int i = 0; i < Grid * Grid; ++i) {
        BodyDesc desc;
        desc.shape = box;
        desc.position = BoxCentre(i);
        bodies.push_back(world.CreateBody(desc));
    }
    // A trigger reaches 1 up and down: at height 1 it spans 0 to 2, among the boxes; at 10 it
    // starts at 9, while a lifted box tops out below 1.1.
    const float triggerY = state.range(1) ? 1.f : 10.f;
    for (int i = 0; i < state.range(0); ++i) {
        BodyDesc desc;
        desc.kind = BodyKind::Trigger;
        desc.shapeDesc = ShapeDesc::Box(glm::vec3(1.f));
        // 7 shares no factor with 10,000, so the triggers land on different cells: i = 15 gives
        // box 105, at x = 10, z = 2.
        desc.position = BoxCentre(i * 7 % (Grid * Grid)) * glm::vec3(1, 0, 1);
        desc.position.y = triggerY;
        world.CreateBody(desc);
    }
    std::vector<BodyId> walkers;
    for (int i = 0; i < state.range(2); ++i) {
        BodyDesc desc;
        desc.kind = BodyKind::Kinematic;
        desc.shapeDesc = ShapeDesc::Capsule(0.4f, 1.f);
        walkers.push_back(world.CreateBody(desc));
    }
    // One untimed step, so the first step after creating all the bodies is not measured.
    world.Step(1.f / 60.f);
    std::uint32_t frame = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        ++frame;
        // Alternates between 0.2 on odd frames and 0 on even ones. It is added to the original
        // centre, so lifts never build up.
        float lift = 0.2f * static_cast<float>(frame % 2);
        for (int k = 0; k < 300; ++k) {
            // k * 33 stays below 10,000, so the 300 boxes of a frame are all different; the frame
            // term shifts the selection by 17 each step.
            int i = (k * 33 + static_cast<int>(frame) * 17) % (Grid * Grid);
            world.SetPose(bodies[static_cast<std::size_t>(i)], BoxCentre(i) + glm::vec3(0, lift, 0),
                          {1, 0, 0, 0});
        }
        for (std::size_t w = 0; w < walkers.size(); ++w) {
            // Walkers cross the grid from 0 to about 198 in 3,000 steps and then start again at 0,
            // each 37 steps ahead of the one before.
            float x = static_cast<float>((frame + w * 37) % 3000) * 0.066f;
            // This works out as w * 14 modulo 200, so walker 15 is at z = 10. A hundred walkers
            // get a hundred different rows.
            float z = static_cast<float>(w * 14 % (Grid * 2)) * Spacing / 2.f;
            world.SetPose(walkers[w], {x, triggerY, z}, {1, 0, 0, 0});
        }
        world.Step(1.f / 60.f);
        events += world.TriggerEvents().size();
    }
    state.counters["events"] = static_cast<double>(events) / static_cast<double>(frame);
}
// Each set adds one thing to the set before: triggers out of reach, then triggers among the boxes,
// then walkers. The difference between neighbours is the cost of that addition.
BENCHMARK(BM_Step)
    ->Args({0, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({1000, 1, 0})
    ->Args({1000, 1, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace islands
