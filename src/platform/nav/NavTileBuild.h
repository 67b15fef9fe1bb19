#pragma once

#include "platform/nav/NavMesh.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <utility>
#include <vector>

struct rcHeightfield;
struct rcCompactHeightfield;
struct rcContourSet;
struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace islands {

/// One navigation tile built from shapes, stage by stage: Recast's passes run one per `Step`,
/// so a frame that must stay short can take a few stages and leave the rest for the next.
/// The shapes' triangles are copied when the build is made, so the world may change while it
/// runs; what it finishes is Detour tile data that the mesh adds in one go.
class NavTileBuild {
public:
    using Bounds = std::pair<glm::vec3, glm::vec3>;

    /// The flag a built tile gives its walkable polygons; the mesh's queries include it.
    static constexpr unsigned short WalkFlag = 1;

    /// The box around a shape as the tiles see it (spheres and capsules by their box).
    static Bounds BoundsOf(const NavShape& shape);

    /// `origin` is the mesh's corner; `bounds[i]` is `BoundsOf(shapes[i])`.
    NavTileBuild(const NavBuildSettings& settings, const glm::vec3& origin, int tx, int tz,
                 std::span<const NavShape> shapes, std::span<const Bounds> bounds);
    ~NavTileBuild();
    NavTileBuild(const NavTileBuild&) = delete;
    NavTileBuild& operator=(const NavTileBuild&) = delete;

    /// Runs the next stage. False once the build has ended (finished or found nothing).
    bool Step();
    /// Runs every stage left.
    void Finish() {
        while (Step()) {
        }
    }
    bool Ended() const { return _stage == Stage::Ended; }
    int TileX() const { return _tx; }
    int TileZ() const { return _tz; }
    /// The finished tile's Detour data (dtAlloc'd, the caller frees it or hands it to the
    /// mesh), or null when the tile holds nothing walkable. Only once the build has ended.
    unsigned char* TakeData(int& size);

private:
    enum class Stage {
        Rasterize,
        Filter,
        Compact,
        Erode,
        DistanceField,
        Regions,
        Contours,
        PolyMesh,
        Detail,
        TileData,
        Ended
    };
    bool Run(Stage stage);
    void FreeScratch();

    NavBuildSettings _settings;
    int _tx = 0;
    int _tz = 0;
    Stage _stage = Stage::Rasterize;
    // Recast's configuration, kept opaque here: only the source needs its layout.
    struct Config;
    std::unique_ptr<Config> _cfg;
    std::vector<float> _verts;
    std::vector<int> _tris;
    rcHeightfield* _solid = nullptr;
    rcCompactHeightfield* _chf = nullptr;
    rcContourSet* _cset = nullptr;
    rcPolyMesh* _pmesh = nullptr;
    rcPolyMeshDetail* _dmesh = nullptr;
    unsigned char* _data = nullptr;
    int _dataSize = 0;
};

}  // namespace islands
