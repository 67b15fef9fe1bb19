#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace islands {

class Collider;
class MaterialSourcePartView;
class Renderer;

/// The looks of a material source: the whole model and its colliders, the broken pieces,
/// the wobble under the beam and the regrowth.
class MaterialSourceView final : public Component {
public:
    void OnHit();
    void OnReleased();
    void ResetHighlightAnimationTarget();
    void OnDeath(float collectDelay, float animTime);
    void OnRespawn();
    /// Where the pieces fly: the player's receiver point, read anew for each destruction.
    Transform* CollectAnimTarget() const;
    bool IsHighlighted() const { return _isHighlighted; }
    const glm::quat& DefaultRotation() const { return _defaultRotation; }

    void Describe(Fields& f) override;
    void Awake() override;
    void Update() override;

private:
    Routine RespawnAnimRoutine();

    Collider* _mainCollider = nullptr;
    Collider* _viewCollider = nullptr;
    Renderer* _renderer = nullptr;
    Object* _destroyedView = nullptr;
    std::vector<MaterialSourcePartView*> _destroyedParts;
    float _partsExplosionForce = 200.0f;
    float _partsExplosionRadius = 2.0f;
    AnimationCurve _respawnAnimEase = AnimationCurve::Constant(1.0f);
    float _respawnAnimTime = 1.0f;
    float _highlightedAnimRange = 5.0f;
    float _highlightedAnimPeriodSec = 0.1f;

    glm::quat _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool _isHighlighted = false;
    float _animTimer = 0.0f;
    glm::quat _animRotationTarget{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace islands
