#pragma once

#include "platform/physics/PhysicsTypes.h"

namespace islands {

class PhysicsWorld;

/// Moves a character's (kinematic, convex, usually capsule) body by sweeping its shape and
/// sliding along whatever it hits.
class CharacterMotor {
public:
    struct Settings {
        /// Gap kept between the shape and what it touches, so the next sweep does not start
        /// inside it.
        float skinWidth = 0.02f;
        /// Steepest surface, in degrees from up, that counts as floor.
        float slopeLimitDegrees = 50.f;
        /// Ledges up to this high are stepped onto while walking on a floor; 0 turns it off.
        float stepHeight = 0.3f;
    };

    struct Result {
        glm::vec3 position{0.f};
        /// The velocity left after removing what pushed into the surfaces hit: standing on a floor
        /// removes the downward part, so gravity does not pile up.
        glm::vec3 velocity{0.f};
        bool grounded = false;
        glm::vec3 groundNormal{0.f};
        /// Something other than floor stopped part of the move.
        bool hitWall = false;
    };

    CharacterMotor() = default;
    explicit CharacterMotor(Settings settings) : _settings(settings) {}

    const Settings& GetSettings() const { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }

    /// Moves the body by velocity * dt, sliding up to maxSlides times, and sets its new pose.
    /// A stale body gives back the velocity unchanged and a zero position.
    /// `settle` first lifts a character resting right on a floor to the skin gap; a caller
    /// whose body has not been moved by anything else since its last move may skip it.
    Result MoveAndSlide(PhysicsWorld& world, BodyId body, glm::vec3 velocity, float dt,
                        glm::vec3 up = {0.f, 1.f, 0.f}, int maxSlides = 4,
                        bool settle = true) const;

private:
    bool TryStepUp(PhysicsWorld& world, BodyId body, glm::vec3& position, glm::vec3& move,
                   glm::vec3 up, float floorCos, glm::vec3& groundNormal) const;

    Settings _settings;
};

}  // namespace islands
