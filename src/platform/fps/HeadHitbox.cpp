/*
 * Decides whether a shot that struck a collider counts as a hit on a head. Struck prefers a head
 * on the struck object itself, and otherwise tries the box heads among its direct children and
 * returns the first one the ray crosses in time. BoxCrossed clips the ray against the box in the
 * head's own space, then compares the entry with the struck point as a world distance.
 */
#include "platform/fps/HeadHitbox.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace islands {

namespace {

// A shot that meets the body this close behind the head's face is still on the head: the two
// often share a face.
constexpr float FaceTolerance = 0.005f;

}  // namespace

void HeadHitbox::Describe(Fields& f) {
    f.Field("_damageMultiplier", _damageMultiplier);
    f.Field("_size", _size, Fields::Range{0.0f, MaxShapeExtent});
    f.Field("_center", _center, Fields::Range{-MaxShapeExtent, MaxShapeExtent});
}

const HeadHitbox* HeadHitbox::Struck(const Object& struck, const glm::vec3& origin,
                                     const glm::vec3& direction, const glm::vec3& point) {
    if (const HeadHitbox* own = struck.GetComponent<HeadHitbox>()) return own;
    for (const Object* child : struck.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const HeadHitbox* head = child->GetComponent<HeadHitbox>();
        // A child with its own collider is passed over, because its head is that collider and not
        // the box.
        if (!head || !head->Enabled() || child->GetComponent<Collider>()) continue;
        if (head->BoxCrossed(origin, direction, point)) return head;
    }
    return nullptr;
}

bool HeadHitbox::BoxCrossed(const glm::vec3& origin, const glm::vec3& direction,
                            const glm::vec3& point) const {
    const float along = glm::dot(direction, direction);
    // Written as a negation so that a NaN direction is refused along with a zero one, which would
    // divide by zero below.
    if (!(along > 0.0f) || glm::any(glm::lessThanEqual(_size, glm::vec3(0.0f)))) return false;
    // A point on the ray is at the same parameter in the object's space as in the world's.
    const Transform& t = GetTransform();
    const glm::vec3 from = t.InverseTransformPoint(origin) - _center;
    // The step is deliberately not normalized: rescaling it would break the parameter shared with
    // the world ray.
    const glm::vec3 step = t.InverseTransformPoint(origin + direction) - _center - from;
    const glm::vec3 half = _size * 0.5f;
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it either lies between them
        // for its whole length or misses the box.
        if (step[axis] == 0.0f) {
            if (from[axis] < -half[axis] || from[axis] > half[axis]) return false;
            continue;
        }
        // With half 0.5, from -3 and step 2, the ray enters this pair of faces at 1.25 and leaves
        // at 1.75.
        float a = (-half[axis] - from[axis]) / step[axis];
        float b = (half[axis] - from[axis]) / step[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    const float hit = glm::dot(point - origin, direction) / along;
    // The parameters count lengths of direction, so the gap is multiplied by that length to
    // compare with a tolerance in world units.
    return (enter - hit) * std::sqrt(along) <= FaceTolerance;
}

ISLANDS_REGISTER_COMPONENT(HeadHitbox)

}  // namespace islands
