/*
 * Builds meshes of many kinds and checks their geometry: extent, centring, indices, normals and
 * triangle area. The plain shapes are built from their kind alone, the procedural ones from a seed
 * and a set of shape parameters as well. Each mesh is read as a triangle list, three indices to a
 * facet, and the tests walk it facet by facet or vertex by vertex. Wide tolerances stand where a
 * shape may vary, tight ones where neighbouring pieces or colliders depend on the size.
 */
#include "platform/window/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

TEST(PrimitiveMesh, EachShapeHasItsDocumentedUnitSizeAndOutwardNormals) {
    struct Case {
        MeshKind kind;
        glm::vec3 size;
    };
    // The sizes are full extents, not half ones: a capsule of height 2 reaches from y = -1 to y =
    // 1. The plane has no height, and an authored mesh is expected to fill a unit cube.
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
        // Later code looks vertices up by these indices without a check, so one out of range ends
        // the test here.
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
            // The cross product of two edges is twice the triangle's area as a length, so a value
            // near zero means the corners coincide or lie on one line.
            const glm::vec3 n = glm::cross(v[idx[i + 1]].position - v[idx[i]].position,
                                           v[idx[i + 2]].position - v[idx[i]].position);
            if (glm::length(n) < 1e-7f) ++degenerate;
        }
        // The sphere's poles fold one edge of a quad to a point; the rest must be real.
        EXPECT_LE(degenerate, static_cast<int>(idx.size() / 3 / 4)) << static_cast<int>(kind);
    }
}

