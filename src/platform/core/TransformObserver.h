#pragma once

#include "platform/core/Transform.h"

namespace islands {

/// Hears that a transform's world pose may have changed, once per change batch: after one call,
/// further changes stay silent until the observer calls Rearm. Followers of transforms (the
/// physics bodies of colliders) keep a list of what moved this way instead of checking every
/// transform they follow.
class TransformObserver {
public:
    /// Called from inside the change; it must not add or remove observers of that transform.
    virtual void OnTransformChanged() = 0;

protected:
    TransformObserver() = default;
    TransformObserver(const TransformObserver&) = delete;
    TransformObserver& operator=(const TransformObserver&) = delete;
    ~TransformObserver() = default;

    /// Asks to hear the next change.
    void Rearm() {
        _notified = false;
        // A transform marked and not looked at since skips further changes (MarkWorldDirty).
        if (_observed) _observed->LocalToWorld();
    }
    bool Notified() const { return _notified; }

private:
    friend class Transform;

    TransformObserver* _nextObserver = nullptr;
    const Transform* _observed = nullptr;
    bool _notified = false;
};

}  // namespace islands
