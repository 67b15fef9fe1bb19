#include "platform/core/TransformObserver.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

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
    child->GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(onChild.heard, 1);
    onChild.Listen();
    parent->GetTransform().SetLocalRotation(glm::angleAxis(1.f, glm::vec3(0, 1, 0)));
    EXPECT_EQ(onChild.heard, 2);
    EXPECT_EQ(alsoOnChild.heard, 1);

    child->GetTransform().RemoveObserver(onChild);
    onChild.Listen();
    alsoOnChild.Listen();
    child->GetTransform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(onChild.heard, 2);
    EXPECT_EQ(alsoOnChild.heard, 2);
    child->GetTransform().RemoveObserver(alsoOnChild);
}

}  // namespace
}  // namespace islands
