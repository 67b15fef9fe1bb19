#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/glm.hpp>
#include <vector>

namespace islands {

class SplineWay;
class SplineWaypoint;
class Wheel;

/// Moves its object along a rail way one leg at a time, paced by physics steps (so travel
/// pauses while time stands still), turning to face each leg and spinning its wheels.
class SplineAgent final : public Component {
public:
    Event<> StartEvent;
    Event<> StopEvent;

    /// Sets out on `way` from the current pose, dropping any leg under way.
    void StartWay(SplineWay& way);
    /// Stops all movement and raises StopEvent.
    void Stop();
    /// Stops all movement and starts the leg to the targeted waypoint.
    void GoToNextWaypoint();
    void RotateWheels(float distanceDelta);

    glm::vec3 Position() const;
    int WaypointIndex() const { return _waypointIndex; }
    bool IsTravelling() const { return _travelling; }

    void Describe(Fields& f) override;

private:
    Routine MoveRoutine(SplineWaypoint& waypoint);

    std::vector<Wheel*> _wheels;
    int _waypointIndex = 0;
    SplineWay* _way = nullptr;
    glm::vec3 _lastPosition{0.0f};
    bool _travelling = false;
};

}  // namespace islands
