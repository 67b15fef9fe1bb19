#pragma once

namespace islands {

class Object;

/// Whatever a hit can hurt: a character's health, a destructible prop. A component that
/// implements it (beside Component) is found on the struck object or up its parents.
class DamageHandler {
public:
    virtual ~DamageHandler() = default;
    /// `critical` marks a hit on a weak spot (a head); `source` is who dealt it, or none.
    virtual void AddDamage(float amount, bool critical, Object* source) = 0;
};

}  // namespace islands
