#pragma once

#include "platform/core/Component.h"
#include "platform/core/TransformObserver.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <vector>

namespace islands {

class PhysicsSystem;
class Rigidbody;

/// A shape on an object that the physics world knows: static unless a Rigidbody sits beside
/// it, a trigger volume when marked so. It follows its object's transform; moving the object
/// moves it. Its layer is its object's layer.
class Collider : public Component, private TransformObserver {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    BodyId Body() const { return _body; }
    std::uint64_t UserId() const { return _userId; }
    BodyKind Kind() const { return _kind; }
    /// The shape's world centre.
    glm::vec3 WorldCenter() const;
    /// The shape posed in the world: one piece, or a compound's pieces (for whoever needs the
    /// geometry itself, such as the navigation mesh).
    std::vector<CompoundChild> WorldShapes() const;

    /// Rebuilds the body (a Rigidbody was added or removed, the shape changed).
    void Rebuild();

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Pushes the transform to the body when it changed since the last push. A body keeps the
    /// layer it was made with: after moving an object to another layer, Rebuild().
    void SyncToBody();
    /// Takes a simulated pose into the transform.
    void SyncFromBody(const glm::vec3& position, const glm::quat& rotation);

protected:
    /// The shape, in the object's scale.
    virtual ShapeDesc Shape(const glm::vec3& scale) const = 0;
    /// Several shapes (static meshes made of simple pieces); empty for one shape.
    virtual std::vector<CompoundChild> Children(const glm::vec3& scale) const {
        (void)scale;
        return {};
    }
    /// A body the game moves itself (a character), whatever sits beside it.
    virtual bool AlwaysKinematic() const { return false; }
    void MarkPushed();
    void DescribeBase(Fields& f);

private:
    friend class PhysicsSystem;

    void CreateBody();
    void DestroyBody();
    void OnTransformChanged() override;
    void QueueSync();
    /// Called by the system for a queued collider: pushes the pose, listens again.
    void FlushSync();

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    PhysicsSystem* _system = nullptr;
    BodyId _body;
    ShapeId _ownShape;
    std::uint64_t _userId = 0;
    BodyKind _kind = BodyKind::Static;
    std::uint32_t _pushedVersion = 0;
    std::int32_t _syncSlot = -1;  // place in the system's list of moved colliders
};

}  // namespace islands
