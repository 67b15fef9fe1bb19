#pragma once

#include "platform/core/EnumNames.h"
#include "platform/render/Renderer.h"

#include <array>
#include <string>
#include <string_view>

namespace islands {

/// Built-in shapes, at their unit sizes: Box and Sphere 1 across, Capsule and Cylinder
/// 1 across and 2 tall, Plane 10 by 10 in X and Z; Authored names a model by `_meshName`
/// with the local bounds the content gives it.
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Authored };

template <>
struct EnumNames<MeshKind> {
    static constexpr std::array<std::string_view, 6> Names{"Box",      "Sphere", "Capsule",
                                                           "Cylinder", "Plane",  "Authored"};
};

/// Draws a mesh with a material: a colour (`_color`, RGBA) and a material name.
class MeshRenderer final : public Renderer {
public:
    void Describe(Fields& f) override;

    MeshKind Mesh() const { return _mesh; }
    void SetMesh(MeshKind mesh) { _mesh = mesh; }
    const std::string& MeshName() const { return _meshName; }
    /// An authored mesh and its extent in local space.
    void SetAuthoredMesh(std::string name, const Bounds& localBounds);
    const std::string& MaterialName() const { return _material; }
    void SetMaterialName(std::string name) { _material = std::move(name); }

    Bounds LocalBounds() const override;

private:
    MeshKind _mesh = MeshKind::Box;
    std::string _meshName;
    std::string _material;
    glm::vec3 _meshCenter{0.0f};
    glm::vec3 _meshSize{1.0f};
};

}  // namespace islands
