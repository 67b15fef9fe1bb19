#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace islands {

/// Bit mask of collision layers: bit N stands for layer N (0..31).
using LayerMask = std::uint32_t;

inline constexpr std::uint32_t LayerCount = 32;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

/// The bit of one layer; layers past 31 give an empty mask.
constexpr LayerMask LayerBit(std::uint32_t layer) {
    return layer < LayerCount ? 1u << layer : 0u;
}

/// Handle of a body in a PhysicsWorld. A handle whose body was destroyed is stale: the world
/// ignores it (functions do nothing or return false) instead of touching another body that
/// reuses the slot.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live body

    bool IsValid() const { return generation != 0; }
    friend bool operator==(BodyId, BodyId) = default;
};

/// Handle of a collision shape that bodies can share.
struct ShapeId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsValid() const { return generation != 0; }
    friend bool operator==(ShapeId, ShapeId) = default;
};

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule };

/// The largest size, radius, height or offset of a shape, in metres (10 km). Bullet's
/// broadphase corrupts its own memory with far larger extents (1e13), so content is checked
/// against this at load and a body is not made from a shape beyond it.
inline constexpr float MaxShapeExtent = 10000.0f;

/// One simple shape. Box uses halfExtents; Sphere uses radius; Capsule uses radius and height,
/// the length of its cylinder part, upright along Y (total height = height + 2 * radius).
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 1.0f;

    static ShapeDesc Box(glm::vec3 halfExtents) { return {ShapeType::Box, halfExtents, 0.f, 0.f}; }
    static ShapeDesc Sphere(float radius) { return {ShapeType::Sphere, {}, radius, 0.f}; }
    static ShapeDesc Capsule(float radius, float height) {
        return {ShapeType::Capsule, {}, radius, height};
    }
    /// Finite, not negative and within MaxShapeExtent.
    bool IsSound() const {
        auto ok = [](float v) { return v >= 0.0f && v <= MaxShapeExtent; };  // false for NaN
        return ok(halfExtents.x) && ok(halfExtents.y) && ok(halfExtents.z) && ok(radius) &&
               ok(height);
    }
};

/// A child of a compound shape, posed relative to the body.
struct CompoundChild {
    ShapeDesc shape;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

/// Static: never moves by itself (moving it is cheap but rare). Kinematic: moved by the game,
/// pushes dynamic bodies, is not pushed. Dynamic: simulated. Trigger: detects the bodies of the
/// layers in its trigger mask and never collides.
enum class BodyKind : std::uint8_t { Static, Kinematic, Dynamic, Trigger };

struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    /// A shared shape; when invalid, `shapeDesc` makes a shape owned by this body alone.
    ShapeId shape;
    ShapeDesc shapeDesc;
    std::uint32_t layer = 0;
    /// Triggers only: the layers whose bodies the trigger detects.
    LayerMask triggerMask = AllLayers;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    /// Dynamic only.
    float mass = 1.f;
    bool useGravity = true;
    /// Opaque to the world: handed back in hits and trigger events.
    std::uint64_t userId = 0;
    bool enabled = true;
};

/// Whether queries see trigger volumes.
enum class QueryTriggers : std::uint8_t { Ignore, Collide };

struct RayHit {
    BodyId body;
    std::uint64_t userId = 0;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

/// A sweep hit. Bodies already overlapping the shape at the start report distance 0, the
/// sweep origin as point and the reverse sweep direction as normal.
struct SweepHit {
    BodyId body;
    std::uint64_t userId = 0;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

enum class TriggerEventKind : std::uint8_t { Enter, Stay, Exit };

struct TriggerEvent {
    std::uint64_t triggerUserId = 0;
    std::uint64_t otherUserId = 0;
    TriggerEventKind kind = TriggerEventKind::Enter;
    BodyId trigger;
    BodyId other;
};

/// A dynamic body that the last step simulated (awake), with its new pose.
struct ActiveBody {
    BodyId body;
    std::uint64_t userId = 0;
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace islands
