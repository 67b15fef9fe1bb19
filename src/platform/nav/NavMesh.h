#pragma once

#include "platform/physics/PhysicsTypes.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace islands {

class NavTileBuild;
struct NavTileMemo;
class Random;

/// How the walkable surface is found: the voxel size, the agent it is made for, the tiles.
struct NavBuildSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.2f;
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.45f;
    float agentMaxSlope = 45.0f;  // degrees
    int tileSize = 60;            // cells along a tile's side
    float maxEdgeLength = 12.0f;
    float maxSimplificationError = 1.3f;
    int minRegionSize = 8;  // cells along the side of the smallest island kept
    int mergeRegionSize = 20;
};

/// A solid the mesh is built from: its top faces are walked on, its sides block.
struct NavShape {
    ShapeDesc shape;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// What an agent of the crowd is.
struct NavAgentParams {
    float radius = 0.4f;
    float height = 1.8f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 20.0f;
    /// 0 steers only by separation from its neighbours (cheap); 1 to 3 also samples velocities
    /// to avoid them, coarse to fine.
    int avoidanceQuality = 0;
};

/// A tiled navigation mesh (Recast builds each tile from shapes, Detour answers queries) and
/// the crowd of agents that walk it. Knows nothing of scenes: the caller hands it shapes.
/// Not thread-safe.
class NavMesh {
public:
    static constexpr int MaxAgents = 1024;
    /// The crowd starts this big and doubles as it fills, up to MaxAgents: every crowd step
    /// walks all of its slots several times over, and they are large.
    static constexpr int FirstCrowdCapacity = 64;
    /// Each agent looks for a visible shortcut along its path once in this many crowd steps.
    static constexpr int VisibilityShortcutTurns = 4;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// An empty mesh over the box, cut into tiles. False (with a log line) on bad settings or
    /// a box too large for the tile grid.
    bool Init(const glm::vec3& min, const glm::vec3& max, const NavBuildSettings& settings);
    bool IsInitialized() const { return _mesh != nullptr; }
    const NavBuildSettings& Settings() const { return _settings; }

    /// Rebuilds every tile that the box touches from the shapes (only those near a tile are
    /// looked at); a tile with nothing walkable is removed. Returns the tiles rebuilt.
    int BuildTiles(const glm::vec3& min, const glm::vec3& max, std::span<const NavShape> shapes);
    /// Queues a rebuild of every tile that the box touches from the shapes as they are now,
    /// for `StepQueuedTiles` to build over later frames; replaces a queued build of the same
    /// tile. `ahead` puts them before the builds already queued (a few tiles that changed
    /// under the crowd's feet go before a whole chunk's). Returns the tiles queued.
    int QueueTiles(const glm::vec3& min, const glm::vec3& max, std::span<const NavShape> shapes,
                   bool ahead = false);
    /// Runs up to `stages` stages of the queued builds, oldest first, and swaps each finished
    /// tile in for the old one. Returns the tiles swapped in.
    int StepQueuedTiles(int stages);
    int QueuedTileCount() const { return static_cast<int>(_queued.size()); }
    /// Tiles that hold polygons.
    int TileCount() const;
    /// Edge length of one tile in world units.
    float TileWorldSize() const {
        return _settings.cellSize * static_cast<float>(_settings.tileSize);
    }

    /// The walkable point nearest `point` within `maxDistance` (straight-line), if any.
    bool SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& out) const;
    /// The walkable point nearest `point` on the polygons that reach into the box of these
    /// half extents around it, if any.
    bool SampleInBox(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& out) const;
    /// A random walkable point reachable from the mesh near `centre`, on polygons within
    /// `radius` of it. False when `centre` is not near the mesh.
    bool RandomPointAround(const glm::vec3& centre, float radius, Random& random,
                           glm::vec3& out) const;
    /// The corners of the path from one point to another (both snapped to the mesh). True only
    /// for a complete path; a partial one (the goal is cut off) still fills the corners up to
    /// the nearest reachable point.
    bool FindPath(const glm::vec3& from, const glm::vec3& to,
                  std::vector<glm::vec3>& corners) const;
    bool PathExists(const glm::vec3& from, const glm::vec3& to) const {
        std::vector<glm::vec3> corners;
        return FindPath(from, to, corners);
    }

    // The crowd. Agents are slots; -1 is "none".
    int AddAgent(const glm::vec3& position, const NavAgentParams& params);
    void RemoveAgent(int agent);
    void SetAgentParams(int agent, const NavAgentParams& params);
    /// False when the goal is not near the mesh.
    bool SetAgentTarget(int agent, const glm::vec3& goal);
    void ClearAgentTarget(int agent);
    /// Asks the agent to move at this velocity (zero stops it where it stands).
    void SetAgentVelocity(int agent, const glm::vec3& velocity);
    glm::vec3 AgentPosition(int agent) const;
    glm::vec3 AgentVelocity(int agent) const;
    /// The path is being looked for.
    bool AgentPathPending(int agent) const;
    /// The agent has a path that ends at its target's polygon.
    bool AgentPathComplete(int agent) const;
    /// Along the next corners of its path to the target; 0 without a target.
    float AgentRemainingDistance(int agent, const glm::vec3& target) const;
    bool AgentValid(int agent) const;
    /// The agent stands on a polygon: false once the ground under it was rebuilt away and
    /// nothing walkable was found close by, when the crowd leaves it standing.
    bool AgentOnMesh(int agent) const;
    int AgentCount() const;
    /// Every slot of the crowd holds an agent.
    bool CrowdFull() const;
    /// A crowd twice as big, empty: every agent must be added again. False at MaxAgents.
    bool GrowCrowd();
    void UpdateCrowd(float dt);

private:
    // One build for each tile the box touches, with any queued build of those tiles dropped.
    std::vector<std::unique_ptr<NavTileBuild>> MakeBuilds(const glm::vec3& min,
                                                          const glm::vec3& max,
                                                          std::span<const NavShape> shapes);
    void AddTile(NavTileBuild& build);
    std::vector<std::shared_ptr<const NavTileMemo>>& MemosOf(int tx, int tz) {
        return _memos[static_cast<std::size_t>(tz * _tilesX + tx)];
    }
    bool MakeCrowd(int capacity);
    bool FindPoly(const glm::vec3& point, const glm::vec3& halfExtents, unsigned int& ref,
                  glm::vec3& nearest) const;

    // The last polygon FindPoly found (or did not), until a tile changes.
    struct FoundPoly {
        glm::vec3 point{0.0f};
        glm::vec3 halfExtents{0.0f};
        glm::vec3 nearest{0.0f};
        unsigned int ref = 0;
        bool valid = false;
    };

    NavBuildSettings _settings;
    glm::vec3 _origin{0.0f};
    int _tilesX = 0;
    int _tilesZ = 0;
    dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    dtCrowd* _crowd = nullptr;
    int _crowdCapacity = 0;
    unsigned int _crowdStep = 0;
    std::unique_ptr<dtQueryFilter> _filter;
    mutable FoundPoly _lastFound;
    std::vector<std::unique_ptr<NavTileBuild>> _queued;
    // For each tile (row by row), its last few builds, newest first.
    std::vector<std::vector<std::shared_ptr<const NavTileMemo>>> _memos;
};

}  // namespace islands
