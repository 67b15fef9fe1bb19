/*
 * Checks how change notices and world positions travel down a tree of transforms. An observer
 * hears one change, made to its transform or to one above it, and then stays quiet until it calls
 * Rearm. The second test moves the ancestors of a transform whose world values were already read
 * and expects the new values to show.
 */
#include "platform/core/TransformObserver.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>

namespace islands {
namespace {

// Listen opens Rearm to the tests, which otherwise could not call it from outside the observer.
struct CountingObserver final : TransformObserver {
    int heard = 0;
    void OnTransformChanged() override { ++heard; }
    void Listen() { Rearm(); }
};

TEST(Transform, ObserversHearTheFirstChangeUntilTheyListenAgain) {
    test::TestWorld w;
    Object* parent = w.Create("Parent");
    Object* child = w.Create("Child", parent);
    CountingObserver onChild, alsoOnChild;
    child->GetTransform().AddObserver(onChild);
    child->GetTransform().AddObserver(alsoOnChild);

    child->GetTransform().SetLocalPosition({1, 0, 0});
    // This second change goes unheard, because the first one used up the notice.
    child->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(onChild.heard, 1);
    onChild.Listen();
    // The parent turns, not the child, and the notice still reaches the one observer that listens
    // again.
    parent->GetTransform().SetLocalRotation(glm::angleAxis(1.f, glm::vec3(0, 1, 0)));
    EXPECT_EQ(onChild.heard, 2);
    EXPECT_EQ(alsoOnChild.heard, 1);

    child->GetTransform().RemoveObserver(onChild);
    // Rearming after removal must not bring the observer back: its count stays at 2 while the
    // other goes from 1 to 2.
    onChild.Listen();
    alsoOnChild.Listen();
    child->GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(onChild.heard, 2);
    EXPECT_EQ(alsoOnChild.heard, 2);
    child->GetTransform().RemoveObserver(alsoOnChild);
}

// Marking stops at transforms marked and not looked at since; whichever way one was looked at,
// a change above must reach it again.
TEST(Transform, AChangeAboveReachesATransformLookedAtSinceItLastMoved) {
    const std::pair<const char*, std::function<void(const Transform&)>> looks[] = {
        {"its version", [](const Transform& t) { (void)t.Version(); }},
        {"its position", [](const Transform& t) { (void)t.Position(); }},
        {"its matrix", [](const Transform& t) { (void)t.LocalToWorld(); }},
    };
    for (const auto& [name, look] : looks) {
        SCOPED_TRACE(name);
        test::TestWorld w;
        Object* top = w.Create("Top");
        Object* middle = w.Create("Middle", top);
        Object* child = w.Create("Child", middle);
        Transform& t = child->GetTransform();
        t.SetLocalPosition({1, 0, 0});
        top->GetTransform().SetLocalPosition({0, 1, 0});  // the child is marked already
        look(t);
        const std::uint32_t seen = t.Version();
        top->GetTransform().SetLocalPosition({0, 2, 0});
        EXPECT_NE(t.Version(), seen);
        middle->GetTransform().SetLocalPosition({0, 0, 3});
        // The child is not read between these two moves, so it is still marked when the second
        // comes. The read must give the last values: x 1 from the child, y 2 from the top and z 4
        // from the middle.
        middle->GetTransform().SetLocalPosition({0, 0, 4});
        EXPECT_EQ(t.Position(), glm::vec3(1, 2, 4));
    }
}

}  // namespace
}  // namespace islands
