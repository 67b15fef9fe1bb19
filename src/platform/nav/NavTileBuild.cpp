/*
 * Turns the shapes around one tile into Detour tile data, one Recast pass per `Step`. The
 * constructor sets the configuration and gathers triangles; the passes then hand their results on
 * through `_solid`, `_chf`, `_cset`, `_pmesh` and `_dmesh`, so the order of `Stage` is the order
 * of the work. When a pass fails or the last one is done, the scratch is freed, the triangles and
 * a copy of the result go into a memo, and the data waits for `TakeData`. A build given a matching
 * memo through `Replay` before its first step skips Recast and only counts steps.
 */
#include "platform/nav/NavTileBuild.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <cstring>

namespace islands {

namespace {

// The corners of a shape's box (spheres and capsules count as their bounding box: the mesh
// needs their footprint, not their roundness).
std::array<glm::vec3, 8> Corners(const NavShape& s) {
    glm::vec3 half = s.shape.halfExtents;
    if (s.shape.type == ShapeType::Sphere) half = glm::vec3(s.shape.radius);
    // `height` is the straight part between the caps: radius 0.5 and height 1 give a half height
    // of 0.5 + 0.5 = 1.
    if (s.shape.type == ShapeType::Capsule)
        half = glm::vec3(s.shape.radius, s.shape.radius + 0.5f * s.shape.height, s.shape.radius);
    std::array<glm::vec3, 8> out;
    // The bits of i choose the signs: 1 for x, 2 for y, 4 for z. Corner 5 is (+x, -y, +z). The
    // face table in `AppendBox` relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                              (i & 4) ? half.z : -half.z);
        out[i] = s.position + s.rotation * local;
    }
    return out;
}

// Twelve triangles, wound so each faces out of the box (Recast reads walkability from the
// winding).
void AppendBox(const NavShape& s, std::vector<float>& verts, std::vector<int>& tris) {
    // Each row goes round its face, so corners 0, 1, 2 and 0, 2, 3 of a row split it along one
    // diagonal. The rows' own direction does not matter, since `add` turns the triangles.
    static constexpr int Faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                        {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const auto corners = Corners(s);
    // Indices count vertices, not floats: a second box finds 24 floats there and starts at 8.
    const int base = static_cast<int>(verts.size() / 3);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) {
        verts.insert(verts.end(), {c.x, c.y, c.z});
        centre += c / 8.0f;
    }
    auto add = [&](int a, int b, int c) {
        const glm::vec3 n = glm::cross(corners[b] - corners[a], corners[c] - corners[a]);
        const glm::vec3 out = (corners[a] + corners[b] + corners[c]) / 3.0f - centre;
        // The normal must point the same way as the line from the box's centre to the triangle.
        // Swapping two corners reverses it; a top left facing down would not be marked walkable.
        if (glm::dot(n, out) < 0.0f) std::swap(b, c);
        tris.insert(tris.end(), {base + a, base + b, base + c});
    };
    for (const auto& f : Faces) {
        add(f[0], f[1], f[2]);
        add(f[0], f[2], f[3]);
    }
}

// Boxes that only touch count as overlapping.
bool Overlaps(const glm::vec3& aMin, const glm::vec3& aMax, const glm::vec3& bMin,
              const glm::vec3& bMax) {
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
           aMin.z <= bMax.z && aMax.z >= bMin.z;
}

}  // namespace

struct NavTileBuild::Config : rcConfig {};

NavTileBuild::Bounds NavTileBuild::BoundsOf(const NavShape& s) {
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& c : Corners(s)) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo, hi};
}

