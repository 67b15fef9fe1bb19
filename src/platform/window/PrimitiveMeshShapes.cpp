// The procedural shapes of PrimitiveMesh: low-poly, faceted, and seeded.
#include "platform/window/PrimitiveMesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace islands {

// Its own small generator (SplitMix64): shapes must not draw from the game's random numbers,
// and must come out the same wherever they are made.
class PrimitiveMesh::Rng {
public:
    explicit Rng(std::uint64_t seed)
        : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint64_t Next() {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform in [lo, hi).
    float Range(float lo, float hi) {
        const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
        return lo + (hi - lo) * unit;
    }
    int Int(int lo, int hi) {  // inclusive
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }

private:
    std::uint64_t _state;
};

namespace {

std::vector<glm::vec3> Ring(int sides, float radius, float y, float turn = 0.0f) {
    std::vector<glm::vec3> ring;
    for (int i = 0; i < sides; ++i) {
        const float a =
            glm::two_pi<float>() * (static_cast<float>(i) + turn) / static_cast<float>(sides);
        ring.emplace_back(std::cos(a) * radius, y, std::sin(a) * radius);
    }
    return ring;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Build(MeshKind kind, int seed, const ShapeParams& params) {
    if (!IsProcedural(kind)) return Build(kind);
    PrimitiveMesh mesh;
    // Each kind draws its own numbers from the seed, so a tree and a rock of one seed differ.
    Rng rng(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 8 |
            static_cast<std::uint64_t>(kind));
    switch (kind) {
        case MeshKind::Cone:
            mesh.AddCone(params.facets > 2 ? params.facets : 8);
            break;
        case MeshKind::Rock:
            mesh.AddRock(rng, params);
            break;
        case MeshKind::Crystal:
            mesh.AddCrystal(rng, params);
            break;
        case MeshKind::Tree:
            mesh.AddTree(rng, params);
            break;
        case MeshKind::Machine:
            mesh.AddMachine(rng, params);
            break;
        case MeshKind::Cliff:
            mesh.AddCliff(rng, params);
            break;
        case MeshKind::Critter:
            mesh.AddCritter(rng, params);
            break;
        case MeshKind::Gadget:
            mesh.AddGadget(params);
            break;
        case MeshKind::Figure:
            mesh.AddFigure(rng, params);
            break;
        case MeshKind::Gun:
            mesh.AddGun(params);
            break;
        default:
            break;
    }
    mesh.FitTo(params.size);
    return mesh;
}

void PrimitiveMesh::AddFacet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside, float tint) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len < 1e-9f) return;
    n /= len;
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f) {
        n = -n;
        std::swap(b, c);
    }
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    for (const glm::vec3& p : {a, b, c}) _vertices.push_back({p, n, tint});
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

void PrimitiveMesh::AddBand(const std::vector<glm::vec3>& lower,
                            const std::vector<glm::vec3>& upper, glm::vec3 inside, float tint) {
    const std::size_t n = lower.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // Each quad's own centre height keeps the normals of a narrowing band right.
        const glm::vec3 in(inside.x, (lower[i].y + upper[i].y) * 0.5f, inside.z);
        AddFacet(lower[i], lower[j], upper[j], in, tint);
        AddFacet(lower[i], upper[j], upper[i], in, tint);
    }
}

