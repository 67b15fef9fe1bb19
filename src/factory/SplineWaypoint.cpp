/*
 * Works out the length and facing of one leg from live transforms, using the predecessor that
 * SplineWay::Init passes on. Before Init there is no predecessor, so the distance is 0 and the
 * rotation is identity.
 */
#include "factory/SplineWaypoint.h"

#include "factory/SplineAgent.h"
#include "factory/SplineWay.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace islands {

void SplineWaypoint::Init(SplineWay& way, int index) {
    _way = &way;
    _index = index;
    _prev = way.GetPrev(index);
}

glm::vec3 SplineWaypoint::Position() const {
    return GetTransform().Position();
}

float SplineWaypoint::Distance() const {
    return _prev ? glm::distance(_prev->Position(), Position()) : 0.0f;
}

glm::quat SplineWaypoint::Rotation() const {
    if (!_prev) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 direction = Position() - _prev->Position();
    // Compares the squared length, so legs shorter than about 0.000001 units count as having none;
    // normalizing a zero vector would give no valid direction.
    if (glm::dot(direction, direction) < 1e-12f) {
        const SplineAgent* agent = _way ? _way->Agent() : nullptr;
        return agent ? agent->GetTransform().Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

ISLANDS_REGISTER_COMPONENT(SplineWaypoint)

}  // namespace islands