// `bounds` must be at least as long as `shapes`, as both are read with one index. The spans are
// used only in here; the later stages need just the copied triangles.
NavTileBuild::NavTileBuild(const NavBuildSettings& s, const glm::vec3& origin, int tx, int tz,
                           std::span<const NavShape> shapes, std::span<const Bounds> bounds)
    : _settings(s), _tx(tx), _tz(tz), _cfg(std::make_unique<Config>()) {
    rcConfig& cfg = *_cfg;
    cfg = rcConfig{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // World sizes become whole cells, rounded to the cautious side: headroom and radius up, climb
    // down. With cells 0.2 high, a climb of 0.5 becomes 2 cells, while a height of 1.9 becomes 10.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxSimplificationError;
    // The settings give a region's side in cells and Recast wants its area: a size of 8 becomes
    // 64.
    cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
    cfg.mergeRegionArea = s.mergeRegionSize * s.mergeRegionSize;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // The margin lets the tile's edge be eroded and divided with its neighbours' solids in view.
    // It must be wider than the agent's radius, or erosion from the field's outer rim would eat
    // into the tile itself.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    const float tile = s.cellSize * static_cast<float>(s.tileSize);
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    // With cells of 0.25, 40 cells to a tile, a radius of 2 cells and an origin at x = -50, tile 2
    // spans -30 to -20. Its border of 5 cells widens that to -31.25 and -18.75, which is the 50
    // cells of `cfg.width`. The huge y range means that height leaves no shape out.
    const glm::vec3 tileMin(origin.x + tx * tile - border, -1e4f, origin.z + tz * tile - border);
    const glm::vec3 tileMax(origin.x + (tx + 1) * tile + border, 1e4f,
                            origin.z + (tz + 1) * tile + border);

    glm::vec3 lo(1e30f), hi(-1e30f);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!Overlaps(bounds[i].first, bounds[i].second, tileMin, tileMax)) continue;
        AppendBox(shapes[i], _verts, _tris);
        lo = glm::min(lo, bounds[i].first);
        hi = glm::max(hi, bounds[i].second);
    }
    // With no triangles the build is over before its first step: `Step` returns false, and both
    // the data and the memo stay null.
    if (_tris.empty()) {
        _stage = Stage::Ended;
        return;
    }
    cfg.bmin[0] = tileMin.x;
    // The field is only as tall as the shapes gathered, with a unit to spare below and above.
    cfg.bmin[1] = lo.y - 1.0f;
    cfg.bmin[2] = tileMin.z;
    cfg.bmax[0] = tileMax.x;
    cfg.bmax[1] = hi.y + 1.0f;
    cfg.bmax[2] = tileMax.z;
}

// A build may be dropped halfway or its data never taken, so both are released here. After
// `TakeData` the pointer is null and nothing is freed twice.
NavTileBuild::~NavTileBuild() {
    FreeScratch();
    dtFree(_data);
}

void NavTileBuild::FreeScratch() {
    rcFreeHeightField(_solid);
    rcFreeCompactHeightfield(_chf);
    rcFreeContourSet(_cset);
    rcFreePolyMesh(_pmesh);
    rcFreePolyMeshDetail(_dmesh);
    _solid = nullptr;
    _chf = nullptr;
    _cset = nullptr;
    _pmesh = nullptr;
    _dmesh = nullptr;
}

// The comparison is byte for byte and includes the order of the triangles, so the same shapes
// listed in another order do not match. The settings and tile coordinates are not compared: the
// caller must offer only a memo of the same tile, built with the same settings.
bool NavTileBuild::Replay(std::shared_ptr<const NavTileMemo> memo) {
    if (!memo || _stage != Stage::Rasterize || _steps != 0 || memo->verts.size() != _verts.size() ||
        memo->tris.size() != _tris.size() ||
        std::memcmp(memo->verts.data(), _verts.data(), _verts.size() * sizeof(float)) != 0 ||
        std::memcmp(memo->tris.data(), _tris.data(), _tris.size() * sizeof(int)) != 0)
        return false;
    _replay = std::move(memo);
    // The replay needs no triangles of its own, and a replayed build leaves no new memo.
    _verts = {};
    _tris = {};
    return true;
}

bool NavTileBuild::StepReplay() {
    // A memo of 10 steps returns true nine times and delivers on the tenth call, as the real build
    // did.
    if (++_steps < _replay->steps) return true;
    if (!_replay->data.empty()) {
        _dataSize = static_cast<int>(_replay->data.size());
        // The memo is shared, so the tile gets its own copy, from Detour's allocator because
        // `dtFree` or the mesh will release it. If the allocation fails, the tile ends up empty.
        _data = static_cast<unsigned char*>(dtAlloc(_replay->data.size(), DT_ALLOC_PERM));
        if (_data) {
            std::memcpy(_data, _replay->data.data(), _replay->data.size());
        } else {
            _dataSize = 0;
        }
    }
    _replay = nullptr;
    _stage = Stage::Ended;
    return false;
}

bool NavTileBuild::Step() {
    if (_stage == Stage::Ended) return false;
    if (_replay) return StepReplay();
    const Stage stage = _stage;
    ++_steps;
    // A failed pass ends the build as the last one does. Its memo then has empty data and fewer
    // steps, so a tile with nothing walkable is replayed too.
    if (!Run(stage) || stage == Stage::TileData) {
        _stage = Stage::Ended;
        FreeScratch();
        auto memo = std::make_shared<NavTileMemo>();
        memo->verts = std::move(_verts);
        memo->tris = std::move(_tris);
        memo->steps = _steps;
        if (_data) memo->data.assign(_data, _data + _dataSize);
        _memo = std::move(memo);
        _verts = {};
        _tris = {};
        return false;
    }
    // Relies on the enumerators standing in running order.
    _stage = static_cast<Stage>(static_cast<int>(stage) + 1);
    return true;
}

