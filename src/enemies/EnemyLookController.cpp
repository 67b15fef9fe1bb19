/*
 * Decides whether the local player is noticed, by a height limit first and then a straight-line
 * distance.
 */
#include "enemies/EnemyLookController.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/FpsCharacter.h"

#include <cmath>

namespace islands {

void EnemyLookController::Describe(Fields& f) {
    f.Field("_detectionDistance", _detectionDistance);
    f.Field("_maxHeightDelta", _maxHeightDelta);
}

FpsCharacter* EnemyLookController::Player() {
    // Looked up again whenever the reference is empty, so a player who appears later is still
    // found.
    if (!_player) _player = FpsCharacter::LocalPlayer();
    return _player.Get();
}

bool EnemyLookController::IsAnyPreyVisible() {
    FpsCharacter* player = Player();
    if (!player || !player->IsAlive()) return false;
    const glm::vec3 own = GetTransform().Position();
    const glm::vec3 prey = player->Position();
    // With the default limits, a player 4 overhead goes unnoticed though well within the distance
    // of 12.
    if (std::abs(own.y - prey.y) > _maxHeightDelta) return false;
    return glm::distance(own, prey) <= _detectionDistance;
}

ISLANDS_REGISTER_COMPONENT(EnemyLookController)

}  // namespace islands
