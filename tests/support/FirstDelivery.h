#pragma once

#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/FpsCharacter.h"
#include "support/TestWorld.h"

#include <glm/glm.hpp>

#include <cmath>
#include <functional>
#include <string>

namespace islands::test {

/// Where a point lies from the local player, as a player sees it on the screen: how far
/// over the ground, and how many degrees off the view (right positive).
struct Bearing {
    float distance;
    float off;
    /// Close enough, and looking at it.
    bool Reached(float stop) const { return distance <= stop && std::abs(off) < 1.5f; }
};

inline Bearing BearingTo(glm::vec3 target) {
    const Transform& body = FpsCharacter::LocalPlayer()->GetObject().GetTransform();
    glm::vec3 to = target - body.Position();
    to.y = 0.0f;
    return {glm::length(to),
            glm::degrees(std::atan2(glm::dot(to, body.Right()), glm::dot(to, body.Forward())))};
}

/// Walks to a point until within `stop` metres of it and facing it, by whatever device the
/// test plays with; false when it took more than `frames`.
using WalkTo = std::function<bool(glm::vec3 target, float stop, int frames)>;

/// The first delivery on the built-in island, by a player who only walks and looks: the
/// vacuum sucks what it rests on, three trees give the fifteen wood the first receiver asks
/// for, and walking into the receiver delivers them. Empty, or what went wrong.
inline std::string PlayFirstDelivery(TestWorld& w, const WalkTo& walkTo) {
    ResourceManager* resources = ResourceManager::Instance();
    if (!resources || PlayerData::Level() != 0) return "not at the start of the island";
    auto at = [&](const std::string& name) {
        return w.Find("Island/Chunk0/View/" + name)->GetTransform().Position();
    };
    int wood = 0;
    for (const char* tree : {"Tree0", "Tree1", "Tree3"}) {
        if (!walkTo(at(tree), 3.0f, 1200)) return std::string("did not reach ") + tree;
        wood += 5;
        for (int f = 0; f < 600 && resources->GetResourceCount(ResourceType::Wood) < wood; ++f)
            w.Frames(1);
        if (resources->GetResourceCount(ResourceType::Wood) != wood)
            return std::string("no wood from ") + tree;
    }
    // The receiver's machine stops the player short of its middle; walking in delivers.
    walkTo(at("Receiver"), 0.5f, 60 * 15);
    for (int f = 0; f < 60 * 30 && PlayerData::Level() < 1; ++f) w.Frames(1);
    if (PlayerData::Level() != 1) return "the island did not reach level 1";
    if (resources->GetResourceCount(ResourceType::Wood) != 0) return "wood left over";
    return {};
}

}  // namespace islands::test