TEST(PrimitiveMesh, ProceduralShapesFillTheirBoxAndComeOutTheSameForTheSameSeed) {
    ShapeParams params;
    // Three different sizes, so that a shape with two axes swapped, or scaled evenly, fails the
    // extent check.
    params.size = {2.0f, 3.0f, 1.5f};
    params.roughness = 0.6f;
    for (MeshKind kind :
         {MeshKind::Cone, MeshKind::Rock, MeshKind::Crystal, MeshKind::Tree, MeshKind::Machine,
          MeshKind::Cliff, MeshKind::Critter, MeshKind::Gadget, MeshKind::Figure}) {
        SCOPED_TRACE(EnumName(kind));
        const PrimitiveMesh mesh = PrimitiveMesh::Build(kind, 7, params);
        ASSERT_FALSE(mesh.Vertices().empty());
        const Bounds extent = mesh.Extent();
        for (int axis = 0; axis < 3; ++axis) {
            // Size and centre together fix the box: a width of 2 about 0 runs from x = -1 to x =
            // 1, however the seed shaped the inside.
            EXPECT_NEAR(extent.Size()[axis], params.size[axis], 1e-4f);
            EXPECT_NEAR(extent.Center()[axis], 0.0f, 1e-4f);
        }
        ASSERT_EQ(mesh.Indices().size() % 3, 0u);
        const auto& v = mesh.Vertices();
        for (std::size_t i = 0; i < mesh.Indices().size(); i += 3) {
            const PrimitiveMesh::Vertex &a = v[mesh.Indices()[i]], &b = v[mesh.Indices()[i + 1]],
                                        &c = v[mesh.Indices()[i + 2]];
            // Faceted: the three corners of a facet share its normal, which its winding gives.
            const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
            // This has to hold before the next line, because normalizing a vector of no length
            // divides by zero.
            ASSERT_GT(glm::length(n), 0.0f);
            // A cosine of 0.99 allows about 8 degrees between the stored normal and the one from
            // the winding. A facet wound the wrong way gives a value near -1.
            EXPECT_GT(glm::dot(glm::normalize(n), a.normal), 0.99f);
            EXPECT_EQ(a.normal, b.normal);
            EXPECT_EQ(a.tint, c.tint);
        }
        const PrimitiveMesh again = PrimitiveMesh::Build(kind, 7, params);
        // The counts are compared first so that the loop below can index both meshes alike.
        ASSERT_EQ(again.Vertices().size(), v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            ASSERT_EQ(again.Vertices()[i].position, v[i].position) << "not stable";
        // A cone and a tool are made to measure; the rest grow from their seed.
        if (kind != MeshKind::Cone && kind != MeshKind::Gadget && kind != MeshKind::Gun) {
            const PrimitiveMesh other = PrimitiveMesh::Build(kind, 8, params);
            // A different number of vertices already proves another shape. The loop then does not
            // run, which also keeps it from indexing past the end of the smaller mesh.
            bool differs = other.Vertices().size() != v.size();
            for (std::size_t i = 0; !differs && i < v.size(); ++i)
                differs = other.Vertices()[i].position != v[i].position;
            EXPECT_TRUE(differs) << "another seed, another shape";
        }
    }
}

TEST(PrimitiveMesh, ACliffsMeadowCoversItsWholeSquareAndDipsOnlyInsideItsEdges) {
    ShapeParams params;
    params.size = {30.0f, 10.0f, 30.0f};
    params.roughness = 1.0f;
    const PrimitiveMesh cliff = PrimitiveMesh::Build(MeshKind::Cliff, 3, params);
    // The mesh is centred on its origin, so a cliff of height 10 has its top at y = 5 and the
    // lowest point of the meadow is searched for downwards from there.
    float topArea = 0.0f, lowest = 5.0f;
    bool path = false;
    const auto& v = cliff.Vertices();
    for (std::size_t i = 0; i < cliff.Indices().size(); i += 3) {
        const PrimitiveMesh::Vertex &a = v[cliff.Indices()[i]], &b = v[cliff.Indices()[i + 1]],
                                    &c = v[cliff.Indices()[i + 2]];
        // Keeps the facets of the meadow: those tilted less than about 26 degrees whose first
        // corner is within 0.5 of the top. Walls and lower ledges are passed over.
        if (a.normal.y < 0.9f || a.position.y < 4.5f) continue;
        const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
        // Grass either side; the path down the middle shows the earth through it.
        if (std::abs(mid.x) > 3.0f) {
            EXPECT_EQ(a.tint, 0.0f) << mid.x;
        }
        // One earthy facet near the middle is enough, since the path need not cover the whole
        // strip.
        if (std::abs(mid.x) < 1.0f) path = path || a.tint > 0.3f;
        const glm::vec2 ab(b.position.x - a.position.x, b.position.z - a.position.z);
        const glm::vec2 ac(c.position.x - a.position.x, c.position.z - a.position.z);
        // The area is taken as seen from above, leaving height out, so dips add nothing to it.
        // Edges of (2, 0) and (0, 3) give 3. Over the 30 by 30 square the facets must sum to 900;
        // a hole would make it less and an overlap more.
        topArea += std::abs(ab.x * ac.y - ab.y * ac.x) * 0.5f;
        for (const glm::vec3& p : {a.position, b.position, c.position}) {
            lowest = std::min(lowest, p.y);
            EXPECT_LE(p.y, 5.0f + 1e-4f) << "nothing stands above the ground";
            // The square ends at 15 on each side, and the margin of 0.001 catches edge vertices
            // that rounding has moved slightly inwards.
            if (std::abs(p.x) > 14.999f || std::abs(p.z) > 14.999f) {
                EXPECT_NEAR(p.y, 5.0f, 1e-4f) << "the edges stay true, so islands meet";
            }
        }
    }
    EXPECT_NEAR(topArea, 900.0f, 0.5f);
    EXPECT_TRUE(path);
    // With the next check this puts the deepest dip between 0.01 and 0.2 below the top.
    EXPECT_LT(lowest, 4.99f) << "the meadow is shaped";
    EXPECT_GT(lowest, 4.8f) << "gently";
    // Nothing below the top reaches out past the square.
    for (const PrimitiveMesh::Vertex& p : v) {
        EXPECT_LE(std::abs(p.position.x), 15.0f + 1e-3f);
        EXPECT_LE(std::abs(p.position.z), 15.0f + 1e-3f);
    }
}

}  // namespace
}  // namespace islands