// Ownership passes to the caller; a second call gives null and a size of 0.
unsigned char* NavTileBuild::TakeData(int& size) {
    unsigned char* data = _data;
    size = _dataSize;
    _data = nullptr;
    _dataSize = 0;
    return data;
}

bool NavTileBuild::Run(Stage stage) {
    rcConfig& cfg = *_cfg;
    rcContext ctx(false);
    switch (stage) {
        case Stage::Rasterize: {
            const int nverts = static_cast<int>(_verts.size() / 3);
            const int ntris = static_cast<int>(_tris.size() / 3);
            // Area 0 is Recast's unwalkable area. Marking changes only the triangles within the
            // slope limit; the rest are still rasterized, as solid that blocks.
            std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
            _solid = rcAllocHeightfield();
            if (!_solid || !rcCreateHeightfield(&ctx, *_solid, cfg.width, cfg.height, cfg.bmin,
                                                cfg.bmax, cfg.cs, cfg.ch))
                return false;
            rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, _verts.data(), nverts,
                                    _tris.data(), ntris, areas.data());
            return rcRasterizeTriangles(&ctx, _verts.data(), nverts, _tris.data(), areas.data(),
                                        ntris, *_solid, cfg.walkableClimb);
        }
        case Stage::Filter:
            // This pass must come before the ledge filter: it makes low steps walkable again, and
            // afterwards it could undo what that filter removed.
            rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *_solid);
            rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *_solid);
            rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *_solid);
            return true;
        case Stage::Compact: {
            _chf = rcAllocCompactHeightfield();
            const bool built = _chf && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight,
                                                                 cfg.walkableClimb, *_solid, *_chf);
            // Later passes read only the compact field, so the larger one goes early. The null
            // keeps `FreeScratch` from freeing it again.
            rcFreeHeightField(_solid);
            _solid = nullptr;
            return built;
        }
        case Stage::Erode:
            return rcErodeWalkableArea(&ctx, cfg.walkableRadius, *_chf);
        case Stage::DistanceField:
            return rcBuildDistanceField(&ctx, *_chf);
        case Stage::Regions:
            return rcBuildRegions(&ctx, *_chf, cfg.borderSize, cfg.minRegionArea,
                                  cfg.mergeRegionArea);
        case Stage::Contours:
            _cset = rcAllocContourSet();
            return _cset &&
                   rcBuildContours(&ctx, *_chf, cfg.maxSimplificationError, cfg.maxEdgeLen,
                                   *_cset) &&
                   _cset->nconts > 0;
        // Having no contours counts as failure above, so this pass has something to join.
        case Stage::PolyMesh:
            _pmesh = rcAllocPolyMesh();
            return _pmesh && rcBuildPolyMesh(&ctx, *_cset, cfg.maxVertsPerPoly, *_pmesh);
        case Stage::Detail:
            _dmesh = rcAllocPolyMeshDetail();
            return _dmesh &&
                   rcBuildPolyMeshDetail(&ctx, *_pmesh, *_chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *_dmesh) &&
                   _pmesh->npolys > 0;
        case Stage::TileData: {
            // Queries choose polygons by flag, so one left with 0 would be passed over by a filter
            // that includes only `WalkFlag`.
            for (int i = 0; i < _pmesh->npolys; ++i)
                _pmesh->flags[i] = _pmesh->areas[i] == RC_WALKABLE_AREA ? WalkFlag : 0;
            dtNavMeshCreateParams params{};
            params.verts = _pmesh->verts;
            params.vertCount = _pmesh->nverts;
            params.polys = _pmesh->polys;
            params.polyAreas = _pmesh->areas;
            params.polyFlags = _pmesh->flags;
            params.polyCount = _pmesh->npolys;
            params.nvp = _pmesh->nvp;
            params.detailMeshes = _dmesh->meshes;
            params.detailVerts = _dmesh->verts;
            params.detailVertsCount = _dmesh->nverts;
            params.detailTris = _dmesh->tris;
            params.detailTriCount = _dmesh->ntris;
            // Detour takes these in world units, unlike the cell counts in `cfg`.
            params.walkableHeight = _settings.agentHeight;
            params.walkableRadius = _settings.agentRadius;
            params.walkableClimb = _settings.agentMaxClimb;
            params.tileX = _tx;
            // Detour calls the second tile axis y; here it is z.
            params.tileY = _tz;
            params.tileLayer = 0;
            // The polygon mesh's bounds are those of the tile without its border, which contour
            // building took off, so `cfg.bmin` would shift the tile.
            rcVcopy(params.bmin, _pmesh->bmin);
            rcVcopy(params.bmax, _pmesh->bmax);
            params.cs = cfg.cs;
            params.ch = cfg.ch;
            params.buildBvTree = true;
            return dtCreateNavMeshData(&params, &_data, &_dataSize);
        }
        case Stage::Ended:
            break;
    }
    return false;
}

}  // namespace islands
