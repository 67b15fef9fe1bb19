#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace islands {

class FpsCharacter;
class InteractiveObject;

/// The character's reach, on the character: every frame it casts a ray along the camera to
/// find the InteractiveObject aimed at (on the struck collider's object or up its parents),
/// telling the old target its cursor left and the new one its cursor arrived, and the "Use"
/// binding uses the target once per press. Only while the character is alive and has the
/// input focus; otherwise nothing is aimed at.
class Interactor final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// What the aim rests on, or none.
    InteractiveObject* Target() const;
    float Range() const { return _range; }
    /// Uses the target once, as a press of the "Use" binding does (a touch button's tap).
    void UseTarget();

    /// The new target, or none: for a tooltip.
    Event<InteractiveObject*> TargetChangedEvent;

private:
    InteractiveObject* FindAimed() const;
    void SetTarget(InteractiveObject* target);

    float _range = 2.5f;
    std::vector<std::string> _hitLayers;
    bool _hitTriggers = true;
    LayerMask _mask = AllLayers;
    FpsCharacter* _character = nullptr;
    Ref<InteractiveObject> _target;
    bool _hadTarget = false;  // one was set, even if it is gone since
};

}  // namespace islands
