/*
 * Holds which mesh to draw and how it is shaped, and works out the local box that the base class
 * turns into world bounds. The mesh kind decides where that box comes from: the shape parameters,
 * fixed unit sizes, or the extent given with an authored mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

void MeshRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f.Field("_mesh", _mesh);
    f.Field("_meshName", _meshName);
    f.Field("_material", _material);
    f.Field("_meshCenter", _meshCenter);
    f.Field("_meshSize", _meshSize);
    f.Field("_shapeSeed", _shapeSeed);
    f.Field("_shapeParams", _shapeParams);
    f.Field("_castShadows", _castShadows);
}

void ShapeParams::Describe(Fields& f) {
    f.Field("size", size);
    f.Field("secondColor", secondColor);
    f.Field("roughness", roughness);
    f.Field("facets", facets);
    // One negative axis is enough to report; zero passes. Checked only on reading, when the values
    // come from outside.
    if (f.GetMode() == Fields::Mode::Read && glm::any(glm::lessThan(size, glm::vec3(0.0f))))
        f.Report("size", "a shape's size cannot be negative");
}

void MeshRenderer::SetShape(MeshKind kind, int seed, const ShapeParams& params) {
    _mesh = kind;
    _shapeSeed = seed;
    _shapeParams = params;
}

void MeshRenderer::SetAuthoredMesh(std::string name, const Bounds& localBounds) {
    _mesh = MeshKind::Authored;
    _meshName = std::move(name);
    // The box is kept as centre and size, and LocalBounds() rebuilds it from them.
    _meshCenter = localBounds.Center();
    _meshSize = localBounds.Size();
}

Bounds MeshRenderer::LocalBounds() const {
    // Procedural kinds are answered first, so the switch needs only the others. A size of (2, 4,
    // 2) spans -1..1, -2..2, -1..1.
    if (IsProcedural(_mesh)) return Bounds::FromCenterSize(glm::vec3(0.0f), _shapeParams.size);
    switch (_mesh) {
        case MeshKind::Box:
        case MeshKind::Sphere:
            return Bounds::FromCenterSize(glm::vec3(0.0f), glm::vec3(1.0f));
        case MeshKind::Capsule:
        case MeshKind::Cylinder:
            return Bounds::FromCenterSize(glm::vec3(0.0f), glm::vec3(1.0f, 2.0f, 1.0f));
        case MeshKind::Plane:
            return Bounds::FromCenterSize(glm::vec3(0.0f), glm::vec3(10.0f, 0.0f, 10.0f));
        case MeshKind::Authored:
            return Bounds::FromCenterSize(_meshCenter, _meshSize);
        default:
            break;
    }
    // An empty box, which the camera never sees.
    return {};
}

ISLANDS_REGISTER_COMPONENT(MeshRenderer)

}  // namespace islands
