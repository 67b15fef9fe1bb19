/*
 * Exercises physics through components on the objects of a TestWorld: colliders, rigidbodies,
 * trigger callbacks, raycasts and the character controller. A test creates objects, runs frames so
 * that the physics step takes place, and then reads transforms, ray hits or recorded events.
 * Trigger callbacks are written down as strings in the order they arrive, and whole lists are
 * compared, so a missing, repeated or reordered call fails. Character tests call Move before each
 * frame; those with gravity pass the vertical speed it returns into the next call.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// Each instance keeps its own list, so this shows what one object heard but not which side heard
// it first. The shared lists further down cover that order.
struct TriggerLog : Component {
    std::vector<std::string> events;
    void OnTriggerEnter(Object& other) override { events.push_back("enter " + other.Name()); }
    void OnTriggerExit(Object& other) override { events.push_back("exit " + other.Name()); }
};

// The floor box is 1 high and centred at y = -0.5, so its top is at y = 0. It ends at x = 10 and z
// = 10, the edge that the falling test walks over.
struct PhysicsComponents : ::testing::Test {
    test::TestWorld w;
    Object* floor = nullptr;

    void SetUp() override {
        floor = w.Create("Floor");
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    }
    // The object's name ends up in the expected event strings, so changing it here breaks the
    // trigger test.
    CharacterController* Player(glm::vec3 at) {
        Object* p = w.Create("Player");
        p->SetLayer(8);
        p->GetTransform().SetPosition(at);
        return p->AddComponent<CharacterController>();
    }
};

TEST_F(PhysicsComponents, TriggerContactsReachComponentsOfBothObjects) {
    Object* zone = w.Create("Zone");
    // With radius 1 the zone spans x = 2 to 4 at the player's height. The player starts outside at
    // x = 0 and has to walk out of the far side too, or the exit would be missing.
    zone->GetTransform().SetPosition({3, 0.9f, 0});
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(1.0f);
    auto* zoneLog = zone->AddComponent<TriggerLog>();
    CharacterController* player = Player({0, 0.9f, 0});
    auto* playerLog = player->GetObject().AddComponent<TriggerLog>();
    w.Frames(1);
    for (int i = 0; i < 90; ++i) {
        player->Move({6.0f, 0, 0}, test::TestWorld::FrameTime);
        w.Frames(1);
    }
    // The frames spent inside must add nothing: a second enter during the overlap would make the
    // lists differ.
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter Player", "exit Player"}));
    EXPECT_EQ(playerLog->events, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

// Both sides of an overlap hear its end however one side leaves: destroyed (now or at the
// frame's end, trigger side or visitor side), its collider disabled, or its object deactivated.
TEST(PhysicsSystem, TriggerExitsReachBothSidesWhenEitherSideGoes) {
    // Both objects write to one list that the test owns, which makes the order between the two
    // sides visible. The pointer starts as null and has to be set before a frame can deliver a
    // callback.
    struct SharedLog : Component {
        std::vector<std::string>* events = nullptr;
        void OnTriggerEnter(Object& other) override {
            events->push_back(GetObject().Name() + " enter " + other.Name());
        }
        void OnTriggerExit(Object& other) override {
            events->push_back(GetObject().Name() + " exit " + other.Name());
        }
    };
    enum class Leave { Destroy, DestroyImmediate, DisableCollider, Deactivate };
    struct Case {
        const char* name;
        bool zoneLeaves;  // else the visitor leaves
        Leave how;
    };
    const Case cases[] = {
        {"visitor destroyed", false, Leave::Destroy},
        {"visitor destroyed at once", false, Leave::DestroyImmediate},
        {"zone destroyed", true, Leave::Destroy},
        {"visitor's collider disabled", false, Leave::DisableCollider},
        {"zone's collider disabled", true, Leave::DisableCollider},
        {"visitor deactivated", false, Leave::Deactivate},
        {"zone deactivated", true, Leave::Deactivate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestWorld world;
        std::vector<std::string> events;
        Object* zone = world.Create("Zone");
        auto* sphere = zone->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(2.0f);
        zone->AddComponent<SharedLog>()->events = &events;
        Object* visitor = world.Create("Visitor");
        // The visitor sits 0.5 from the centre of a zone of radius 2, so the two overlap from the
        // first step on.
        visitor->GetTransform().SetPosition({0.5f, 0, 0});
        auto* box = visitor->AddComponent<BoxCollider>();
        // Kinematic, so that it stays in the zone instead of falling out and causing an exit of
        // its own.
        visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
        visitor->AddComponent<SharedLog>()->events = &events;
        world.Frames(3);
        // Stops the test if the overlap never began, since the exits below would then prove
        // nothing. The list is emptied afterwards so that only exits are left to compare.
        ASSERT_EQ(events, (std::vector<std::string>{"Zone enter Visitor", "Visitor enter Zone"}));
        events.clear();

        Object* leaving = c.zoneLeaves ? zone : visitor;
        switch (c.how) {
            case Leave::Destroy:
                world.GetEngine().Destroy(leaving);
                break;
            case Leave::DestroyImmediate:
                world.GetEngine().DestroyImmediate(leaving);
                break;
            // Only the collider goes. The object and its log stay active, yet both sides must
            // still be told.
            case Leave::DisableCollider:
                (c.zoneLeaves ? static_cast<Collider*>(sphere) : box)->SetEnabled(false);
                break;
            case Leave::Deactivate:
                leaving->SetActive(false);
                break;
        }
        world.Frames(3);
        // The same two lines are expected in each case, the zone's first. So a destroyed object's
        // own component is still called, and the other side can still read the name of the object
        // that went.
        EXPECT_EQ(events, (std::vector<std::string>{"Zone exit Visitor", "Visitor exit Zone"}));
    }
    // A world torn down whole sends nothing: its objects go in no useful order.
    std::vector<std::string> events;
    {
        // The inner scope destroys the world before the check, while the list outside it is still
        // alive to catch a late callback.
        test::TestWorld world;
        Object* zone = world.Create("Zone");
        auto* sphere = zone->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(2.0f);
        zone->AddComponent<SharedLog>()->events = &events;
        Object* visitor = world.Create("Visitor");
        visitor->AddComponent<BoxCollider>();
        visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
        visitor->AddComponent<SharedLog>()->events = &events;
        world.Frames(3);
        events.clear();
    }
    EXPECT_TRUE(events.empty());
}

// A component destroyed before its collider's exit goes out is not called: only the ones
// still there hear it, and the survivor always does.
TEST_F(PhysicsComponents, TriggerExitSkipsComponentsAlreadyGone) {
    std::vector<std::string> events;
    // The name tells apart two components on the same object, which the object's own name could
    // not do.
    struct Named : Component {
        std::vector<std::string>* events = nullptr;
        std::string name;
        void OnTriggerExit(Object& other) override {
            events->push_back(name + " exit " + other.Name());
        }
    };
    Object* zone = w.Create("Zone");
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(2.0f);
    auto* zoneLog = zone->AddComponent<Named>();
    zoneLog->events = &events;
    zoneLog->name = "zone";
    Object* visitor = w.Create("Visitor");
    visitor->GetTransform().SetPosition({0.5f, 0, 0});
    // This one's OnDestroy runs before the collider's: it must not hear the exit.
    auto* early = visitor->AddComponent<Named>();
    early->events = &events;
    early->name = "early";
    // The place of this line matters: the component added before the collider is gone by the time
    // the exit goes out, while the one added after it is still there to hear it.
    visitor->AddComponent<BoxCollider>();
    visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* late = visitor->AddComponent<Named>();
    late->events = &events;
    late->name = "late";
    w.Frames(3);
    // Deactivated first (its exit waits for the next step), then destroyed before that step.
    visitor->SetActive(false);
    w.GetEngine().DestroyImmediate(visitor);
    w.Frames(3);
    // The zone's line shows that the survivor is told even though the visitor no longer exists
    // after the call above. There is no line from "early".
    EXPECT_EQ(events, (std::vector<std::string>{"zone exit Visitor", "late exit Zone"}));
}

TEST_F(PhysicsComponents, DynamicBodyFallsAndItsTransformFollows) {
    Object* crate = w.Create("Crate");
    crate->GetTransform().SetPosition({0, 5, 0});
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>();
    // At 9.8 m/s² the drop of 4.5 m takes just under a second, and the remaining time lets the
    // crate settle.
    w.Seconds(3.0);
    // The crate is 1 high, so at rest its centre is 0.5 above the floor. Reading the transform
    // also proves that the body's pose was copied back to the object.
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsComponents, CollidersFollowTheirObjectAndLeaveWithIt) {
    Object* post = w.Create("Post");
    post->GetTransform().SetPosition({0, 1, 5});
    post->AddComponent<BoxCollider>();
    w.Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(w.GetEngine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(&hit.collider->GetObject(), post);
    // The post is 1 deep and centred at z = 5, so its near face is at 4.5. The later distances
    // follow in the same way: 8 - 0.5 = 7.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    post->GetTransform().SetPosition({0, 1, 8});
    w.Frames(1);
    ASSERT_TRUE(Physics::Raycast(w.GetEngine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);

    post->SetActive(false);
    // No frame has run since the object was switched off, so the ray must miss it at once.
    EXPECT_FALSE(Physics::Raycast(w.GetEngine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
    // Switched on again first, so that the miss after the next frame comes from the destruction
    // and not from the inactive state.
    post->SetActive(true);
    w.GetEngine().Destroy(post);
    w.Frames(1);
    EXPECT_FALSE(Physics::Raycast(w.GetEngine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
}

TEST_F(PhysicsComponents, QueriesSeeCollidersMovedSinceTheLastStep) {
    Object* rig = w.Create("Rig");
    // The post is a child of the rig. While the rig stands at the origin, the post's local and
    // world positions are the same.
    Object* post = w.Create("Post", rig);
    post->GetTransform().SetLocalPosition({0, 1, 5});
    post->AddComponent<BoxCollider>();
    w.Frames(1);
    RaycastHit hit;
    // Moved by itself, then through its parent, with no step in between.
    post->GetTransform().SetLocalPosition({0, 1, 8});
    ASSERT_TRUE(Physics::Raycast(w.GetEngine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    rig->GetTransform().SetPosition({0, 0, 2});
    ASSERT_TRUE(Physics::Raycast(w.GetEngine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
    // The rig's 2 and the post's local 8 put the centre at z = 10, and its near face at 9.5. The
    // parent's move has to reach the collider before the ray is cast.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    // Moved, then destroyed before anything pushed the move.
    rig->GetTransform().SetPosition({0, 0, 4});
    w.GetEngine().DestroyImmediate(rig);
    EXPECT_FALSE(Physics::Raycast(w.GetEngine(), {0, 1, 0}, {0, 0, 1}, 20, hit));
    // The step must also cope with a move that was still waiting when its collider was destroyed.
    w.Frames(1);
}

TEST_F(PhysicsComponents, CharacterStandsWalksAndFallsOffTheEdge) {
    // Starts 0.05 above the height of 0.9 at which it is expected to stand, so it has to settle
    // first.
    CharacterController* player = Player({0, 0.95f, 0});
    w.Frames(1);
    glm::vec3 velocity(0.0f);
    for (int i = 0; i < 60; ++i) {
        velocity.y -= 9.8f * test::TestWorld::FrameTime;
        // Only the vertical speed is carried over. On the floor Move takes the gravity away again,
        // so it does not build up from frame to frame.
        velocity = glm::vec3(0, player->Move(velocity, test::TestWorld::FrameTime).velocity.y, 0);
        w.Frames(1);
    }
    EXPECT_TRUE(player->IsGrounded());
    EXPECT_NEAR(player->GetTransform().Position().y, 0.9f, 0.06f);
    velocity = glm::vec3(0.0f);
    // The edge is 10 m away, two seconds at 5 m/s, and falling more than 5 m below y = 0 takes
    // about another second. Fewer frames would end the test too early.
    for (int i = 0; i < 240; ++i) {
        velocity.y -= 9.8f * test::TestWorld::FrameTime;
        const auto r = player->Move(glm::vec3(5, velocity.y, 0), test::TestWorld::FrameTime);
        velocity.y = r.velocity.y;
        w.Frames(1);
    }
    EXPECT_FALSE(player->IsGrounded());
    EXPECT_LT(player->GetTransform().Position().y, -5.0f);
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

// Island chunks are separate floor boxes side by side: a character placed right on one must
// walk over the seam onto the next.
TEST(CharacterControllerSeam, WalksFromOneFloorBoxOntoTheNext) {
    test::TestWorld w;
    for (int i = 0; i < 2; ++i) {
        Object* g = w.Create("Ground" + std::to_string(i));
        // The boxes are 30 long with centres at z = 0 and 30, so they meet at z = 15.
        g->GetTransform().SetPosition({0, -0.5f, i * 30.0f});
        g->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    }
    Object* p = w.Create("Player");
    p->GetTransform().SetPosition({0, 0, 10});
    auto* c = p->AddComponent<CharacterController>();
    // Lifts the capsule by 0.9 so that the object's own position is at the feet. That is why the
    // height checked at the end is 0 and not 0.9.
    c->SetCenter({0, 0.9f, 0});
    w.Frames(1);
    glm::vec3 v(0.0f);
    for (int i = 0; i < 180; ++i) {
        v.y -= 9.81f / 60.0f;
        v.y = c->Move({0, v.y, 4}, 1.0f / 60.0f).velocity.y;
        w.Frames(1);
    }
    // Three seconds at 4 m/s lead from z = 10 to 22. A character caught on the seam would stay
    // near 15.
    EXPECT_GT(p->GetTransform().Position().z, 21.0f);
    EXPECT_TRUE(c->IsGrounded());
    EXPECT_NEAR(p->GetTransform().Position().y, 0.0f, 0.05f);
}

}  // namespace
}  // namespace islands
