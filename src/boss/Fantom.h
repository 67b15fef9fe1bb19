#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace islands {

class CharacterHealth;
class FantomAttackController;
class FantomDeathController;
class FantomEyeController;
class FantomMovementController;
class FantomPit;
class FantomSoundController;
class FantomStateController;
class Transform;

/// The boss: a hovering eye on swaying legs that its pit creates. It flies in, then tracks
/// the player, charges its eye and fires its ray, over and over, until its health runs out.
class Fantom final : public Component {
public:
    void Init(FantomPit& pit);
    void OnDeath();
    FantomPit* Pit() const { return _pit.Get(); }

    FantomStateController* StateController();
    FantomSoundController* Sound();
    FantomMovementController* Movement();
    FantomEyeController* Eye();
    FantomAttackController* Attack();
    FantomDeathController* Death();
    CharacterHealth* Health();
    /// The player's camera, read afresh; null without a player.
    Transform* CameraTransform() const;
    glm::vec3 StartPosition() const;
    /// A unit below the player's eyes, where the boss aims.
    glm::vec3 TargetPosition() const;

    void Describe(Fields& f) override;
    void Update() override;

private:
    float _deathDestroyDelay = 3.0f;
    Ref<FantomPit> _pit;
    bool _isWaitDestroy = false;
    float _destroyTimer = 0.0f;
    FantomStateController* _stateController = nullptr;
    FantomSoundController* _sound = nullptr;
    FantomMovementController* _movement = nullptr;
    FantomEyeController* _eye = nullptr;
    FantomAttackController* _attack = nullptr;
    FantomDeathController* _death = nullptr;
    CharacterHealth* _health = nullptr;
};

}  // namespace islands
