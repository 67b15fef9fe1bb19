/*
 * Keeps one physics body in step with its object's transform and settings. Enabling builds the
 * body or switches it back on, disabling only switches it off, and destruction ends its contacts
 * before removing it. Transform changes queue a sync that pushes the pose to the body, while
 * SyncFromBody writes a body's pose back to the object. Both directions share the stored transform
 * version, which tells whether the body already has the current pose. Awake has to run before
 * CreateBody, which does nothing without the physics system.
 */
#include "platform/physics/Collider.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace islands {

void Collider::DescribeBase(Fields& f) {
    f.Field("_isTrigger", _isTrigger);
    f.Field("_center", _center, Fields::Range{-MaxShapeExtent, MaxShapeExtent});
}

void Collider::Describe(Fields& f) {
    DescribeBase(f);
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    // The body's kind is chosen in CreateBody, so the flag needs a new body to take effect.
    Rebuild();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    // Moving the centre leaves the transform's version as it was; clearing the stored one keeps
    // SyncToBody from taking the pose as already pushed.
    _pushedVersion = 0;
    QueueSync();
}

glm::vec3 Collider::WorldCenter() const {
    // Most colliders sit at their object's origin: the position alone, no matrix.
    const Transform& t = GetTransform();
    return _center == glm::vec3(0.0f) ? t.Position() : t.TransformPoint(_center);
}

std::vector<CompoundChild> Collider::WorldShapes() const {
    const Transform& t = GetTransform();
    const glm::vec3 centre = WorldCenter();
    const glm::quat rotation = t.Rotation();
    std::vector<CompoundChild> pieces = Children(t.LossyScale());
    // No children means a single shape. Scale goes into the shapes themselves, so the poses
    // returned carry none.
    if (pieces.empty()) return {CompoundChild{Shape(t.LossyScale()), centre, rotation}};
    for (CompoundChild& piece : pieces) {
        // With the centre at x 10 and a quarter turn about Y, a piece at (1, 0, 0) lands at (10,
        // 0, -1).
        piece.position = centre + rotation * piece.position;
        piece.rotation = rotation * piece.rotation;
    }
    return pieces;
}

void Collider::Awake() {
    _system = &PhysicsSystem::Of(GetEngine());
}

void Collider::CreateBody() {
    if (_body.IsValid() || !_system) return;
    PhysicsWorld& world = _system->World();
    const Rigidbody* rb = GetComponent<Rigidbody>();
    // The order decides: a trigger stays a trigger even with a Rigidbody, and without either a
    // Rigidbody or a forced kinematic kind the body is static.
    _kind = _isTrigger          ? BodyKind::Trigger
            : AlwaysKinematic() ? BodyKind::Kinematic
            : rb                ? (rb->IsKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic)
                                : BodyKind::Static;
    const Transform& t = GetTransform();
    const glm::vec3 scale = t.LossyScale();
    BodyDesc desc;
    desc.kind = _kind;
    std::vector<CompoundChild> children = Children(scale);
    // A scale can still carry an authored size past what Bullet handles; such a collider
    // gets no body rather than corrupting the world.
    bool sound = children.empty() ? Shape(scale).IsSound() : true;
    for (const CompoundChild& child : children) {
        sound = sound && child.shape.IsSound() &&
                glm::all(glm::lessThanEqual(glm::abs(child.position), glm::vec3(MaxShapeExtent)));
    }
    const glm::vec3 centre = WorldCenter();
    if (!sound || glm::any(glm::isnan(centre)) || glm::any(glm::isinf(centre))) {
        Log::Error("{} on '{}': its shape is not finite or goes beyond {} m; it gets no body",
                   TypeName(), GetObject().Path(), MaxShapeExtent);
        return;
    }
    if (!children.empty()) {
        _ownShape = world.CreateCompoundShape(children);
        desc.shape = _ownShape;
    } else {
        desc.shapeDesc = Shape(scale);
    }
    desc.layer = static_cast<std::uint32_t>(GetObject().Layer());
    desc.triggerMask = GetEngine().GetLayers().CollisionMask(GetObject().Layer());
    desc.position = centre;
    desc.rotation = t.Rotation();
    if (rb) {
        desc.mass = rb->Mass();
        desc.useGravity = rb->UseGravity();
    }
    // Registered before the body is created, because the body's description carries the id; the
    // early return above therefore leaves nothing to unregister.
    _userId = _system->Register(*this);
    desc.userId = _userId;
    _body = world.CreateBody(desc);
    if (_ownShape.IsValid()) {
        world.ReleaseShape(_ownShape);  // the body keeps it alive
        _ownShape = {};
    }
    _pushedVersion = t.Version();
    GetTransform().AddObserver(*this);
    Rearm();
}

