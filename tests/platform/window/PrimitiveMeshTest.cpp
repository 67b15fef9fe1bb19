#include "platform/window/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

TEST(PrimitiveMesh, EachShapeHasItsDocumentedUnitSizeAndOutwardNormals) {
    struct Case {
        MeshKind kind;
        glm::vec3 size;
    };
    const Case cases[] = {
        {MeshKind::Box, {1, 1, 1}},     {MeshKind::Sphere, {1, 1, 1}},
        {MeshKind::Capsule, {1, 2, 1}}, {MeshKind::Cylinder, {1, 2, 1}},
        {MeshKind::Plane, {10, 0, 10}}, {MeshKind::Authored, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const PrimitiveMesh mesh = PrimitiveMesh::Build(c.kind);
        const Bounds extent = mesh.Extent();
        SCOPED_TRACE(static_cast<int>(c.kind));
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(extent.Size()[axis], c.size[axis], 1e-4f);
        EXPECT_NEAR(glm::length(extent.Center()), 0.0f, 1e-4f);
        ASSERT_EQ(mesh.Indices().size() % 3, 0u);
        for (std::uint32_t i : mesh.Indices()) ASSERT_LT(i, mesh.Vertices().size());
        for (const PrimitiveMesh::Vertex& v : mesh.Vertices()) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            // Every shape is convex around its centre, so no normal points inwards.
            EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f);
        }
    }
}

TEST(PrimitiveMesh, TrianglesHaveArea) {
    for (MeshKind kind : {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder,
                          MeshKind::Plane}) {
        const PrimitiveMesh mesh = PrimitiveMesh::Build(kind);
        const auto& v = mesh.Vertices();
        const auto& idx = mesh.Indices();
        int degenerate = 0;
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const glm::vec3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                           v[idx[i + 2]].position - v[idx[i]].position);
            if (glm::length(n) < 1e-7f) ++degenerate;
        }
        // The sphere's poles fold one edge of a quad to a point; the rest must be real.
        EXPECT_LE(degenerate, static_cast<int>(idx.size() / 3 / 4)) << static_cast<int>(kind);
    }
}

}  // namespace
}  // namespace islands