void PrimitiveMesh::AddLump(Rng& rng, glm::vec3 center, glm::vec3 radii, float roughness,
                            bool split, float tint) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                     {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                     {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<std::uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (glm::vec3& p : points) p = glm::normalize(p);
    if (split) {
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> middles;
        auto middle = [&](std::uint32_t a, std::uint32_t b) {
            const auto key = std::minmax(a, b);
            auto [it, added] = middles.try_emplace(key, static_cast<std::uint32_t>(points.size()));
            if (added) points.push_back(glm::normalize(points[a] + points[b]));
            return it->second;
        };
        std::vector<std::array<std::uint32_t, 3>> finer;
        for (const auto& f : faces) {
            const std::uint32_t ab = middle(f[0], f[1]), bc = middle(f[1], f[2]),
                                ca = middle(f[2], f[0]);
            finer.push_back({f[0], ab, ca});
            finer.push_back({f[1], bc, ab});
            finer.push_back({f[2], ca, bc});
            finer.push_back({ab, bc, ca});
        }
        faces = std::move(finer);
    }
    // Corners shared by facets move together, so the lump stays closed.
    for (glm::vec3& p : points)
        p = center + p * radii * (1.0f + rng.Range(-roughness, roughness) * 0.5f);
    for (const auto& f : faces) AddFacet(points[f[0]], points[f[1]], points[f[2]], center, tint);
}

void PrimitiveMesh::AddCone(int sides) {
    const std::vector<glm::vec3> base = Ring(sides, 0.5f, -0.5f);
    const glm::vec3 tip(0, 0.5f, 0), bottom(0, -0.5f, 0), inside(0, -0.2f, 0);
    for (int i = 0; i < sides; ++i) {
        const glm::vec3& a = base[static_cast<std::size_t>(i)];
        const glm::vec3& b = base[static_cast<std::size_t>((i + 1) % sides)];
        AddFacet(a, b, tip, inside, 0.0f);
        AddFacet(a, b, bottom, inside, 0.0f);
    }
}

void PrimitiveMesh::AddRock(Rng& rng, const ShapeParams& params) {
    const float r = std::clamp(params.roughness, 0.0f, 1.0f);
    AddLump(rng, glm::vec3(0.0f),
            {rng.Range(0.9f, 1.1f), rng.Range(0.75f, 0.95f), rng.Range(0.9f, 1.1f)}, r,
            params.facets != 1, 0.0f);
}

void PrimitiveMesh::AddCrystal(Rng& rng, const ShapeParams& params) {
    // A low rock the crystals grow from.
    AddLump(rng, {0, -0.35f, 0}, {0.55f, 0.25f, 0.55f}, std::clamp(params.roughness, 0.0f, 1.0f),
            false, 0.0f);
    const int points = params.facets > 0 ? params.facets : rng.Int(4, 6);
    for (int k = 0; k < points; ++k) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(k) + rng.Range(0, 0.6f)) /
                            static_cast<float>(points);
        const float out = k == 0 ? 0.0f : rng.Range(0.18f, 0.38f);
        const glm::vec3 foot(std::cos(angle) * out, -0.3f, std::sin(angle) * out);
        // Leaning away from the middle, the tallest in the middle.
        const glm::vec3 axis =
            glm::normalize(glm::vec3(foot.x * 1.6f, 1.0f, foot.z * 1.6f) +
                           glm::vec3(rng.Range(-0.15f, 0.15f), 0, rng.Range(-0.15f, 0.15f)));
        const float length = (k == 0 ? 0.95f : rng.Range(0.45f, 0.75f));
        const float radius = (k == 0 ? 0.13f : rng.Range(0.07f, 0.11f));
        AddSpike(foot, axis, length, radius, 1.0f);
    }
}

