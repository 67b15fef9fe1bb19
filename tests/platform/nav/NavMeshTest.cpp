#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavTileBuild.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

#include <DetourAlloc.h>
#include <gtest/gtest.h>

#include <functional>

namespace islands::test {
namespace {

// A 20 m square of ground with a wall across its middle (open at both ends), and an island
// 10 m off to the side that nothing connects to.
struct NavWorld : ::testing::Test {
    TestWorld w;
    NavMeshSurface* surface = nullptr;
    Object* wall = nullptr;

    Object* Box(const std::string& name, glm::vec3 position, glm::vec3 size) {
        Object* o = w.Create(name);
        o->GetTransform().SetPosition(position);
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    void SetUp() override {
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        Box("Island", {25, -0.5f, 0}, {6, 1, 6});
        wall = Box("Wall", {0, 1.5f, 0}, {14, 3, 1});
        Object* nav = w.Create("Nav");
        surface = nav->AddComponent<NavMeshSurface>();
        w.Frames(1);  // the surface builds when it starts
    }
    // Whether a segment's points (sampled every 5 cm) ever fall inside the wall's footprint.
    bool CrossesWall(glm::vec3 a, glm::vec3 b) const {
        const glm::vec3 c = wall->GetTransform().Position();
        for (int i = 0; i <= 200; ++i) {
            const glm::vec3 p = glm::mix(a, b, i / 200.0f);
            if (std::abs(p.x - c.x) < 7.0f && std::abs(p.z - c.z) < 0.5f) return true;
        }
        return false;
    }
    // A gate over the wall's right-hand end, an obstacle whose collider starts switched off.
    Object* HiddenGate() {
        Object* gate = Box("Gate", {8.5f, 1.5f, 0}, {3, 3, 1});
        gate->GetComponent<BoxCollider>()->SetEnabled(false);
        gate->AddComponent<NavMeshObstacle>();
        w.Frames(1);
        return gate;
    }
    static float Length(const std::vector<glm::vec3>& corners) {
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            total += glm::distance(corners[i - 1], corners[i]);
        return total;
    }
};

TEST_F(NavWorld, PathGoesAroundTheWallNeverThroughIt) {
    ASSERT_GT(surface->Mesh().TileCount(), 0);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(surface->Mesh().FindPath({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u);
    EXPECT_GT(Length(corners), 14.0f);  // round an end of the wall, not the straight 10 m
    for (std::size_t i = 1; i < corners.size(); ++i)
        EXPECT_FALSE(CrossesWall(corners[i - 1], corners[i])) << "segment " << i;
    EXPECT_NEAR(corners.back().z, 5.0f, 0.3f);
}

TEST_F(NavWorld, NoPathToAnIslandCutOffFromTheMesh) {
    glm::vec3 onIsland;
    ASSERT_TRUE(surface->Mesh().SamplePosition({25, 0, 0}, 0.5f, onIsland));  // it has a mesh
    std::vector<glm::vec3> corners;
    EXPECT_FALSE(surface->Mesh().FindPath({0, 0, -5}, {25, 0, 0}, corners));
    ASSERT_FALSE(corners.empty());  // a partial path to the edge nearest the island
    EXPECT_LT(corners.back().x, 10.0f);
    glm::vec3 out;
    EXPECT_FALSE(surface->Mesh().SamplePosition({15, 0, 0}, 0.5f, out));  // the gap
}

TEST_F(NavWorld, MovedObstacleIsSeenOnceItsTilesAreRebuilt) {
    const glm::vec3 from(0, 0, -5), to(0, 0, 5);
    std::vector<glm::vec3> corners;
    ASSERT_TRUE(surface->Mesh().FindPath(from, to, corners));
    ASSERT_GE(corners.size(), 3u);
    const glm::vec3 oldMin(-7.5f, 0, -1), oldMax(7.5f, 3, 1);
    wall->GetTransform().SetPosition({0, 1.5f, 8.5f});  // pushed to the far edge
    // Until rebuilt, the mesh still has the hole where the wall stood, and floor where it went.
    ASSERT_TRUE(surface->Mesh().FindPath(from, to, corners));
    EXPECT_GE(corners.size(), 3u);
    glm::vec3 out;
    ASSERT_TRUE(surface->Mesh().SamplePosition({0, 0, 8.5f}, 0.3f, out));
    EXPECT_GT(surface->RebuildTiles(oldMin, oldMax), 0);
    EXPECT_GT(surface->RebuildTilesUnder(*wall), 0);
    // Where the wall now stands there is no floor any more (asked again straight away).
    EXPECT_FALSE(surface->Mesh().SamplePosition({0, 0, 8.5f}, 0.3f, out));
    ASSERT_TRUE(surface->Mesh().FindPath(from, to, corners));
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_NEAR(Length(corners), 10.0f, 0.2f);
}

// A queued rebuild keeps the old tiles whole until each new one is done, swaps them in a few
// stages a frame, and ends with the mesh a rebuild at once makes.
TEST_F(NavWorld, AQueuedRebuildSwapsTilesInOverFramesAndMatchesOneAtOnce) {
    const glm::vec3 from(0, 0, -5), to(0, 0, 5);
    std::vector<glm::vec3> corners;
    const int tilesBefore = surface->Mesh().TileCount();
    wall->SetActive(false);  // the wall goes: the straight way opens once the tiles know it
    const int queued = surface->QueueRebuildTilesUnder(*wall);
    ASSERT_GT(queued, 0);
    EXPECT_EQ(surface->Mesh().QueuedTileCount(), queued);
    int frames = 0;
    while (surface->Mesh().QueuedTileCount() > 0 && frames < 200) {
        // Each frame, every tile is either the old one or the new one: a path still exists.
        ASSERT_TRUE(surface->Mesh().FindPath(from, to, corners)) << "frame " << frames;
        w.Frames(1);
        ++frames;
    }
    EXPECT_EQ(surface->Mesh().QueuedTileCount(), 0);
    EXPECT_GT(frames, 1) << "the tiles are spread over frames, not built in one";
    ASSERT_TRUE(surface->Mesh().FindPath(from, to, corners));
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_NEAR(Length(corners), 10.0f, 0.2f);
    EXPECT_EQ(surface->Mesh().TileCount(), tilesBefore);

    // A rebuild at once of a tile still queued wins over the queued one.
    wall->SetActive(true);
    ASSERT_GT(surface->QueueRebuildTilesUnder(*wall), 0);
    wall->SetActive(false);
    surface->RebuildTiles({-7.5f, 0, -1}, {7.5f, 3, 1});
    w.Frames(60);
    ASSERT_TRUE(surface->Mesh().FindPath(from, to, corners));
    EXPECT_EQ(corners.size(), 2u) << "a stale queued build brought the wall back";
}

// A build of a tile from the triangles of one it built before replays that one: the same
// bytes after the same number of stages, so the tile joins on the frame the real build's would.
// Anything else about the triangles (a box moved a centimetre) builds for real.
TEST(NavTileBuildMemo, ReplaysOnlyTheSameTrianglesGivingTheSameTileAfterTheSameStages) {
    const NavBuildSettings settings;
    const glm::vec3 origin(-15.0f, -3.0f, -15.0f);
    const std::vector<NavShape> ground = {{ShapeDesc::Box({10, 0.5f, 10}), {0, -0.5f, 0}},
                                          {ShapeDesc::Box({4, 1.5f, 0.5f}), {0, 1.5f, 0}}};
    std::vector<NavShape> moved = ground;
    moved[1].position.x += 0.01f;
    // A slab too small to keep (smaller than the smallest island): no tile, ended in a stage.
    const std::vector<NavShape> crumb = {{ShapeDesc::Box({0.3f, 0.1f, 0.3f}), {0, 0, 0}}};
    auto build = [&](const std::vector<NavShape>& shapes) {
        std::vector<NavTileBuild::Bounds> bounds;
        for (const NavShape& s : shapes) bounds.push_back(NavTileBuild::BoundsOf(s));
        return std::make_unique<NavTileBuild>(settings, origin, 1, 1, shapes, bounds);
    };
    auto run = [](NavTileBuild& b, std::vector<unsigned char>& bytes) {
        int steps = 0;
        while (!b.Ended()) {
            b.Step();
            ++steps;
        }
        int size = 0;
        unsigned char* data = b.TakeData(size);
        bytes.assign(data, data + size);
        dtFree(data);
        return steps;
    };
    struct Case {
        const char* name;
        const std::vector<NavShape>& first;
        const std::vector<NavShape>& second;
        bool replays;
        bool hasTile;
    };
    const Case cases[] = {{"the same boxes", ground, ground, true, true},
                          {"a wall moved a centimetre", ground, moved, false, true},
                          {"nothing walkable", crumb, crumb, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = build(c.first);
        std::vector<unsigned char> firstBytes;
        const int firstSteps = run(*first, firstBytes);
        const auto memo = first->TakeMemo();
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(firstBytes.empty(), !c.hasTile);

        auto fresh = build(c.second);
        std::vector<unsigned char> freshBytes;
        const int freshSteps = run(*fresh, freshBytes);
        auto again = build(c.second);
        EXPECT_EQ(again->Replay(memo), c.replays);
        std::vector<unsigned char> againBytes;
        const int againSteps = run(*again, againBytes);
        EXPECT_EQ(againSteps, freshSteps);
        EXPECT_EQ(againBytes, freshBytes) << "a replay gives what a real build gives";
        EXPECT_EQ(again->TakeMemo() == nullptr, c.replays);
        if (c.replays) {
            EXPECT_EQ(firstSteps, againSteps);
        }
    }
}

// The wall taken away and put back: the second round's tiles are replays of the first's, and
// they swap in on the same frames and give the same ways as the first round did.
TEST_F(NavWorld, TilesRebuiltFromWhatTheyHeldBeforeSwapInOnTheSameFramesWithTheSameWays) {
    const glm::vec3 from(0, 0, -5), to(0, 0, 5);
    struct Round {
        int frames = 0;
        std::vector<glm::vec3> open, closed;
    };
    auto round = [&] {
        Round r;
        auto drain = [&] {
            while (surface->Mesh().QueuedTileCount() > 0 && r.frames < 400) {
                w.Frames(1);
                ++r.frames;
            }
        };
        wall->SetActive(false);
        surface->QueueRebuildTilesUnder(*wall);
        drain();
        surface->Mesh().FindPath(from, to, r.open);
        wall->SetActive(true);
        surface->QueueRebuildTilesUnder(*wall);
        drain();
        surface->Mesh().FindPath(from, to, r.closed);
        return r;
    };
    const Round first = round();
    const Round second = round();
    EXPECT_EQ(first.open.size(), 2u);
    EXPECT_GE(first.closed.size(), 3u);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.open, first.open);
    EXPECT_EQ(second.closed, first.closed);
}

TEST_F(NavWorld, RandomPointsAreOnTheMeshAndReachable) {
    Random random(7);
    for (int i = 0; i < 50; ++i) {
        glm::vec3 p;
        ASSERT_TRUE(surface->Mesh().RandomPointAround({0, 0, -5}, 4.0f, random, p));
        glm::vec3 onMesh;
        EXPECT_TRUE(surface->Mesh().SamplePosition(p, 0.1f, onMesh));
        EXPECT_TRUE(surface->Mesh().PathExists({0, 0, -5}, p));
    }
    glm::vec3 p;
    EXPECT_FALSE(surface->Mesh().RandomPointAround({15, 0, 0}, 1.0f, random, p));
}

TEST_F(NavWorld, AgentWalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    Object* o = w.Create("Walker");
    o->GetTransform().SetPosition({1, 0, -5});
    auto* agent = o->AddComponent<NavMeshAgent>();
    agent->SetSpeed(4.0f);
    agent->SetStoppingDistance(0.5f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    glm::vec3 last = o->GetTransform().Position();
    bool facedItsWay = true;
    for (int i = 0; i < 60 * 10; ++i) {
        w.Frames(1);
        const glm::vec3 p = o->GetTransform().Position();
        EXPECT_FALSE(CrossesWall(last, p)) << "frame " << i;
        const glm::vec3 step(p.x - last.x, 0, p.z - last.z);
        if (glm::length(step) > 0.03f)
            facedItsWay &= glm::dot(glm::normalize(step), o->GetTransform().Forward()) > 0.7f;
        last = p;
    }
    EXPECT_TRUE(facedItsWay);
    EXPECT_TRUE(agent->HasCompletePath());
    EXPECT_LE(agent->RemainingDistance(), 0.6f);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    EXPECT_LT(glm::distance(o->GetTransform().Position(), glm::vec3(0, 0, 5)), 0.7f);
    EXPECT_FALSE(agent->SetDestination({15, 0, 0}));  // the gap between the islands
    EXPECT_TRUE(agent->Warp({25, 0, 0}));
    EXPECT_NEAR(o->GetTransform().Position().x, 25.0f, 0.01f);
    ASSERT_TRUE(agent->SetDestination({0, 0, -5}));
    w.Frames(3);
    EXPECT_FALSE(agent->HasCompletePath());  // cut off
}

// The crowd steps less often than the screen draws; between its steps the walker still moves
// every frame, and never by more than its speed allows in one.
TEST_F(NavWorld, AWalkerMovesSmoothlyEveryFrameBetweenCrowdSteps) {
    Object* o = w.Create("Walker");
    o->GetTransform().SetPosition({1, 0, -5});
    auto* agent = o->AddComponent<NavMeshAgent>();
    agent->SetSpeed(4.0f);
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    w.Frames(30);  // under way
    glm::vec3 last = o->GetTransform().Position();
    for (int i = 0; i < 60; ++i) {
        w.Frames(1);
        const glm::vec3 p = o->GetTransform().Position();
        const float moved = glm::distance(glm::vec2(p.x, p.z), glm::vec2(last.x, last.z));
        EXPECT_GT(moved, 0.0f) << "frame " << i;
        EXPECT_LE(moved, 1.5f * 4.0f / 60.0f) << "frame " << i;
        last = p;
    }
}

// Past the crowd's first size it grows, and the agents already walking carry on to their goals.
TEST_F(NavWorld, AgentsPastTheCrowdsFirstSizeAllReachTheirGoals) {
    const int count = NavMesh::FirstCrowdCapacity + 6;
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < count; ++i) {
        Object* o = w.Create("Walker" + std::to_string(i));
        // A row each side of the wall, every agent heading for its twin's place on the other.
        const float x = -8.0f + 16.0f * static_cast<float>(i / 2) / (count / 2);
        o->GetTransform().SetPosition({x, 0, i % 2 ? 4.0f : -4.0f});
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->SetStoppingDistance(0.5f);
        ASSERT_TRUE(agent->SetDestination({x, 0, i % 2 ? -4.0f : 4.0f})) << i;
        agents.push_back(agent);
        if (i == NavMesh::FirstCrowdCapacity) w.Frames(30);  // the first ones under way
    }
    w.Frames(60 * 30);
    EXPECT_EQ(surface->Mesh().AgentCount(), count);
    int arrived = 0;
    for (NavMeshAgent* agent : agents) {
        const glm::vec3 p = agent->GetTransform().Position();
        arrived += glm::distance(p, agent->Destination()) < 1.5f ? 1 : 0;
    }
    EXPECT_GE(arrived, count - 4);  // a few may still be jostling at an end of the wall
}

// A gate that closes the wall's right-hand end, made after the surface was built: each way it
// can change (appear, move, vanish, go with its object) is queued in the frame it is seen (a
// destroyed one's the frame after) and its tiles swap in over the next frames, a fixed count
// of stages a frame, so the frame the surface shows it is the same in every run.
TEST_F(NavWorld, AnObstacleThatAppearsMovesOrGoesChangesTheSurfaceOnceItsTilesSwapIn) {
    Object* gate = HiddenGate();
    auto* collider = gate->GetComponent<BoxCollider>();
    auto walkable = [&](glm::vec3 at) {
        glm::vec3 out;
        return surface->Mesh().SamplePosition(at, 0.3f, out);
    };
    const glm::vec3 here(8.5f, 0, 0), there(-8.5f, 0, 0);
    ASSERT_TRUE(walkable(here));
    struct Step {
        const char* what;
        std::function<void()> act;
        bool hereWalkable, thereWalkable;
    };
    const Step steps[] = {
        {"appears", [&] { collider->SetEnabled(true); }, false, true},
        {"moves to the other end",
         [&] {
             gate->GetTransform().SetPosition({-8.5f, 1.5f, 0});
         },
         true, false},
        {"vanishes", [&] { collider->SetEnabled(false); }, true, true},
        {"comes back",
         [&] {
             gate->GetTransform().SetPosition({8.5f, 1.5f, 0});
             collider->SetEnabled(true);
         },
         false, true},
        {"its object is hidden", [&] { gate->SetActive(false); }, true, true},
        {"its object shows again", [&] { gate->SetActive(true); }, false, true},
        {"its object is destroyed", [&] { w.GetEngine().Destroy(gate); }, true, true},
    };
    for (const Step& step : steps) {
        step.act();
        w.Frames(2);  // the frame it changes in, and the one after a destruction
        EXPECT_GT(surface->Mesh().QueuedTileCount(), 0) << step.what << ": not built at once";
        int frames = 2;
        while (surface->Mesh().QueuedTileCount() > 0 && frames < 120) {
            w.Frames(1);
            ++frames;
        }
        EXPECT_LT(frames, 120) << step.what;
        EXPECT_EQ(walkable(here), step.hereWalkable) << step.what;
        EXPECT_EQ(walkable(there), step.thereWalkable) << step.what;
    }
}

// Tiles an obstacle changed go before a long queue of others (a chunk's), so creatures meet
// the change as soon as with nothing else being built.
TEST_F(NavWorld, AnObstaclesTilesSwapInAheadOfTilesQueuedBefore) {
    Object* gate = HiddenGate();
    auto* collider = gate->GetComponent<BoxCollider>();
    auto framesUntilShut = [&] {
        glm::vec3 out;
        int frames = 0;
        while (surface->Mesh().SamplePosition({8.5f, 0, 0}, 0.3f, out) && frames < 600) {
            w.Frames(1);
            ++frames;
        }
        return frames;
    };
    collider->SetEnabled(true);
    const int alone = framesUntilShut();
    ASSERT_LT(alone, 600);
    collider->SetEnabled(false);
    w.Frames(120);
    ASSERT_EQ(surface->Mesh().QueuedTileCount(), 0);

    ASSERT_GT(surface->QueueRebuildTilesUnder(*w.Find("Ground")), 1);
    ASSERT_GT(surface->QueueRebuildTilesUnder(*w.Find("Island")), 0);
    const int queued = surface->Mesh().QueuedTileCount();
    collider->SetEnabled(true);
    EXPECT_EQ(framesUntilShut(), alone) << "the gate's tiles waited behind the others";
    EXPECT_GT(surface->Mesh().QueuedTileCount(), 0) << "the others were all built first";
    EXPECT_LE(surface->Mesh().QueuedTileCount(), queued);
}

// A walker already on its way round the right-hand end turns back when a gate closes it, goes
// round the other end, and never crosses the gate.
TEST_F(NavWorld, AWalkerOnItsWayGoesRoundAnObstacleThatAppearsInItsPath) {
    Object* gate = Box("Gate", {8.5f, -10.0f, 0}, {3, 3, 1});  // sunk under the ground
    gate->AddComponent<NavMeshObstacle>();
    Object* o = w.Create("Walker");
    o->GetTransform().SetPosition({8.5f, 0, -5});
    auto* agent = o->AddComponent<NavMeshAgent>();
    agent->SetSpeed(3.0f);
    ASSERT_TRUE(agent->SetDestination({8.5f, 0, 5}));
    w.Frames(30);
    ASSERT_LT(o->GetTransform().Position().z, -1.5f) << "not at the gate yet";
    // It rises over half a second, as the pit's wall does.
    for (int i = 1; i <= 30; ++i) {
        gate->GetTransform().SetPosition({8.5f, -10.0f + 11.5f * i / 30.0f, 0});
        w.Frames(1);
    }
    glm::vec3 last = o->GetTransform().Position();
    for (int i = 0; i < 60 * 20; ++i) {
        w.Frames(1);
        const glm::vec3 p = o->GetTransform().Position();
        for (int k = 0; k <= 10; ++k) {
            const glm::vec3 q = glm::mix(last, p, k / 10.0f);
            ASSERT_FALSE(std::abs(q.x - 8.5f) < 1.5f && std::abs(q.z) < 0.5f)
                << "through the gate at frame " << i;
        }
        last = p;
    }
    EXPECT_LT(glm::distance(last, glm::vec3(8.5f, 0, 5)), 0.7f) << "round the other end";
}

}  // namespace
}  // namespace islands::test
