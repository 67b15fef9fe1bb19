#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace islands {

class SoundPlayer;

/// One flying piece: it flies to a (possibly moving) target in a given time, plays its
/// collect sound and disappears.
class ResourceTransferAnimView final : public Component {
public:
    /// Starts the final flight from where the piece is now.
    void FinalAnim(Transform& target, float animTime);
    /// Spreads the piece out to a fixed world position (direction and length interpolated
    /// about the world origin).
    void MoveAnim(const glm::vec3& worldPosition, float animTime);
    Event<> TransferEndEvent;

    bool HasArrived() const { return _isDisabled; }
    bool IsFlying() const { return _isFinalAnimActive && !_isDisabled; }

    void Describe(Fields& f) override;
    void Update() override;

private:
    Routine SpreadRoutine(glm::vec3 target, float animTime);
    void Arrive();

    bool _doNotDestroy = false;
    SoundPlayer* _collectSound = nullptr;
    float _animTime = 0.0f;
    float _timer = 0.0f;
    Ref<Object> _target;  // the object whose transform is flown to
    glm::vec3 _startPosition{0.0f};
    bool _isFinalAnimActive = false;
    bool _isDisabled = false;
};

}  // namespace islands
