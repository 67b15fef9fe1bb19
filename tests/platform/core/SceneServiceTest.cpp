#include "platform/core/Engine.h"
#include "platform/core/SceneService.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace islands {
namespace {

using test::TestWorld;

// One service of each way of registering.
class LastWins final : public SceneService<LastWins> {
public:
    void Awake() override { Register(); }
};
class KeptAcrossLoads final : public SceneService<KeptAcrossLoads> {
public:
    void Awake() override {
        if (!RegisterOrLeave()) return;
        awoken = true;
    }
    bool awoken = false;
};
class FirstWins final : public SceneService<FirstWins> {
public:
    void Awake() override { RegisterIfFirst(); }
};

// What another component sees of the service as it is destroyed itself.
class Witness final : public Component {
public:
    std::function<void()> onDestroy;
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

TEST(SceneService, EachWayOfRegisteringKeepsItsOwnCopyWhenASecondWakes) {
    TestWorld w;
    Object* a = w.Create("A");
    Object* b = w.Create("B");
    auto* lastA = a->AddComponent<LastWins>();
    auto* keptA = a->AddComponent<KeptAcrossLoads>();
    auto* firstA = a->AddComponent<FirstWins>();
    auto* lastB = b->AddComponent<LastWins>();
    auto* keptB = b->AddComponent<KeptAcrossLoads>();
    b->AddComponent<FirstWins>();

    EXPECT_EQ(LastWins::Instance(), lastB);
    EXPECT_EQ(KeptAcrossLoads::Instance(), keptA);
    EXPECT_FALSE(keptB->awoken);  // it stopped in Awake: its object goes at the frame's end
    EXPECT_EQ(FirstWins::Instance(), firstA);
    w.Frames(1);
    EXPECT_EQ(w.Find("B"), nullptr);
    EXPECT_EQ(KeptAcrossLoads::Instance(), keptA);
    EXPECT_TRUE(keptA->awoken);
    // B took its LastWins with it, and A's does not come back: only an Awake registers.
    EXPECT_EQ(LastWins::Instance(), nullptr);
    (void)lastA;
}

TEST(SceneService, ReadsNullOnceItsOnDestroyHasRunHoweverItGoes) {
    const std::function<void(TestWorld&, Object*)> ways[] = {
        [](TestWorld& w, Object* o) {
            w.GetEngine().Destroy(o);
            w.Frames(1);
        },
        [](TestWorld& w, Object* o) { w.GetEngine().DestroyImmediate(o); },
        [](TestWorld& w, Object* o) {
            // Its parent goes, and it with the tree.
            Object* parent = w.Create("Parent");
            o->SetParent(parent, false);
            w.GetEngine().DestroyImmediate(parent);
        },
    };
    for (std::size_t i = 0; i < std::size(ways); ++i) {
        SCOPED_TRACE(i);
        TestWorld w;
        Object* o = w.Create("Service");
        auto* service = o->AddComponent<LastWins>();
        // Added after the service, so destroyed after it: the service is gone by then.
        LastWins* seenAfter = service;
        o->AddComponent<Witness>()->onDestroy = [&] { seenAfter = LastWins::Instance(); };
        ASSERT_EQ(LastWins::Instance(), service);
        ways[i](w, o);
        EXPECT_EQ(seenAfter, nullptr);
        EXPECT_EQ(LastWins::Instance(), nullptr);
    }
}

TEST(SceneService, IsClearedWhenTheEngineGoesWithTheServiceStillStanding) {
    {
        TestWorld w;
        w.Create("Service")->AddComponent<LastWins>();
        w.Create("Kept")->AddComponent<KeptAcrossLoads>();
        ASSERT_NE(LastWins::Instance(), nullptr);
    }
    EXPECT_EQ(LastWins::Instance(), nullptr);
    EXPECT_EQ(KeptAcrossLoads::Instance(), nullptr);
    // A new world registers afresh.
    TestWorld w;
    auto* kept = w.Create("Kept")->AddComponent<KeptAcrossLoads>();
    EXPECT_EQ(KeptAcrossLoads::Instance(), kept);
    EXPECT_TRUE(kept->awoken);
}

}  // namespace
}  // namespace islands
