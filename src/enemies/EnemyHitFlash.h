#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/glm.hpp>

namespace islands {

class MeshRenderer;

/// A creature's body lights up for a moment each time its health drops, so a hit reads at
/// any distance; its own colour comes back after `_flashTime`.
class EnemyHitFlash final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void OnDisable() override;

private:
    Routine FadeBack();
    MeshRenderer* _renderer = nullptr;
    glm::vec4 _flashColor{1.0f, 0.95f, 0.9f, 1.0f};
    float _flashTime = 0.12f;
    glm::vec4 _ownColor{1.0f};
    bool _lit = false;
    RoutineHandle _fade;
    ScopedSubscription _health;
};

}  // namespace islands
