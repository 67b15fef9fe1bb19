#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace islands {

class SplineWay;
class Transform;

/// One point of a rail way. Its leg runs from the previous point (for the first point, from
/// wherever the agent stands when it sets out) straight to this one.
class SplineWaypoint final : public Component {
public:
    void Init(SplineWay& way, int index);
    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }

    glm::vec3 Position() const;
    /// From the previous point's current position to this point.
    float Distance() const;
    float Time() const { return _speed > 0.0f ? Distance() / _speed : 0.0f; }
    /// Looking along the leg with world up. Where the leg has no length the agent keeps the
    /// way it faces (for the first point the previous point is the agent itself), rather than
    /// snapping to world forward.
    glm::quat Rotation() const;

private:
    SplineWay* _way = nullptr;
    int _index = 0;
    const Transform* _prev = nullptr;
    float _speed = 1.0f;
};

}  // namespace islands
