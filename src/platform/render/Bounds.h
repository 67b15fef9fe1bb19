/*
 * Grows boxes from points, moves them by matrices and tests points against them. Emptiness is
 * encoded in the corners themselves, as Min above Max, so no separate flag has to be kept in step.
 */
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

namespace islands {

/// An axis-aligned box; an empty one (the default) holds no point at all.
struct Bounds {
    // Inverted infinities let the first Encapsulate() set both corners to its point.
    glm::vec3 Min{std::numeric_limits<float>::infinity()};
    glm::vec3 Max{-std::numeric_limits<float>::infinity()};

    static Bounds FromCenterSize(const glm::vec3& center, const glm::vec3& size) {
        return {center - glm::abs(size) * 0.5f, center + glm::abs(size) * 0.5f};
    }
    bool Empty() const { return Min.x > Max.x || Min.y > Max.y || Min.z > Max.z; }
    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Empty() ? glm::vec3(0.0f) : Max - Min; }
    void Encapsulate(const glm::vec3& p) {
        Min = glm::min(Min, p);
        Max = glm::max(Max, p);
    }
    void Expand(float amount) {
        // The amount is the total growth per axis: 0.2 moves each face by 0.1.
        if (Empty()) return;
        Min -= glm::vec3(amount * 0.5f);
        Max += glm::vec3(amount * 0.5f);
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y && p.z >= Min.z &&
               p.z <= Max.z;
    }
    /// The box around this one's eight corners moved by a matrix.
    Bounds Transformed(const glm::mat4& m) const {
        Bounds out;
        // Infinite corners times a matrix's zeros would give NaN.
        if (Empty()) return out;
        for (int i = 0; i < 8; ++i) {
            // Each bit of i picks one axis's side: 5 takes Max.x, Min.y, Max.z.
            const glm::vec3 corner((i & 1) ? Max.x : Min.x, (i & 2) ? Max.y : Min.y,
                                   (i & 4) ? Max.z : Min.z);
            out.Encapsulate(glm::vec3(m * glm::vec4(corner, 1.0f)));
        }
        return out;
    }
};

}  // namespace islands
