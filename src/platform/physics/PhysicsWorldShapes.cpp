/*
 * Keeps collision shapes in reusable slots, addressed by an index and a generation. A new shape
 * starts with one use, held by its creator; ReleaseShape gives that up, and UnuseShape destroys
 * the shape when the last use is gone. The slot then goes to the free list with a new generation,
 * so old ids to it stop matching.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/base/Log.h"
#include "platform/physics/BulletBridge.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

// The world's shapes: simple ones, compounds of them, and the count of bodies sharing each.

namespace islands {

using namespace bullet;

namespace {

// Returns null for dimensions it can't accept and logs nothing: the callers report it, since they
// know whether a lone shape or a compound's child failed.
std::unique_ptr<btConvexShape> MakeSimpleShape(const ShapeDesc& desc) {
    switch (desc.type) {
        case ShapeType::Box: {
            glm::vec3 h = desc.halfExtents;
            if (!IsFinite(h) || !(h.x > 0.f && h.y > 0.f && h.z > 0.f)) break;
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // The margin sits inside a box; thin boxes need a thinner one.
            float smallest = std::min({h.x, h.y, h.z});
            // A smallest half extent of 0.02 caps the margin at 0.01, leaving a core inside it on
            // every axis.
            box->setMargin(std::min(box->getMargin(), smallest * 0.5f));
            return box;
        }
        case ShapeType::Sphere:
            if (!(desc.radius > 0.f) || !std::isfinite(desc.radius)) break;
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeType::Capsule:
            // Height is the distance between the centres of the two end caps, so 0 is allowed and
            // gives a ball. Radius 0.5 with height 1 stands 2 tall.
            if (!(desc.radius > 0.f) || !(desc.height >= 0.f) || !std::isfinite(desc.radius) ||
                !std::isfinite(desc.height)) {
                break;
            }
            return std::make_unique<btCapsuleShape>(desc.radius, desc.height);
    }
    return nullptr;
}

}  // namespace

ShapeId PhysicsWorld::CreateShape(const ShapeDesc& desc) {
    std::unique_ptr<btConvexShape> shape = MakeSimpleShape(desc);
    if (!shape) {
        Log::Error("PhysicsWorld::CreateShape: dimensions must be positive and finite");
        return {};
    }
    return AddShape(std::move(shape), {});
}

ShapeId PhysicsWorld::CreateCompoundShape(std::span<const CompoundChild> children) {
    if (children.empty()) {
        Log::Error("PhysicsWorld::CreateCompoundShape: a compound needs at least one child");
        return {};
    }
    // Small compounds are walked child by child: the child tree costs an allocation per query.
    constexpr std::size_t TreeFrom = 16;
    // The first argument turns on the child tree, so 15 children are walked and 16 get a tree. The
    // second reserves room for the children.
    auto compound = std::make_unique<btCompoundShape>(children.size() >= TreeFrom,
                                                      static_cast<int>(children.size()));
    // Bullet's compound keeps plain pointers to its children and does not own them. They are held
    // here and handed to the slot, to live as long as the compound.
    std::vector<std::unique_ptr<btCollisionShape>> owned;
    owned.reserve(children.size());
    for (const CompoundChild& child : children) {
        std::unique_ptr<btConvexShape> shape = MakeSimpleShape(child.shape);
        if (!shape || !IsFinite(child.position)) {
            // One entry is added per accepted child, so the size is the index of the one that
            // failed. Nothing has reached _shapes yet, and the children built so far are freed on
            // return.
            Log::Error("PhysicsWorld::CreateCompoundShape: child {} is not a valid shape",
                       owned.size());
            return {};
        }
        compound->addChildShape(MakeTransform(child.position, child.rotation), shape.get());
        owned.push_back(std::move(shape));
    }
    return AddShape(std::move(compound), std::move(owned));
}

// Takes ownership of the shape and its children, preferring a freed slot to growing the array. The
// slot's generation is left as UnuseShape set it.
ShapeId PhysicsWorld::AddShape(std::unique_ptr<btCollisionShape> shape,
                               std::vector<std::unique_ptr<btCollisionShape>> children) {
    std::uint32_t index;
    if (!_freeShapes.empty()) {
        index = _freeShapes.back();
        _freeShapes.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_shapes.size());
        _shapes.emplace_back();
    }
    Shape& slot = _shapes[index];
    slot.shape = std::move(shape);
    slot.children = std::move(children);
    // The creator's own use, which keeps the shape alive before any body has it.
    slot.users = 1;
    slot.alive = true;
    slot.released = false;
    return {index, slot.generation};
}

// Gives up the creator's use once. The released flag makes a second call do nothing; otherwise it
// would take away a use that belongs to a body.
void PhysicsWorld::ReleaseShape(ShapeId id) {
    if (!IsShapeAlive(id) || _shapes[id.index].released) return;
    _shapes[id.index].released = true;
    UnuseShape(id);
}

bool PhysicsWorld::IsShapeAlive(ShapeId id) const {
    return id.index < _shapes.size() && _shapes[id.index].alive &&
           _shapes[id.index].generation == id.generation;
}

void PhysicsWorld::UnuseShape(ShapeId id) {
    if (!IsShapeAlive(id)) return;
    Shape& slot = _shapes[id.index];
    // With the creator and two bodies the count is 3, so a release leaves 2 and the shape stays
    // until both bodies have let go.
    if (--slot.users > 0) return;
    // The compound goes before its children, as it still points to them.
    slot.shape.reset();
    slot.children.clear();
    slot.alive = false;
    // If the counter wraps round, 0 is skipped, so no reused slot carries generation 0.
    if (++slot.generation == 0) slot.generation = 1;
    _freeShapes.push_back(id.index);
}

}  // namespace islands
