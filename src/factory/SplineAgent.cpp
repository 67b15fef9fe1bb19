/*
 * Carries an object along a SplineWay with one routine per leg. StartWay prepares the way and
 * begins at waypoint 0; MoveRoutine blends the pose towards the waypoint, then either starts the
 * next leg or calls Stop, which raises StopEvent for listeners.
 */
#include "factory/SplineAgent.h"

#include "factory/SplineWay.h"
#include "factory/SplineWaypoint.h"
#include "factory/Wheel.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace islands {

void SplineAgent::Describe(Fields& f) {
    f.Field("_wheels", _wheels);
}

glm::vec3 SplineAgent::Position() const {
    return GetTransform().Position();
}

void SplineAgent::StartWay(SplineWay& way) {
    if (way.Count() == 0) {
        Log::Error("SplineAgent {}: the way {} has no waypoints", GetObject().Name(),
                   way.GetObject().Name());
        return;
    }
    _way = &way;
    // Must come before the first leg: Init gives the waypoints their predecessors and speeds, from
    // which MoveRoutine reads leg time and rotation.
    way.Init(*this);
    _waypointIndex = 0;
    GoToNextWaypoint();
    StartEvent.Raise();
}

void SplineAgent::Stop() {
    StopAllRoutines();
    _travelling = false;
    StopEvent.Raise();
}

void SplineAgent::GoToNextWaypoint() {
    // Ends any leg under way, so two routines never write the same transform.
    StopAllRoutines();
    SplineWaypoint* target = _way ? _way->GetWaypoint(_waypointIndex) : nullptr;
    if (!target) {
        _travelling = false;
        return;
    }
    _travelling = true;
    StartRoutine(MoveRoutine(*target));
}

void SplineAgent::RotateWheels(float distanceDelta) {
    for (Wheel* wheel : _wheels) {
        if (wheel) wheel->Rotate(distanceDelta);
    }
}

Routine SplineAgent::MoveRoutine(SplineWaypoint& waypoint) {
    Transform& transform = GetTransform();
    const glm::vec3 startPosition = transform.Position();
    const glm::quat startRotation = transform.Rotation();
    // A leg without time skips the loop and goes straight to the waypoint's pose below.
    float timer = waypoint.Time();
    _lastPosition = startPosition;
    while (timer > 0.0f) {
        // The first leg's length is measured from the moving agent, so it is read anew.
        const float legTime = waypoint.Time();
        // On a leg between two fixed waypoints taking 2 seconds, 1.5 seconds left give t = 0.25.
        // The clamp keeps t within the range that glm::lerp accepts for quaternions, and a zero
        // leg time avoids the division.
        const float t = legTime > 0.0f ? std::clamp(1.0f - timer / legTime, 0.0f, 1.0f) : 1.0f;
        const glm::vec3 p = glm::mix(startPosition, waypoint.Position(), t);
        RotateWheels(glm::distance(_lastPosition, p));
        _lastPosition = p;
        transform.SetPositionAndRotation(
            p, glm::normalize(glm::lerp(startRotation, waypoint.Rotation(), t)));
        timer -= GetEngine().GetTime().FixedDeltaTime();
        co_await Wait::FixedStep();
    }
    // The loop's last pass still has time left, so the exact end pose is set here.
    transform.SetPositionAndRotation(waypoint.Position(), waypoint.Rotation());
    if (_way && !_way->IsLast(_waypointIndex)) {
        ++_waypointIndex;
        // This stops the component's routines, the one running here included, so it stays the last
        // step of the leg.
        GoToNextWaypoint();
    } else {
        Stop();
    }
}

ISLANDS_REGISTER_COMPONENT(SplineAgent)

}  // namespace islands
