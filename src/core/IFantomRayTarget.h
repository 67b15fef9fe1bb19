#pragma once

namespace islands {

/// Anything the boss's ray can strike; the ray calls OnHit on every hit.
class IFantomRayTarget {
public:
    virtual ~IFantomRayTarget() = default;
    virtual void OnHit() = 0;
};

}  // namespace islands
