#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

class CharacterHealth;
class FirstPersonCamera;
class FpsInventory;

/// The player's character: the one local player of the run, with its health and inventory on
/// the same object and its first-person camera on a child.
class FpsCharacter final : public Component {
public:
    /// The local player character, or none (before one is created, after it is destroyed, and
    /// in a new engine).
    static FpsCharacter* LocalPlayer();
    /// Raised with the new local player when one wakes, and with none when it is destroyed:
    /// HUDs that show the character rebuild on it.
    static Event<FpsCharacter*>& LocalPlayerChangedEvent();

    glm::vec3 Position() const;
    /// A character without a health component cannot die and counts as alive.
    bool IsAlive() const;
    /// Whether the character stands on the ground (always, for one that cannot move).
    bool IsGrounded() const;

    CharacterHealth* Health() const;
    FpsInventory* Inventory() const;
    /// The first-person camera among the children, inactive ones included.
    FirstPersonCamera* Camera() const;

    /// Puts the character at a pose at once (spawn, respawn) and levels its view.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

private:
    void Awake() override;
    void OnDestroy() override;

    mutable CharacterHealth* _health = nullptr;
    mutable FpsInventory* _inventory = nullptr;
    mutable FirstPersonCamera* _camera = nullptr;
};

}  // namespace islands
