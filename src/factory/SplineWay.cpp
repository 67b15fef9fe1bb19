/*
 * Holds the ordered waypoints of a way and shares its travel time among the legs by length. Init
 * must run for each journey before waypoint times are read, as the first leg depends on the agent.
 */
#include "factory/SplineWay.h"

#include "factory/SplineAgent.h"
#include "factory/SplineWaypoint.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace islands {

void SplineWay::Describe(Fields& f) {
    f.Field("_wayTime", _wayTime);
    f.Field("_waypoints", _waypoints);
    f.Field("_gizmoColor", _gizmoColor);
}

void SplineWay::Init(SplineAgent& agent) {
    // Set before the loop, because GetPrev(0) returns this agent's transform.
    _agent = &agent;
    for (int i = 0; i < Count(); ++i) {
        if (_waypoints[i]) _waypoints[i]->Init(*this, i);
    }
    float length = 0.0f;
    for (SplineWaypoint* point : _waypoints) {
        if (point) length += point->Distance();
    }
    // Legs of 10, 20 and 30 units in 30 seconds give speed 2, so they take 5, 10 and 15 seconds. A
    // way time of 0 gives speed 0, which SplineWaypoint::Time turns into 0 seconds.
    const float speed = _wayTime > 0.0f ? length / _wayTime : 0.0f;
    for (SplineWaypoint* point : _waypoints) {
        if (point) point->SetSpeed(speed);
    }
}

SplineWaypoint* SplineWay::GetWaypoint(int index) const {
    return index >= 0 && index < Count() ? _waypoints[index] : nullptr;
}

const Transform* SplineWay::GetPrev(int index) const {
    if (index == 0) return _agent ? &_agent->GetTransform() : nullptr;
    const SplineWaypoint* prev = GetWaypoint(index - 1);
    return prev ? &prev->GetTransform() : nullptr;
}

ISLANDS_REGISTER_COMPONENT(SplineWay)

}  // namespace islands
