#pragma once

#include <glm/glm.hpp>

namespace islands {

class MaterialSource;
class Object;

/// An angle brought into -180..180 degrees.
float WrapDegrees(float degrees);
/// The compass heading of a direction (degrees).
float YawOf(const glm::vec3& direction);
/// How far below the horizon a direction points (degrees).
float PitchOf(const glm::vec3& direction);
/// The middle of what a player sees of an object: its collider's, else a metre above its feet.
glm::vec3 CentreOf(Object& object);
/// Where the vacuum should point on a source: the middle of its hit collider.
glm::vec3 AimPointOf(MaterialSource& source);

}  // namespace islands
