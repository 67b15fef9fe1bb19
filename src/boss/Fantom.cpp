/*
 * Ties the boss's parts together: states and controllers reach each other, the pit and the
 * player's position through it. Init() starts the state machine with the entrance, and OnDeath()
 * starts a countdown that Update() finishes by destroying the object.
 */
#include "boss/Fantom.h"

#include "boss/AppearanceFantomState.h"
#include "boss/FantomAttackController.h"
#include "boss/FantomDeathController.h"
#include "boss/FantomEyeController.h"
#include "boss/FantomMovementController.h"
#include "boss/FantomPit.h"
#include "boss/FantomSoundController.h"
#include "boss/FantomStateController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"

namespace islands {

void Fantom::Describe(Fields& f) {
    f.Field("_deathDestroyDelay", _deathDestroyDelay);
}

// Looks a sibling component up on first request and keeps the pointer. A missing one stays null
// and is looked up again at the next call, so callers check for null.
template <typename T>
static T* Cached(T*& slot, const Component& self) {
    if (!slot) slot = self.GetComponent<T>();
    return slot;
}

FantomStateController* Fantom::StateController() {
    return Cached(_stateController, *this);
}
FantomSoundController* Fantom::Sound() {
    return Cached(_sound, *this);
}
FantomMovementController* Fantom::Movement() {
    return Cached(_movement, *this);
}
FantomEyeController* Fantom::Eye() {
    return Cached(_eye, *this);
}
FantomAttackController* Fantom::Attack() {
    return Cached(_attack, *this);
}
FantomDeathController* Fantom::Death() {
    return Cached(_death, *this);
}
CharacterHealth* Fantom::Health() {
    return Cached(_health, *this);
}

Transform* Fantom::CameraTransform() const {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    FirstPersonCamera* camera = player ? player->Camera() : nullptr;
    return camera ? &camera->GetTransform() : nullptr;
}

glm::vec3 Fantom::StartPosition() const {
    const FantomPit* pit = _pit.Get();
    const Transform* end = pit ? pit->FantomEndPoint() : nullptr;
    // Without a pit or end point the boss's own position is the goal, so the entrance has no
    // distance to cover.
    return end ? end->Position() : GetTransform().Position();
}

glm::vec3 Fantom::TargetPosition() const {
    const Transform* camera = CameraTransform();
    // Without a player camera the boss aims at its own position.
    return camera ? camera->Position() - glm::vec3(0, 1, 0) : GetTransform().Position();
}

void Fantom::Init(FantomPit& pit) {
    // Stored before the switch, because the entrance takes its goal from the pit through
    // StartPosition().
    _pit = &pit;
    if (FantomStateController* brain = StateController()) {
        brain->SwitchState<AppearanceFantomState>();
    }
}

void Fantom::OnDeath() {
    _isWaitDestroy = true;
    _destroyTimer = _deathDestroyDelay;
    // The pit hears of the death at once, while the object stays for the delay, 3 seconds by
    // default. The pit may be gone by then, hence the check.
    if (FantomPit* pit = _pit.Get()) pit->OnFantomDeath();
}

void Fantom::Update() {
    if (!_isWaitDestroy) return;
    _destroyTimer -= GetEngine().GetTime().DeltaTime();
    if (_destroyTimer <= 0.0f) {
        // Cleared so that the destruction is asked for only once.
        _isWaitDestroy = false;
        GetEngine().Destroy(&GetObject());
    }
}

ISLANDS_REGISTER_COMPONENT(Fantom)

}  // namespace islands
