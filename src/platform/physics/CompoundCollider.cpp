/*
 * Turns a list of described pieces into the child shapes of one static compound, placed and sized
 * in the object's scale. The pieces come from content through Describe or from SetPieces, which
 * rebuilds the body; Children converts them and falls back to one box when the list is empty.
 */
#include "platform/physics/CompoundCollider.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void CompoundCollider::Piece::Describe(Fields& f) {
    f.Field("Shape", Shape);
    f.Field("Size", Size, Fields::Range::Positive(MaxShapeExtent));
    f.Field("Position", Position, Fields::Range{-MaxShapeExtent, MaxShapeExtent});
    f.Field("Rotation", Rotation);
}

void CompoundCollider::Describe(Fields& f) {
    DescribeBase(f);
    f.Field("_pieces", _pieces);
}

ShapeDesc CompoundCollider::Shape(const glm::vec3& scale) const {
    return ShapeDesc::Box(0.5f * scale);
}

std::vector<CompoundChild> CompoundCollider::Children(const glm::vec3& scale) const {
    std::vector<CompoundChild> out;
    for (const Piece& p : _pieces) {
        CompoundChild child;
        child.position = p.Position * scale;
        child.rotation = p.Rotation;
        if (p.Shape == "Sphere") {
            // Size.x is a radius here, not a width: at scale 1, a value of 1 gives a sphere 2 wide
            // but a box 1 wide.
            child.shape = ShapeDesc::Sphere(p.Size.x * scale.x);
        } else if (p.Shape == "Capsule") {
            // Size.y is the total height, while the shape wants the cylinder part: radius 0.5 and
            // height 2 leave 2 - 1 = 1. Heights under two radii clamp to 0, leaving the two caps.
            child.shape = ShapeDesc::Capsule(
                p.Size.x * scale.x, std::max(0.0f, p.Size.y * scale.y - 2.0f * p.Size.x * scale.x));
        } else {
            if (p.Shape != "Box")
                Log::Error(
                    "Compound collider on '{}' has an unknown piece shape '{}'; using a box.",
                    GetObject().Path(), p.Shape);
            child.shape = ShapeDesc::Box(0.5f * p.Size * scale);
        }
        out.push_back(child);
    }
    // An empty compound still needs a shape.
    if (out.empty()) out.push_back(CompoundChild{ShapeDesc::Box(0.5f * scale), {}, {1, 0, 0, 0}});
    return out;
}

ISLANDS_REGISTER_COMPONENT(CompoundCollider)

}  // namespace islands
