#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace islands {

class Object;
class TransformObserver;

/// Position, rotation and scale of an object, local to its parent. World values are derived
/// through the parent chain and cached until something above or at this transform changes.
/// Axes: +Y up, +Z forward, +X right; a positive turn about +Y turns forward towards right.
class Transform {
public:
    explicit Transform(Object& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& r);
    void SetLocalScale(const glm::vec3& s);
    /// Euler angles in degrees (pitch about X, yaw about Y, roll about Z).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    /// Turns so that forward points at the target, keeping `up` as close to up as it can.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    const glm::mat4& LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    /// Rises every time this transform's world pose may have changed (also through a parent),
    /// so followers such as colliders copy it only when it moved. Reading it settles the
    /// transform (see MarkWorldDirty), so the next change is counted again.
    std::uint32_t Version() const {
        if (_worldDirty) LocalToWorld();
        return _version;
    }

    Object& GetObject() const { return *_owner; }

    /// Observers hear the changes of the world pose (TransformObserver). An observer watches
    /// one transform at a time and must be removed before either goes.
    void AddObserver(TransformObserver& observer);
    void RemoveObserver(TransformObserver& observer);

    /// Called by Object when the parent changes.
    void MarkWorldDirty();

private:
    const Transform* ParentTransform() const;

    Object* _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};  // kept with _world, under a parent
    mutable bool _worldDirty = true;
    std::uint32_t _version = 1;
    TransformObserver* _observers = nullptr;  // a short chain through the observers
};

}  // namespace islands
