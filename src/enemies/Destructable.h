#pragma once

#include "core/IFantomRayTarget.h"
#include "platform/core/Component.h"

namespace islands {

class Collider;
class PhysicParts;

/// A prop the boss's ray smashes: the whole model gives way to pieces that fly apart, and the
/// prop removes itself a little later.
class Destructable final : public Component, public IFantomRayTarget {
public:
    void Describe(Fields& f) override;
    void Update() override;
    void OnHit() override;
    bool IsDestroyed() const { return _isDestroyed; }
    PhysicParts* Parts();
    Collider* MainCollider();

private:
    float _destroyTime = 5.0f;
    Object* _view = nullptr;
    Object* _partsHolder = nullptr;
    PhysicParts* _parts = nullptr;
    Collider* _coll = nullptr;
    bool _isDestroyed = false;
    float _timer = 0.0f;
};

}  // namespace islands
