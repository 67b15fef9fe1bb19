/*
 * Tests what the main camera sees and which world bounds renderers report. A fixture puts a tagged
 * camera in a test world, and the tests place mesh or line renderers before it, then move, hide or
 * reshape them and ask again. Visibility is asked of the renderer, which depends on whichever
 * camera is main at that moment. The last test instead builds a sprite renderer from JSON content
 * and a scene.
 */
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Sprite.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

// A main camera at the origin looking along +Z: 60 degrees high, 16:9, 0.3..100 m.
class Visibility : public ::testing::Test {
protected:
    void SetUp() override {
        Object* o = w.Create("Camera");
        // Without the tag Camera::Main() would not pick this camera, and no renderer would count
        // as visible.
        o->SetTag("MainCamera");
        camera = o->AddComponent<Camera>();
        camera->SetClipPlanes(0.3f, 100.0f);
    }
    // Sets no mesh, so callers rely on the one a new MeshRenderer starts with. The object stays in
    // the world until a test destroys it.
    MeshRenderer* BoxAt(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
        Object* o = w.Create("Box");
        o->GetTransform().SetLocalPosition(position);
        o->GetTransform().SetLocalScale(scale);
        return o->AddComponent<MeshRenderer>();
    }
    TestWorld w;
    Camera* camera = nullptr;
};

// Bounds decide, not centres: the cube at z = 100.4 starts at 99.9, inside the far plane, while
// the one at -0.3 ends at 0.2, before the near plane at 0.3.
TEST_F(Visibility, OnlyRenderersInsideTheMainCamerasViewAreVisible) {
    const struct {
        const char* where;
        glm::vec3 position;
        bool visible;
    } cases[] = {
        {"in front", {0, 0, 10}, true},
        {"behind", {0, 0, -10}, false},
        {"beyond the far plane", {0, 0, 150}, false},
        {"straddling the far plane", {0, 0, 100.4f}, true},
        {"far off to the right", {60, 0, 10}, false},
        {"at the right edge, half in", {17.8f, 0, 10}, true},  // half width at 10 m is 10.26 m
        {"above the view", {0, 7, 10}, false},                 // half height at 10 m is 5.77 m
        {"closer than the near plane", {0, 0, -0.3f}, false},
    };
    for (const auto& c : cases) {
        // The label selects the 15 m wide box, so rewording that row changes its geometry. Its
        // left side is at 17.8 - 7.5 = 10.3; at its back face, 10.5 m away, the half width is
        // about 10.78, so part of it is in view.
        const bool wide = std::string(c.where).find("right edge") != std::string::npos;
        MeshRenderer* box = BoxAt(c.position, wide ? glm::vec3(15, 1, 1) : glm::vec3(1));
        EXPECT_EQ(box->IsVisible(), c.visible) << c.where;
        // Removes the box before the next row; the pointer must not be used after this.
        w.GetEngine().DestroyImmediate(&box->GetObject());
    }
}

// Each step builds on the state left by the one before, so the order matters.
TEST_F(Visibility, FollowsTheCameraAndTheRendererAsTheyMoveAndHide) {
    MeshRenderer* box = BoxAt({0, 0, 10});
    EXPECT_TRUE(box->IsVisible());
    camera->GetTransform().SetLocalEulerAngles({0, 180, 0});
    EXPECT_FALSE(box->IsVisible()) << "turned away";
    // Still turned by 180 degrees, the camera now looks along -Z from z = 20 and has the box 10 m
    // ahead.
    camera->GetTransform().SetLocalPosition({0, 0, 20});
    EXPECT_TRUE(box->IsVisible()) << "moved past it, looking back";
    box->SetEnabled(false);
    EXPECT_FALSE(box->IsVisible()) << "a hidden renderer is not seen";
    // Enabled again first, so that the inactive object is the only reason left for being hidden.
    box->SetEnabled(true);
    box->GetObject().SetActive(false);
    EXPECT_FALSE(box->IsVisible());
}

