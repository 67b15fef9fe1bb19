/*
 * Publishes the run's current player character and gives access to the components around it.
 * Waking stores the character and announces it, and destruction withdraws it only if it is still
 * the stored one. Component lookups happen on first use and are cached once they succeed, so
 * components may be added after the character wakes.
 */
#include "platform/fps/FpsCharacter.h"

#include "platform/physics/CharacterController.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsInventory.h"

namespace islands {
namespace {

// Kept with the run it belongs to, so a new engine never sees an old run's character.
PerRun<FpsCharacter*> g_localPlayer;
PerRun<Event<FpsCharacter*>> g_localPlayerChanged;

}  // namespace

FpsCharacter* FpsCharacter::LocalPlayer() {
    return g_localPlayer.Get();
}

Event<FpsCharacter*>& FpsCharacter::LocalPlayerChangedEvent() {
    return g_localPlayerChanged.Get();
}

void FpsCharacter::Awake() {
    // Stored before the event, so a listener that calls LocalPlayer() already gets the new
    // character. A later character simply takes the place of an earlier one.
    g_localPlayer.Get() = this;
    g_localPlayerChanged.Get().Raise(this);
}

void FpsCharacter::OnDestroy() {
    // If B woke after A, destroying A must not clear B or tell listeners that the player is gone.
    if (g_localPlayer.Get() != this) return;
    g_localPlayer.Get() = nullptr;
    g_localPlayerChanged.Get().Raise(nullptr);
}

bool FpsCharacter::IsGrounded() const {
    const CharacterController* controller = GetComponent<CharacterController>();
    return !controller || controller->IsGrounded();
}

glm::vec3 FpsCharacter::Position() const {
    return GetTransform().Position();
}

bool FpsCharacter::IsAlive() const {
    const CharacterHealth* health = Health();
    return !health || health->IsAlive();
}

CharacterHealth* FpsCharacter::Health() const {
    if (!_health) _health = GetComponent<CharacterHealth>();
    return _health;
}

FpsInventory* FpsCharacter::Inventory() const {
    if (!_inventory) _inventory = GetComponent<FpsInventory>();
    return _inventory;
}

FirstPersonCamera* FpsCharacter::Camera() const {
    if (!_camera) _camera = GetObject().GetComponentInChildren<FirstPersonCamera>(true);
    return _camera;
}

void FpsCharacter::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    GetTransform().SetPositionAndRotation(position, rotation);
    // The pitch lives in the camera, not in the character's rotation, so it has to be reset
    // separately.
    if (FirstPersonCamera* camera = Camera()) camera->SetPitch(0.0f);
}

ISLANDS_REGISTER_COMPONENT(FpsCharacter)

}  // namespace islands