void Collider::DestroyBody() {
    if (!_body.IsValid() || !_system) return;
    // Overlaps end with an exit to both sides, not silently with the body.
    _system->EndContacts(_body);
    if (!_body.IsValid()) return;  // an exit handler rebuilt or destroyed it
    GetTransform().RemoveObserver(*this);
    // A sync still queued would otherwise reach this collider after its body is gone.
    if (_syncSlot >= 0) _system->CancelSync(_syncSlot);
    _syncSlot = -1;
    _system->World().DestroyBody(_body);
    _system->Unregister(_userId);
    _body = {};
    _userId = 0;
}

void Collider::Rebuild() {
    if (!_body.IsValid()) return;
    DestroyBody();
    // Exit handlers run inside DestroyBody and may have switched the collider off, so its state is
    // read only now.
    if (IsActiveAndEnabled()) CreateBody();
}

void Collider::OnEnable() {
    if (!_body.IsValid()) {
        CreateBody();
    } else {
        _system->World().SetEnabled(_body, true);
        _pushedVersion = 0;
        QueueSync();
    }
}

void Collider::OnDisable() {
    if (!_body.IsValid()) return;
    // Destroyed: the exits go out now, while every component of both sides still exists.
    if (GetObject().IsDestroying()) _system->EndContacts(_body);
    // Asked again because an exit handler may have destroyed the body.
    if (_body.IsValid()) _system->World().SetEnabled(_body, false);
}

void Collider::OnDestroy() {
    DestroyBody();
}

void Collider::SyncToBody() {
    const Transform& t = GetTransform();
    // Equal versions mean the body has this pose already, as after SyncFromBody or MarkPushed.
    if (t.Version() == _pushedVersion) return;
    _pushedVersion = t.Version();
    _system->World().SetPose(_body, WorldCenter(), t.Rotation());
}

void Collider::OnTransformChanged() {
    // A switched-off body is out of the world: it takes its pose when it is switched on again
    // (OnEnable pushes it), so moving it meanwhile costs nothing.
    if (!Enabled() || !GetObject().ActiveInHierarchy()) return;
    QueueSync();
}

void Collider::QueueSync() {
    // A slot of 0 or more means a sync is already waiting, so several changes before a flush cost
    // one push.
    if (_syncSlot < 0 && _body.IsValid() && _system) _syncSlot = _system->QueueSync(*this);
}

void Collider::FlushSync() {
    // Freed first, so that a later change can queue again.
    _syncSlot = -1;
    Rearm();
    SyncToBody();
}

void Collider::MarkPushed() {
    _pushedVersion = GetTransform().Version();
}

void Collider::SyncFromBody(const glm::vec3& position, const glm::quat& rotation) {
    Transform& t = GetTransform();
    // The inverse of WorldCenter: with centre (0, 1, 0), scale 2 and no rotation, a body at height
    // 5 puts the object at 3.
    t.SetPositionAndRotation(position - rotation * (_center * t.LossyScale()), rotation);
    // Read after the write, so the change just made is not pushed back to the body.
    _pushedVersion = t.Version();
}

}  // namespace islands
