#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

// A collider switched off (itself, or its object) while its object moves is not pushed to
// the world meanwhile, and stands where its object is once switched on again.
TEST(ColliderSync, SwitchedOffColliderTakesItsPoseWhenSwitchedOn) {
    test::TestWorld w;
    Object* box = w.Create("Box");
    auto* collider = box->AddComponent<BoxCollider>();
    w.Frames(1);
    RaycastHit hit;
    const glm::vec3 down(0, -1, 0);
    ASSERT_TRUE(Physics::Raycast(w.GetEngine(), {0, 5, 0}, down, 10, hit));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const float x = pass == 0 ? 4.0f : 8.0f;
        if (pass == 0) collider->SetEnabled(false);
        if (pass == 1) box->SetActive(false);
        box->GetTransform().SetPosition({x, 0, 0});
        w.Frames(2);
        EXPECT_FALSE(Physics::Raycast(w.GetEngine(), {x, 5, 0}, down, 10, hit));
        if (pass == 0) collider->SetEnabled(true);
        if (pass == 1) box->SetActive(true);
        w.Frames(1);
        EXPECT_TRUE(Physics::Raycast(w.GetEngine(), {x, 5, 0}, down, 10, hit));
        EXPECT_FALSE(Physics::Raycast(w.GetEngine(), {x - 4.0f, 5, 0}, down, 10, hit));
        // And it follows its object again from then on.
        box->GetTransform().SetPosition({x, 0, 3});
        w.Frames(1);
        EXPECT_TRUE(Physics::Raycast(w.GetEngine(), {x, 5, 3}, down, 10, hit));
        box->GetTransform().SetPosition({x, 0, 0});
    }
}

}  // namespace
}  // namespace islands
