/*
 * Holds a piece's remembered start state. MaterialSourceView drives it in a fixed order: the
 * default transform is saved at Awake, a death pushes the piece and then starts its collection,
 * and a respawn resets it.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace islands {

class Collider;
class Renderer;
class Rigidbody;
class SoundPlayer;

/// One loose piece of a broken material source: it bursts away, then flies into the player.
class MaterialSourcePartView final : public Component {
public:
    static constexpr const char* EffectsLayerName = "Effects";
    static constexpr float SoundPitchRange = 0.5f;

    // Until this has run, the stored pose is the origin with no rotation and unit scale.
    void SaveDefaultTransform();
    void AddExplosionForce(float force, const glm::vec3& origin, float radius);
    // The target may be null: the source view passes on what CollectAnimTarget finds.
    void Collect(float delay, float animTime, Transform* target);
    void ResetToDefault();

    Rigidbody* Rig();
    Collider* MainCollider();
    Renderer* Rend();

    void Describe(Fields& f) override;

private:
    Routine CollectAnimRoutine(float delay, float animTime, Ref<Object> target);
    void PlayCollectSound();

    SoundPlayer* _collectSound = nullptr;
    Rigidbody* _rig = nullptr;
    Collider* _collider = nullptr;
    Renderer* _rend = nullptr;
    glm::vec3 _defaultPosition{0.0f};
    // glm::quat takes w first, so this is the identity.
    glm::quat _defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _defaultScale{1.0f};
    std::string _defaultTag;
    int _defaultLayer = 0;
    int _effectsLayer = 0;
    float _defaultPitch = 1.0f;
};

}  // namespace islands
