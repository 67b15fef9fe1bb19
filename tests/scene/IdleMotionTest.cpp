#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "support/GameScene.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace islands {
namespace {

struct IdleMotionScene : test::GameScene {
    void SetUp() override {
        // Every chunk up, so every storyteller stands in the world.
        store.SetInt("Level", 5);
        store.SetInt("CheckpointIndex", 5);
        Start();
    }
};

// The merchant and each storyteller breathe and sway within their authored limits, each at
// its own point of the cycle, while the character itself, and so its collider, stays put.
TEST_F(IdleMotionScene, TheCharactersBreatheAndSwayWhileTheirBodiesStayPut) {
    const std::vector<std::string> characters = {
        "Island/Chunk0/View/Merchant", "Island/Chunk1/View/Storyteller0",
        "Island/Chunk3/View/Storyteller1", "Island/Chunk5/View/Storyteller2"};
    struct Seen {
        Transform* root;
        Transform* figure;
        glm::vec3 rootAt;
        float maxLean = 0.0f, maxRise = 0.0f, minRise = 1.0f;
        std::vector<float> leans;
    };
    std::vector<Seen> seen;
    for (const std::string& path : characters) {
        Object* figure = w.Find(path + "/Figure");
        ASSERT_NE(figure, nullptr) << path;
        Transform& root = w.Find(path)->GetTransform();
        seen.push_back({&root, &figure->GetTransform(), root.Position(), 0.0f, 0.0f, 1.0f, {}});
    }
    // Seven seconds are two breaths and a little more: every part of the cycle is met.
    for (int frame = 0; frame < 7 * 60; ++frame) {
        w.Frames(1);
        for (Seen& s : seen) {
            const glm::quat turn = s.figure->LocalRotation();
            const float lean = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(turn.w))));
            const float rise = s.figure->LocalScale().y - 1.0f;
            s.maxLean = std::max(s.maxLean, lean);
            s.maxRise = std::max(s.maxRise, rise);
            s.minRise = std::min(s.minRise, rise);
            s.leans.push_back(lean);
            EXPECT_NEAR(s.figure->LocalScale().x, 1.0f, 1e-6f);
            ASSERT_LT(glm::distance(s.root->Position(), s.rootAt), 1e-5f) << "the body moved";
        }
    }
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(characters[i]);
        EXPECT_GT(seen[i].maxLean, 1.5f);
        EXPECT_LE(seen[i].maxLean, 2.5f + 0.01f);
        EXPECT_GT(seen[i].maxRise, 0.02f);
        EXPECT_LE(seen[i].maxRise, 0.025f + 1e-4f);
        EXPECT_LT(seen[i].minRise, 0.002f);
    }
    // Not one motion copied four times: at some moment the merchant and each storyteller lean
    // differently.
    for (std::size_t i = 1; i < seen.size(); ++i) {
        float apart = 0.0f;
        for (std::size_t k = 0; k < seen[0].leans.size(); ++k)
            apart = std::max(apart, std::abs(seen[i].leans[k] - seen[0].leans[k]));
        EXPECT_GT(apart, 0.3f) << characters[i];
    }
}

}  // namespace
}  // namespace islands
