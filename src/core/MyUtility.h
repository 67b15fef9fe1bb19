#pragma once

#include <glm/glm.hpp>

#include <string>

namespace islands {

class Random;

/// Small computations shared by several parts of the game.
class MyUtility {
public:
    /// `length` letters from 'a' to 'y' ('z' never occurs), each upper-cased on a separate
    /// coin flip, from a fresh generator seeded off the game's random service.
    static std::string GetRandomString(int length);
    static std::string GetRandomString(int length, Random& seedSource);
    /// (a.x, 0, a.z) normalised; the zero vector when it has no horizontal length.
    static glm::vec3 NeglectY(const glm::vec3& a);
};

}  // namespace islands
