#include "platform/core/Transform.h"

#include "platform/core/Object.h"
#include "platform/core/TransformObserver.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace islands {

const Transform* Transform::ParentTransform() const {
    const Object* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

// A transform moved every frame (a creature) carries a subtree of parts that nobody looks at
// most frames: hidden effects, sounds, coins in waiting. Marking walks only as far as the
// transforms looked at since they were last marked. A marked transform stays marked, with its
// whole subtree marked and its observers told, until something settles it: reading its world
// matrix or its version, or an observer asking to hear again. Settling one settles its
// parents too (its matrix is built from theirs), so a settled transform always lies on a
// chain of settled ones, which the next change walks down in full.
void Transform::MarkWorldDirty() {
    if (_worldDirty) return;
    _worldDirty = true;
    ++_version;
    for (TransformObserver* o = _observers; o; o = o->_nextObserver) {
        if (o->_notified) continue;
        o->_notified = true;
        o->OnTransformChanged();
    }
    for (Object* child : _owner->Children()) child->GetTransform().MarkWorldDirty();
}

void Transform::AddObserver(TransformObserver& observer) {
    if (observer._observed == this) return;
    if (observer._observed) const_cast<Transform*>(observer._observed)->RemoveObserver(observer);
    LocalToWorld();  // a new listener hears the next change, so none may be skipped
    observer._observed = this;
    observer._nextObserver = _observers;
    _observers = &observer;
}

void Transform::RemoveObserver(TransformObserver& observer) {
    if (observer._observed != this) return;
    for (TransformObserver** link = &_observers; *link; link = &(*link)->_nextObserver) {
        if (*link != &observer) continue;
        *link = observer._nextObserver;
        break;
    }
    observer._observed = nullptr;
    observer._nextObserver = nullptr;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& r) {
    _localRotation = glm::normalize(r);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkWorldDirty();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return glm::degrees(glm::eulerAngles(_localRotation));
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(glm::quat(glm::radians(degrees)));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_worldDirty) {
        // Translation times rotation times scale, written out: the products with the
        // identity's ones and zeros that the general multiplications spent add nothing.
        glm::mat4 local = glm::toMat4(_localRotation);
        local[0] *= _localScale.x;
        local[1] *= _localScale.y;
        local[2] *= _localScale.z;
        local[3] = glm::vec4(_localPosition, 1.0f);
        const Transform* parent = ParentTransform();
        if (parent) {
            _world = parent->LocalToWorld() * local;
            _worldRotation = parent->Rotation() * _localRotation;
        } else {
            _world = local;
        }
        _worldDirty = false;
    }
    return _world;
}

glm::vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    if (!parent) return _localPosition;
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    if (!ParentTransform()) return _localRotation;
    if (_worldDirty) LocalToWorld();  // which keeps the parents' rotations times this one
    return _worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

// One change of the pose: the second half finds the subtree marked by the first and stops.
void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return glm::degrees(glm::eulerAngles(Rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // quatLookAtLH maps +Z to the direction, which is our forward.
    SetRotation(glm::quatLookAtLH(dir, up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

}  // namespace islands
