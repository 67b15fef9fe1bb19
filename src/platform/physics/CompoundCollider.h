#pragma once

#include "platform/physics/Collider.h"

#include <string>
#include <vector>

namespace islands {

/// A static mesh made of simple shapes (boxes, spheres, capsules), each posed in the object.
class CompoundCollider final : public Collider {
public:
    struct Piece {
        std::string Shape = "Box";
        glm::vec3 Size{
            1.0f};  // box size; x is the radius of spheres and capsules, y a capsule's height
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        void Describe(Fields& f);
    };
    void Describe(Fields& f) override;
    void SetPieces(std::vector<Piece> pieces) {
        _pieces = std::move(pieces);
        Rebuild();
    }

protected:
    ShapeDesc Shape(const glm::vec3& scale) const override;
    std::vector<CompoundChild> Children(const glm::vec3& scale) const override;

private:
    std::vector<Piece> _pieces;
};

}  // namespace islands