void PrimitiveMesh::AddSpike(glm::vec3 foot, glm::vec3 axis, float length, float radius,
                             float tint) {
    const glm::vec3 across = std::abs(axis.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::vec3 side = glm::normalize(glm::cross(axis, across));
    const glm::vec3 other = glm::cross(axis, side);
    std::vector<glm::vec3> low, high;
    for (int i = 0; i < 6; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
        const glm::vec3 offset = (side * std::cos(a) + other * std::sin(a)) * radius;
        low.push_back(foot + offset);
        high.push_back(foot + axis * (length * 0.75f) + offset);
    }
    const glm::vec3 tip = foot + axis * length;
    const glm::vec3 inside = foot + axis * (length * 0.4f);
    for (std::size_t i = 0; i < 6; ++i) {
        const std::size_t j = (i + 1) % 6;
        AddFacet(low[i], low[j], high[j], inside, tint);
        AddFacet(low[i], high[j], high[i], inside, tint);
        AddFacet(high[i], high[j], tip, inside, tint);
    }
}

void PrimitiveMesh::AddCritter(Rng& rng, const ShapeParams& params) {
    // A round body, a head pushed forward and up, two horns that lean back, and bright eyes
    // of the second colour on the front of the head.
    const float r = std::clamp(params.roughness, 0.0f, 1.0f);
    AddLump(rng, {0, -0.05f, -0.08f}, {0.5f, 0.42f, 0.5f}, r, true, 0.0f);
    const glm::vec3 head(0, 0.16f, 0.34f);
    AddLump(rng, head, {0.3f, 0.26f, 0.26f}, r * 0.5f, false, 0.0f);
    for (const float sx : {-1.0f, 1.0f}) {
        AddSpike(head + glm::vec3(sx * 0.15f, 0.17f, -0.05f),
                 glm::normalize(glm::vec3(sx * 0.35f, 1.0f, -0.45f)), rng.Range(0.22f, 0.3f), 0.05f,
                 0.0f);
        AddLump(rng, head + glm::vec3(sx * 0.12f, 0.06f, 0.22f), glm::vec3(0.075f), 0.0f, false,
                1.0f);
    }
}

void PrimitiveMesh::AddGadget(const ShapeParams& params) {
    // Round sections along +Z: the tank's glass (the second colour, which glows), a collar,
    // and a nozzle that narrows to the mouth.
    const int sides = params.facets > 2 ? params.facets : 8;
    const auto section = [sides](float radius, float z) {
        std::vector<glm::vec3> ring = Ring(sides, radius, z, 0.5f);
        // Ring lies in XZ at height y; turn it to face along Z.
        for (glm::vec3& p : ring) p = glm::vec3(p.x, p.z, z);
        return ring;
    };
    const std::vector<glm::vec3> back = section(0.2f, -0.5f), tankEnd = section(0.22f, 0.0f),
                                 collarBack = section(0.26f, 0.0f),
                                 collarFront = section(0.26f, 0.1f), neck = section(0.15f, 0.1f),
                                 mouth = section(0.08f, 0.5f);
    const glm::vec3 axisBack(0, 0, -0.5f), axisFront(0, 0, 0.5f);
    for (std::size_t i = 0; i < back.size(); ++i) {
        const std::size_t j = (i + 1) % back.size();
        const auto quad = [&](const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b,
                              float tint) {
            const glm::vec3 in(0, 0, (a[i].z + b[i].z) * 0.5f);
            AddFacet(a[i], a[j], b[j], in, tint);
            AddFacet(a[i], b[j], b[i], in, tint);
        };
        quad(back, tankEnd, 1.0f);
        quad(collarBack, collarFront, 0.0f);
        quad(neck, mouth, 0.0f);
        AddFacet(back[i], back[j], axisBack, {0, 0, 0}, 0.0f);
        AddFacet(collarBack[i], collarBack[j], {0, 0, 0}, {0, 0, 0.05f}, 0.0f);
        AddFacet(collarFront[i], collarFront[j], {0, 0, 0.1f}, {0, 0, 0.05f}, 0.0f);
        AddFacet(mouth[i], mouth[j], axisFront, {0, 0, 0.3f}, 0.0f);
    }
    // The grip: a bar over the tank on two posts.
    AddSpike({0, 0.18f, -0.32f}, {0, 1, 0}, 0.16f, 0.035f, 0.0f);
    AddSpike({0, 0.3f, -0.36f}, {0, 0, 1}, 0.34f, 0.04f, 0.0f);
}

void PrimitiveMesh::AddFigure(Rng& rng, const ShapeParams& params) {
    // A robe widening to the hem, shoulders and a neck, arms hanging a little out, and a
    // head of the second colour; 2 m tall before fitting, so it fits a person unchanged.
    const int sides = params.facets > 2 ? params.facets : 8;
    const std::vector<glm::vec3> hem = Ring(sides, 0.38f, -1.0f, 0.5f),
                                 waist = Ring(sides, 0.28f, -0.2f, 0.5f),
                                 shoulders = Ring(sides, 0.25f, 0.35f, 0.5f),
                                 neck = Ring(sides, 0.09f, 0.52f, 0.5f);
    AddBand(hem, waist, {0, -0.6f, 0}, 0.0f);
    AddBand(waist, shoulders, {0, 0.1f, 0}, 0.0f);
    AddBand(shoulders, neck, {0, 0.3f, 0}, 0.0f);
    for (std::size_t i = 0; i < hem.size(); ++i)
        AddFacet(hem[i], hem[(i + 1) % hem.size()], {0, -1.0f, 0}, {0, 0, 0}, 0.0f);
    for (const float sx : {-1.0f, 1.0f})
        AddSpike({sx * 0.24f, 0.32f, 0}, glm::normalize(glm::vec3(sx * 0.22f, -1.0f, 0.08f)), 0.85f,
                 0.075f, 0.0f);
    AddLump(rng, {0, 0.75f, 0}, {0.25f, 0.26f, 0.25f}, std::clamp(params.roughness, 0.0f, 0.3f),
            true, 1.0f);
}

void PrimitiveMesh::AddTree(Rng& rng, const ShapeParams& params) {
    // A tapering trunk a little out of true, with a faceted crown of two or three lumps.
    const int sides = params.facets > 2 ? params.facets : 6;
    const float lean = rng.Range(-0.03f, 0.03f);
    const std::vector<glm::vec3> foot = Ring(sides, 0.11f, 0.0f);
    std::vector<glm::vec3> top = Ring(sides, 0.065f, 0.55f, 0.5f);
    for (glm::vec3& p : top) p.x += lean;
    AddBand(foot, top, {0, 0, 0}, 0.0f);
    const float r = std::clamp(params.roughness, 0.0f, 1.0f);
    const int lumps = rng.Int(2, 3);
    for (int k = 0; k < lumps; ++k) {
        const float h = 0.62f + 0.22f * static_cast<float>(k);
        const float size = 0.36f - 0.07f * static_cast<float>(k);
        const glm::vec3 at(lean + rng.Range(-0.06f, 0.06f), h, rng.Range(-0.06f, 0.06f));
        AddLump(rng, at, {size, size * 0.85f, size}, r, false, 1.0f);
    }
}

void PrimitiveMesh::AddSlab(glm::vec3 lo, glm::vec3 hi, float tint) {
    const glm::vec3 c = (lo + hi) * 0.5f;
    const glm::vec3 corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                                  {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                                  {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int quads[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7},
                             {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    for (const auto& q : quads) {
        AddFacet(corners[q[0]], corners[q[1]], corners[q[2]], c, tint);
        AddFacet(corners[q[0]], corners[q[2]], corners[q[3]], c, tint);
    }
}

void PrimitiveMesh::AddGun(const ShapeParams& params) {
    // Along +Z: a stock or grip of the renderer's colour at the back, a receiver, and a
    // round barrel of the second colour (the metal) out to the muzzle, with a sight on top.
    const int sides = params.facets > 2 ? params.facets : 8;
    AddSlab({-0.3f, -0.05f, -0.5f}, {0.3f, 0.3f, 0.05f}, 0.0f);
    const glm::vec3 grip[4] = {
        {0, -0.05f, -0.32f}, {0, -0.05f, -0.1f}, {0, -0.5f, -0.3f}, {0, -0.5f, -0.5f}};
    // The grip leans back: a prism between its two sides.
    std::vector<glm::vec3> left, right;
    for (const glm::vec3& p : grip) {
        left.push_back(p + glm::vec3(-0.22f, 0, 0));
        right.push_back(p + glm::vec3(0.22f, 0, 0));
    }
    const glm::vec3 gripMiddle(0, -0.27f, -0.3f);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t j = (i + 1) % 4;
        AddFacet(left[i], left[j], right[j], gripMiddle, 0.0f);
        AddFacet(left[i], right[j], right[i], gripMiddle, 0.0f);
    }
    AddFacet(left[0], left[1], left[2], gripMiddle, 0.0f);
    AddFacet(left[0], left[2], left[3], gripMiddle, 0.0f);
    AddFacet(right[0], right[1], right[2], gripMiddle, 0.0f);
    AddFacet(right[0], right[2], right[3], gripMiddle, 0.0f);
    // The barrel narrows a little to the muzzle.
    std::vector<glm::vec3> back = Ring(sides, 0.2f, 0.0f, 0.5f), front = back;
    for (glm::vec3& p : back) p = glm::vec3(p.x, 0.15f + p.z, -0.05f);
    for (glm::vec3& p : front) p = glm::vec3(p.x * 0.8f, 0.15f + p.z * 0.8f, 0.5f);
    for (std::size_t i = 0; i < back.size(); ++i) {
        const std::size_t j = (i + 1) % back.size();
        const glm::vec3 in(0, 0.15f, (back[i].z + front[i].z) * 0.5f);
        AddFacet(back[i], back[j], front[j], in, 1.0f);
        AddFacet(back[i], front[j], front[i], in, 1.0f);
        AddFacet(front[i], front[j], {0, 0.15f, 0.5f}, {0, 0.15f, 0.3f}, 1.0f);
    }
    AddSlab({-0.05f, 0.3f, -0.1f}, {0.05f, 0.42f, 0.0f}, 1.0f);
}

void PrimitiveMesh::AddMachine(Rng& rng, const ShapeParams& params) {
    // A plinth, a housing with bevelled top corners, a hopper mouth opening upwards, and
    // a few panels on the sides; all square to the axes, so the machine stands true.
    AddSlab({-0.5f, -0.5f, -0.5f}, {0.5f, -0.38f, 0.5f}, 1.0f);
    const float h = rng.Range(0.05f, 0.15f);
    const std::vector<glm::vec3> body = Ring(4, 0.58f, -0.38f, 0.5f);
    std::vector<glm::vec3> shoulder = Ring(4, 0.58f, h, 0.5f);
    const std::vector<glm::vec3> crown = Ring(8, 0.34f, h + 0.12f, 1.0f);
    AddBand(body, shoulder, {0, -0.1f, 0}, 0.0f);
    // The bevel: each side of the housing's top runs up to the eight-sided crown.
    std::vector<glm::vec3> bevel;
    for (std::size_t i = 0; i < 4; ++i) {
        bevel.push_back(shoulder[i]);
        bevel.push_back((shoulder[i] + shoulder[(i + 1) % 4]) * 0.5f);
    }
    AddBand(bevel, crown, {0, -0.1f, 0}, 0.0f);
    // The hopper: a funnel from the crown up to a wide mouth.
    const std::vector<glm::vec3> mouth = Ring(8, 0.48f, 0.5f, 1.0f);
    AddBand(crown, mouth, {0, 2.0f, 0}, 1.0f);
    for (std::size_t i = 0; i < crown.size(); ++i)
        AddFacet(crown[i], crown[(i + 1) % crown.size()], {0, h + 0.12f, 0}, {0, 2.0f, 0}, 1.0f);
    const int panels = params.facets > 0 ? params.facets : rng.Int(1, 3);
    for (int k = 0; k < panels; ++k) {
        const float y = rng.Range(-0.3f, -0.05f);
        const float w = rng.Range(0.08f, 0.16f);
        const float x = rng.Range(-0.25f, 0.25f);
        const float face = (k % 2 == 0) ? 0.41f : -0.41f;
        AddSlab({x - w, y - w, face - 0.02f}, {x + w, y + w, face + 0.02f}, 1.0f);
    }
}

void PrimitiveMesh::AddCliff(Rng& rng, const ShapeParams& params) {
    // The top is the box's full square, so neighbouring islands meet edge to edge; below
    // it a grass lip, then rock that juts and narrows ring by ring to a point.
    const int perSide = params.facets > 0 ? params.facets : 6;
    const float rough = std::clamp(params.roughness, 0.0f, 1.0f);
    std::vector<glm::vec3> edge;
    for (int side = 0; side < 4; ++side) {
        for (int i = 0; i < perSide; ++i) {
            const float t = -0.5f + static_cast<float>(i) / static_cast<float>(perSide);
            switch (side) {
                case 0:
                    edge.emplace_back(t, 0.5f, -0.5f);
                    break;
                case 1:
                    edge.emplace_back(0.5f, 0.5f, t);
                    break;
                case 2:
                    edge.emplace_back(-t, 0.5f, 0.5f);
                    break;
                default:
                    edge.emplace_back(-0.5f, 0.5f, -t);
                    break;
            }
        }
    }
    const glm::vec3 inside(0, 0, 0);
    AddMeadow(rng);
    std::vector<glm::vec3> lip = edge;
    for (glm::vec3& p : lip) p.y = 0.47f;
    AddBand(lip, edge, inside, 0.0f);
    // Ring heights and how far each ring draws in from the edge.
    const float heights[] = {0.3f, 0.05f, -0.2f};
    const float inset[] = {0.0f, 0.1f, 0.22f};
    std::vector<glm::vec3> above = lip;
    for (std::size_t k = 0; k < 3; ++k) {
        std::vector<glm::vec3> ring = edge;
        for (glm::vec3& p : ring) {
            const float pull = 1.0f - inset[k] - rng.Range(0.0f, 0.08f) * rough;
            p = glm::vec3(p.x * pull, heights[k] + rng.Range(-0.06f, 0.06f) * rough, p.z * pull);
            // The upper rock keeps to the box, so nothing sticks out past the island's edge.
            p.x = std::clamp(p.x, -0.5f, 0.5f);
            p.z = std::clamp(p.z, -0.5f, 0.5f);
        }
        AddBand(ring, above, inside, 1.0f);
        above = std::move(ring);
    }
    const glm::vec3 point(rng.Range(-0.05f, 0.05f), -0.5f, rng.Range(-0.05f, 0.05f));
    for (std::size_t i = 0; i < above.size(); ++i)
        AddFacet(above[i], above[(i + 1) % above.size()], point, {0, -0.1f, 0}, 1.0f);
}

void PrimitiveMesh::AddMeadow(Rng& rng) {
    // The top: a grid that dips gently between its edges (which stay true, so neighbours meet
    // and nothing stands above the ground it is on) and a worn path down the middle, its
    // earth the second colour showing through the grass, facet by facet.
    constexpr int Cells = 12;
    constexpr float Dip = 0.012f;  // of the shape's height: a hand's breadth on an island
    const float phase = rng.Range(0.0f, glm::two_pi<float>());
    const auto at = [&](int i, int j) {
        const float x = -0.5f + static_cast<float>(i) / Cells;
        const float z = -0.5f + static_cast<float>(j) / Cells;
        const float toEdge = std::min(0.5f - std::abs(x), 0.5f - std::abs(z)) * 2.0f;
        const float swell = 0.5f + 0.5f * std::sin(x * 9.0f + phase) * std::cos(z * 7.0f - phase);
        return glm::vec3(x, 0.5f - Dip * swell * std::min(toEdge * 4.0f, 1.0f), z);
    };
    const auto wear = [](const glm::vec3& p) {
        const float fromPath = std::abs(p.x + 0.02f * std::sin(p.z * 12.0f));
        return 0.55f * std::clamp(1.0f - fromPath / 0.06f, 0.0f, 1.0f);
    };
    for (int j = 0; j < Cells; ++j) {
        for (int i = 0; i < Cells; ++i) {
            const glm::vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            for (const auto& tri : {std::array{a, c, b}, std::array{a, d, c}}) {
                const glm::vec3 n = glm::normalize(glm::cross(tri[1] - tri[0], tri[2] - tri[0]));
                const auto base = static_cast<std::uint32_t>(_vertices.size());
                const float tint = wear((tri[0] + tri[1] + tri[2]) / 3.0f);
                for (const glm::vec3& p : tri) _vertices.push_back({p, n, tint});
                _indices.insert(_indices.end(), {base, base + 1, base + 2});
            }
        }
    }
}

void PrimitiveMesh::FitTo(glm::vec3 size) {
    if (_vertices.empty()) return;
    const Bounds extent = Extent();
    const glm::vec3 from = glm::max(extent.Size(), glm::vec3(1e-6f));
    const glm::vec3 scale = size / from;
    const glm::vec3 center = extent.Center();
    for (Vertex& v : _vertices) {
        v.position = (v.position - center) * scale;
        // Normals of a stretched shape tilt the other way; a flat axis keeps its normal.
        const glm::vec3 inverse(scale.x > 0.0f ? 1.0f / scale.x : 0.0f,
                                scale.y > 0.0f ? 1.0f / scale.y : 0.0f,
                                scale.z > 0.0f ? 1.0f / scale.z : 0.0f);
        const glm::vec3 n = v.normal * inverse;
        if (glm::dot(n, n) > 1e-12f) v.normal = glm::normalize(n);
    }
}

}  // namespace islands
