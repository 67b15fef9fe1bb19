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

/// What a finished build took in and gave out. Recast gives the same tile for the same
/// triangles, so a later build of that tile from the same triangles (a chunk's neighbour
/// rebuilt with nothing new in it, a gate back where it was) replays this instead.
struct NavTileMemo {
    std::vector<float> verts;
    std::vector<int> tris;
    // The stages the build ran: a replay takes as many, so its tile joins the mesh on
    // the frame the real build's would have.
    int steps = 0;
    std::vector<unsigned char> data;
};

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
    /// Replays `memo` from now on if it was made from exactly this build's triangles. Only
    /// before the first `Step`.
    bool Replay(std::shared_ptr<const NavTileMemo> memo);
    /// Once ended: what this build ran, for a later build of its tile to replay; null when it
    /// replayed one itself or had nothing to build.
    std::shared_ptr<const NavTileMemo> TakeMemo() { return std::move(_memo); }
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
    bool StepReplay();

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
    int _steps = 0;
    std::shared_ptr<const NavTileMemo> _replay;
    std::shared_ptr<const NavTileMemo> _memo;
};

}  // namespace islands