TEST_F(Visibility, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Object* other = w.Create("Other");
    auto* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is never main";
    EXPECT_FALSE(BoxAt({0, 0, 10})->IsVisible()) << "nothing is visible without a main camera";
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), second);
    // The first camera is still disabled, so removing the second leaves no main camera.
    w.GetEngine().DestroyImmediate(other);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Visibility, BoundsComeFromTheMeshKindAndTheTransform) {
    const struct {
        MeshKind kind;
        // Size at scale 1; the boxes are scaled by 2, so a capsule must report 2 by 4 by 2. The
        // plane has no height.
        glm::vec3 size;
    } cases[] = {{MeshKind::Box, {1, 1, 1}},
                 {MeshKind::Sphere, {1, 1, 1}},
                 {MeshKind::Capsule, {1, 2, 1}},
                 {MeshKind::Cylinder, {1, 2, 1}},
                 {MeshKind::Plane, {10, 0, 10}}};
    for (const auto& c : cases) {
        MeshRenderer* r = BoxAt({1, 2, 3}, {2, 2, 2});
        r->SetMesh(c.kind);
        const Bounds b = r->WorldBounds();
        EXPECT_EQ(b.Center(), glm::vec3(1, 2, 3)) << EnumName(c.kind);
        EXPECT_EQ(b.Size(), c.size * 2.0f) << EnumName(c.kind);
    }
    // Procedural shapes fill the box their parameters give, whatever the seed.
    MeshRenderer* tree = BoxAt({1, 2, 3}, {2, 2, 2});
    ShapeParams params;
    params.size = {2.2f, 3.8f, 2.2f};
    tree->SetShape(MeshKind::Tree, 17, params);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(tree->WorldBounds().Size()[axis], params.size[axis] * 2.0f, 1e-4f);
        EXPECT_NEAR(tree->WorldBounds().Center()[axis], glm::vec3(1, 2, 3)[axis], 1e-5f);
    }
    MeshRenderer* rock = BoxAt({0, 0, 0});
    // These bounds are centred half a metre above the object's origin, and a turn about Y must
    // leave that height alone.
    rock->SetAuthoredMesh("Rock", Bounds::FromCenterSize({0, 0.5f, 0}, {2, 1, 2}));
    rock->GetTransform().SetLocalEulerAngles({0, 45, 0});
    const Bounds b = rock->WorldBounds();
    // The 2 by 2 footprint turned by 45 degrees spans its diagonal, about 2.83.
    EXPECT_NEAR(b.Size().x, 2.0f * std::sqrt(2.0f), 1e-4f) << "a turned box's world box grows";
    EXPECT_NEAR(b.Center().y, 0.5f, 1e-5f);
}

TEST_F(Visibility, LineBoundsFollowItsPointsInWorldOrLocalSpace) {
    Object* o = w.Create("Beam");
    o->GetTransform().SetLocalPosition({0, 0, -50});
    auto* line = o->AddComponent<LineRenderer>();
    EXPECT_FALSE(line->IsVisible()) << "a line without points shows nothing";
    line->SetWidth(0.2f);
    line->SetPositions({{0, 0, 5}, {0, 0, 20}});
    EXPECT_TRUE(line->IsVisible()) << "world points ignore the object's place";
    // Both points have x = 0, so the extent in x comes from the line's width alone.
    EXPECT_FLOAT_EQ(line->WorldBounds().Size().x, 0.2f);
    line->SetUseWorldSpace(false);
    // Read as local, the points land at z = -45 and -30.
    EXPECT_FALSE(line->IsVisible()) << "the same points behind the camera, through the object";
    // An index past the two existing points must be reported in the log.
    line->SetPosition(5, {0, 0, 0});
    EXPECT_TRUE(Log::Contains("no point 5 of 2"));
}

TEST(SpriteRenderer, ContentSetsItsSpriteColourAndSize) {
    TestWorld w;
    // The sprite asset and the component have different colours on purpose: the check below
    // expects the component's green, not the asset's yellow.
    w.File("assets/sprites/Lamp.json", R"({"type": "Sprite", "color": [1, 1, 0]})");
    w.File("scenes/S.json", R"({"objects": [{"name": "Lamp", "position": [0, 1, 0], "components": [
        {"type": "SpriteRenderer", "_sprite": "Lamp", "_color": [0, 1, 0, 1], "_size": [2, 1]}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* lamp = w.Find<SpriteRenderer>("Lamp");
    EXPECT_EQ(lamp->GetSprite()->Name(), "Lamp");
    EXPECT_EQ(lamp->Color(), glm::vec4(0, 1, 0, 1));
    // A sprite is flat, so its bounds have no depth, and they are centred on the object's
    // position.
    EXPECT_EQ(lamp->WorldBounds().Size(), glm::vec3(2, 1, 0));
    EXPECT_EQ(lamp->WorldBounds().Center(), glm::vec3(0, 1, 0));
}

}  // namespace
}  // namespace islands
