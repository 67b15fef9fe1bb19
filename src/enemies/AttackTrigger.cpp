/*
 * Opens a damage volume for a limited time and hurts what enters it. Init must supply the damage
 * before Activate will open the object or a contact will count. OnTriggerEnter filters contacts by
 * collider kind and tag, then applies damage and reports the hit through HitEvent.
 */
#include "enemies/AttackTrigger.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace islands {

void AttackTrigger::Describe(Fields& f) {
    f.Field("_ignoreTriggers", _ignoreTriggers);
    f.Field("_targetTags", _targetTags);
}

void AttackTrigger::Init(float damage) {
    _isInit = true;
    _damage = damage;
}

void AttackTrigger::Activate(float duration) {
    if (!_isInit) {
        Log::Error("Trying to enable AttackTrigger '" + GetObject().Name() +
                   "' that is not initialized.");
        return;
    }
    // Drops the previous closing timer, which would otherwise end the new blow early.
    StopAllRoutines();
    GetObject().SetActive(true);
    StartRoutine(CloseAfter(duration));
}

Routine AttackTrigger::CloseAfter(float duration) {
    co_await Wait::Seconds(duration);
    Deactivate();
}

void AttackTrigger::Deactivate() {
    GetObject().SetActive(false);
}

void AttackTrigger::OnTriggerEnter(Object& other) {
    if (!_isInit) return;
    if (_ignoreTriggers) {
        const Collider* collider = other.GetComponent<Collider>();
        if (collider && collider->IsTrigger()) return;
    }
    // One matching tag is enough; an empty tag list matches nothing, so the volume then hurts
    // nobody.
    if (std::none_of(_targetTags.begin(), _targetTags.end(),
                     [&](const std::string& tag) { return other.CompareTag(tag); }))
        return;
    CharacterHealth* health = other.GetComponent<CharacterHealth>();
    if (!health) return;
    health->AddDamage(_damage);
    // Raised after the damage is applied, so listeners see the health as the blow left it.
    HitEvent.Raise(health);
}

ISLANDS_REGISTER_COMPONENT(AttackTrigger)

}  // namespace islands
