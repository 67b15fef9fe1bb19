#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace islands {

class CharacterHealth;

/// A creature's blow: a trigger volume on its own child object, hidden except while a blow
/// lands. Each opening hurts every target inside or entering it once.
class AttackTrigger final : public Component {
public:
    void Describe(Fields& f) override;
    void Init(float damage);
    /// Opens the volume for `duration` seconds (a new blow restarts the time).
    void Activate(float duration);
    void Deactivate();
    float Damage() const { return _damage; }
    bool IsInit() const { return _isInit; }
    void OnTriggerEnter(Object& other) override;

    Event<CharacterHealth*> HitEvent;

private:
    Routine CloseAfter(float duration);

    bool _ignoreTriggers = true;
    std::vector<std::string> _targetTags;
    float _damage = 0.0f;
    bool _isInit = false;
};

}  // namespace islands
