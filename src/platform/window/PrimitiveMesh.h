#pragma once

#include "platform/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace islands {

/// Triangles of a built-in shape at the unit size MeshKind documents, in the shape's own
/// space, with outward normals. Authored meshes have no model yet: they are drawn as a unit
/// box the renderer scales to their bounds. Procedural shapes are flat-shaded (each facet
/// its own normal), fill their parameters' box exactly, and come out the same for the same
/// seed and parameters on every run and machine.
class PrimitiveMesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
        /// 0 takes the renderer's colour, 1 the shape's second colour.
        float tint = 0.0f;
    };

    static PrimitiveMesh Build(MeshKind kind);
    /// A procedural shape (IsProcedural); other kinds ignore the seed and parameters.
    static PrimitiveMesh Build(MeshKind kind, int seed, const ShapeParams& params);

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    /// The box around every vertex.
    Bounds Extent() const;

private:
    void AddBox();
    void AddPlane();
    /// A sphere of `radius`, its upper half raised by `halfHeight` and its lower half
    /// lowered by it (a capsule; 0 makes a sphere).
    void AddCapsule(float radius, float halfHeight);
    void AddCylinder(float radius, float halfHeight);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);

    // The procedural shapes, built around the origin at about a unit's size, then fitted.
    class Rng;
    /// One facet, its normal turned away from `inside`.
    void AddFacet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, float tint);
    /// A ring of `sides` corners at each of two heights joined into a faceted band.
    void AddBand(const std::vector<glm::vec3>& lower, const std::vector<glm::vec3>& upper,
                 glm::vec3 inside, float tint);
    /// A lump: an icosahedron (split once when `split`) pushed in and out at random.
    void AddLump(Rng& rng, glm::vec3 center, glm::vec3 radii, float roughness, bool split,
                 float tint);
    void AddCone(int sides);
    void AddRock(Rng& rng, const ShapeParams& params);
    void AddCrystal(Rng& rng, const ShapeParams& params);
    void AddTree(Rng& rng, const ShapeParams& params);
    /// A box from `lo` to `hi`, square to the axes.
    void AddSlab(glm::vec3 lo, glm::vec3 hi, float tint);
    void AddMachine(Rng& rng, const ShapeParams& params);
    void AddGun(const ShapeParams& params);
    void AddCliff(Rng& rng, const ShapeParams& params);
    void AddMeadow(Rng& rng);
    /// A six-sided point from `foot` along `axis`, straight for three quarters of its length.
    void AddSpike(glm::vec3 foot, glm::vec3 axis, float length, float radius, float tint);
    void AddCritter(Rng& rng, const ShapeParams& params);
    void AddGadget(const ShapeParams& params);
    void AddFigure(Rng& rng, const ShapeParams& params);
    /// Moves and scales every vertex so the shape fills `size` centred on the origin.
    void FitTo(glm::vec3 size);

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
};

}  // namespace islands
