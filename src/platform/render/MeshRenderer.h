#pragma once

#include "platform/core/EnumNames.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeParams.h"

#include <array>
#include <string>
#include <string_view>

namespace islands {

/// Built-in shapes, at their unit sizes: Box and Sphere 1 across, Capsule and Cylinder
/// 1 across and 2 tall, Plane 10 by 10 in X and Z; Authored names a model by `_meshName`
/// with the local bounds the content gives it.
///
/// The procedural shapes fill the box their `_shapeParams` give, low-poly and faceted, each
/// made from its `_shapeSeed` so that it looks the same every run: Cone (a point on a round
/// base), Rock (an irregular lump, also a body for creatures), Crystal (points growing out of
/// a rock), Tree (a trunk under a faceted crown), Machine (a housing with a hopper on top),
/// Cliff (a gently dipping meadow with a worn path over rocky sides that narrow to a point
/// below: a floating island), Critter (a creature's body and head with horns and bright
/// eyes, facing +Z), Gadget (the vacuum: a glass tank, a collar and a nozzle along +Z, a
/// grip on top), Figure (a robed character with arms and a head of the second colour, 2 m
/// tall, facing +Z), Gun (a stock and a grip of the renderer's colour, a barrel and a sight
/// of the second colour, along +Z).
enum class MeshKind {
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Authored,
    Cone,
    Rock,
    Crystal,
    Tree,
    Machine,
    Cliff,
    Critter,
    Gadget,
    Figure,
    Gun
};

template <>
struct EnumNames<MeshKind> {
    static constexpr std::array<std::string_view, 16> Names{
        "Box",     "Sphere", "Capsule", "Cylinder", "Plane",   "Authored", "Cone",   "Rock",
        "Crystal", "Tree",   "Machine", "Cliff",    "Critter", "Gadget",   "Figure", "Gun"};
};

/// Whether the shape is made from a seed and parameters.
constexpr bool IsProcedural(MeshKind kind) {
    return static_cast<int>(kind) >= static_cast<int>(MeshKind::Cone);
}

/// Draws a mesh with a material: a colour (`_color`, RGBA) and a material name.
class MeshRenderer final : public Renderer {
public:
    void Describe(Fields& f) override;

    MeshKind Mesh() const { return _mesh; }
    void SetMesh(MeshKind mesh) { _mesh = mesh; }
    const std::string& MeshName() const { return _meshName; }
    /// An authored mesh and its extent in local space.
    void SetAuthoredMesh(std::string name, const Bounds& localBounds);
    int ShapeSeed() const { return _shapeSeed; }
    const ShapeParams& GetShapeParams() const { return _shapeParams; }
    /// A procedural shape with its seed and parameters.
    void SetShape(MeshKind kind, int seed, const ShapeParams& params);
    /// False for what lies too far below or is too soft to shade anything (clouds).
    bool CastsShadows() const { return _castShadows; }
    void SetCastsShadows(bool on) { _castShadows = on; }
    const std::string& MaterialName() const { return _material; }
    void SetMaterialName(std::string name) { _material = std::move(name); }

    Bounds LocalBounds() const override;

private:
    MeshKind _mesh = MeshKind::Box;
    std::string _meshName;
    std::string _material;
    glm::vec3 _meshCenter{0.0f};
    glm::vec3 _meshSize{1.0f};
    int _shapeSeed = 0;
    ShapeParams _shapeParams;
    bool _castShadows = true;
};

}  // namespace islands
