#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>
#include <vector>

namespace islands {

class SplineAgent;
class SplineWaypoint;
class Transform;

/// A rail way: straight legs through its waypoints, travelled in a fixed time whatever its
/// length.
class SplineWay final : public Component {
public:
    /// Binds the waypoints to the agent setting out and gives every leg the speed that makes
    /// the whole way, measured from where the agent stands now, take the way's time.
    void Init(SplineAgent& agent);
    bool IsLast(int index) const { return index >= Count() - 1; }
    SplineWaypoint* GetWaypoint(int index) const;
    /// The previous waypoint's transform, or the agent's own for the first point.
    const Transform* GetPrev(int index) const;
    int Count() const { return static_cast<int>(_waypoints.size()); }
    SplineAgent* Agent() const { return _agent.Get(); }
    float WayTime() const { return _wayTime; }

    void Describe(Fields& f) override;

private:
    float _wayTime = 30.0f;
    std::vector<SplineWaypoint*> _waypoints;
    glm::vec4 _gizmoColor{1.0f, 1.0f, 0.0f, 1.0f};
    Ref<SplineAgent> _agent;
};

}  // namespace islands
