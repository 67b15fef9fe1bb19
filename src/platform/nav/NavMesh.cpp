/*
 * Keeps a tiled Detour navigation mesh, answers point and path queries on it and steers agents
 * over it with a Detour crowd. Init must succeed first, as it lays out the tile grid and creates
 * the mesh, query and crowd. Tiles are then built at once by BuildTiles, or in small steps by
 * QueueTiles and StepQueuedTiles; both ways end in AddTile, which swaps the tile in. Point lookups
 * share FindPoly and its one remembered answer, which a tile change drops. Agents are plain crowd
 * indices, checked by AgentValid, and move only in UpdateCrowd.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavTileBuild.h"

#include "platform/base/Log.h"
#include "platform/core/Random.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace islands {

namespace {

// Limits both the polygons and the corners of one FindPath; a longer route is cut off there and
// reported as incomplete.
constexpr int MaxPathPolys = 512;
// A tile's builds remembered: enough for a gate's two places and a chunk landing beside it.
constexpr std::size_t MemosPerTile = 4;

// Detour's random queries take a bare function; the caller's generator is lent for the call.
thread_local Random* t_random = nullptr;
// Has no argument to carry a generator, hence the thread-local pointer; with none lent it returns
// the middle of the range.
float DrawRandom() {
    return t_random ? t_random->Value() : 0.5f;
}

}  // namespace

NavMesh::NavMesh() : _filter(std::make_unique<dtQueryFilter>()) {
    // A polygon passes when it has at least one included flag and no excluded one, so only
    // walkable polygons are searched.
    _filter->setIncludeFlags(NavTileBuild::WalkFlag);
    _filter->setExcludeFlags(0);
}

NavMesh::~NavMesh() {
    // The crowd and the query point into the mesh, so the mesh goes last.
    dtFreeCrowd(_crowd);
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
}

bool NavMesh::Init(const glm::vec3& min, const glm::vec3& max, const NavBuildSettings& settings) {
    // The bounds are tested as a negated "greater than", so a NaN bound is refused as well.
    // Nothing has been changed yet when this fails.
    if (settings.cellSize <= 0.0f || settings.cellHeight <= 0.0f || settings.tileSize < 8 ||
        !(max.x > min.x && max.y > min.y && max.z > min.z)) {
        Log::Error("Navigation mesh settings or bounds are invalid.");
        return false;
    }
    _settings = settings;
    _origin = min;
    _lastFound.valid = false;
    _queued.clear();
    const float tile = TileWorldSize();
    // Rounded up, so a part tile at the far edge is covered: 100 units with tiles of 30 give 4.
    _tilesX = static_cast<int>(std::ceil((max.x - min.x) / tile));
    _tilesZ = static_cast<int>(std::ceil((max.z - min.z) / tile));
    _memos.assign(static_cast<std::size_t>(_tilesX * _tilesZ), {});
    // Detour's 32-bit polygon references leave 22 bits here for tile and polygon numbers together.
    // A grid of 10 by 7 is 70 tiles, rounded up to 128, so 7 bits for tiles and 15 for up to 32768
    // polygons in each. More than 14 tile bits would leave fewer than 256 polygons a tile.
    const unsigned int tiles = dtNextPow2(static_cast<unsigned int>(_tilesX * _tilesZ));
    const int tileBits = std::max(1, static_cast<int>(dtIlog2(tiles)));
    if (tileBits > 14) {
        Log::Error("Navigation mesh bounds hold too many tiles.");
        return false;
    }
    dtNavMeshParams params{};
    dtVcopy(params.orig, &min.x);
    params.tileWidth = tile;
    params.tileHeight = tile;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    dtFreeCrowd(_crowd);
    dtFreeNavMeshQuery(_query);
    dtFreeNavMesh(_mesh);
    // Cleared because MakeCrowd frees the crowd it finds, which would otherwise be freed twice.
    _crowd = nullptr;
    _query = nullptr;
    _mesh = dtAllocNavMesh();
    _query = dtAllocNavMeshQuery();
    // The order counts: the query and the crowd are both set up on a mesh that is already
    // initialised. If any step fails, all three pointers end up null, which the other methods take
    // as "no mesh".
    if (!_mesh || dtStatusFailed(_mesh->init(&params)) || !_query ||
        dtStatusFailed(_query->init(_mesh, 4096)) || !MakeCrowd(FirstCrowdCapacity)) {
        Log::Error("Navigation mesh could not be created.");
        dtFreeNavMeshQuery(_query);
        dtFreeNavMesh(_mesh);
        _query = nullptr;
        _mesh = nullptr;
        return false;
    }
    return true;
}

// Replaces the crowd with an empty one, so every agent index handed out before is void afterwards.
bool NavMesh::MakeCrowd(int capacity) {
    dtFreeCrowd(_crowd);
    _crowd = dtAllocCrowd();
    // The 2.0 is the largest agent radius the crowd is set up for.
    if (!_crowd || !_crowd->init(capacity, 2.0f, _mesh)) {
        dtFreeCrowd(_crowd);
        _crowd = nullptr;
        _crowdCapacity = 0;
        return false;
    }
    _crowdCapacity = capacity;
    // Avoidance presets, coarse to fine; slot 0 is never sampled (separation only).
    for (int q = 1; q <= 3; ++q) {
        // Each preset starts from slot 0's values, and its number is the avoidanceQuality that
        // CrowdParams passes on.
        dtObstacleAvoidanceParams p = *_crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = static_cast<unsigned char>(q == 1 ? 5 : q == 2 ? 7 : 7);
        p.adaptiveRings = static_cast<unsigned char>(q == 3 ? 3 : 2);
        p.adaptiveDepth = static_cast<unsigned char>(q);
        _crowd->setObstacleAvoidanceParams(q, &p);
    }
    return true;
}

// Doubles the capacity up to MaxAgents. Agents are not carried over: after true, and also after a
// growth that failed, they must be added again. Only the early return leaves the crowd as it was.
bool NavMesh::GrowCrowd() {
    if (!_crowd || _crowdCapacity >= MaxAgents) return false;
    if (MakeCrowd(std::min(MaxAgents, _crowdCapacity * 2))) return true;
    Log::Error("Navigation crowd could not grow.");
    MakeCrowd(FirstCrowdCapacity);
    return false;
}

// Without a crowd this is false, although AddAgent has no room to offer then either.
bool NavMesh::CrowdFull() const {
    return _crowd && AgentCount() >= _crowdCapacity;
}

std::vector<std::unique_ptr<NavTileBuild>> NavMesh::MakeBuilds(const glm::vec3& min,
                                                               const glm::vec3& max,
                                                               std::span<const NavShape> shapes) {
    std::vector<std::unique_ptr<NavTileBuild>> builds;
    if (!_mesh) return builds;
    const float tile = TileWorldSize();
    // The box becomes a range of tiles, clamped to the grid. With tiles of 32, a box from 30 to 70
    // past the origin touches tiles 0 to 2. A box wholly outside leaves the first index above the
    // last, so the loops do not run.
    const int x0 = std::max(0, static_cast<int>(std::floor((min.x - _origin.x) / tile)));
    const int z0 = std::max(0, static_cast<int>(std::floor((min.z - _origin.z) / tile)));
    const int x1 = std::min(_tilesX - 1, static_cast<int>(std::floor((max.x - _origin.x) / tile)));
    const int z1 = std::min(_tilesZ - 1, static_cast<int>(std::floor((max.z - _origin.z) / tile)));
    std::vector<NavTileBuild::Bounds> bounds;
    bounds.reserve(shapes.size());
    // Worked out once here rather than again for each tile, as every build gets the same shapes.
    for (const NavShape& s : shapes) bounds.push_back(NavTileBuild::BoundsOf(s));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
            // The newer shapes win: a queued build of the same tile would bring back what has
            // changed since.
            std::erase_if(_queued, [&](const std::unique_ptr<NavTileBuild>& b) {
                return b->TileX() == x && b->TileZ() == z;
            });
            auto build = std::make_unique<NavTileBuild>(_settings, _origin, x, z, shapes, bounds);
            if (!build->Ended()) {
                auto& memos = MemosOf(x, z);
                for (auto it = memos.begin(); it != memos.end(); ++it) {
                    if (!build->Replay(*it)) continue;
                    // The memo that fitted moves to the front and the others shift back, A B C
                    // becoming C A B. The list stays ordered by last use, so AddTile drops the one
                    // unused for longest.
                    std::rotate(memos.begin(), it, it + 1);
                    break;
                }
            }
            builds.push_back(std::move(build));
        }
    }
    return builds;
}

int NavMesh::BuildTiles(const glm::vec3& min, const glm::vec3& max,
                        std::span<const NavShape> shapes) {
    auto builds = MakeBuilds(min, max, shapes);
    // Every tile in the range is finished within this call, and the count includes tiles that end
    // up empty.
    for (const auto& build : builds) {
        build->Finish();
        AddTile(*build);
    }
    return static_cast<int>(builds.size());
}

int NavMesh::QueueTiles(const glm::vec3& min, const glm::vec3& max,
                        std::span<const NavShape> shapes, bool ahead) {
    auto builds = MakeBuilds(min, max, shapes);
    const int queued = static_cast<int>(builds.size());
    // MakeBuilds has already removed older queued builds of these tiles, so a tile is queued at
    // most once. Builds put ahead keep their own order among themselves.
    _queued.insert(ahead ? _queued.begin() : _queued.end(), std::make_move_iterator(builds.begin()),
                   std::make_move_iterator(builds.end()));
    return queued;
}

// Spends at most the given number of stages, front tile first. With 5 stages and two tiles that
// need 3 each, the first is added and the second waits with 2 done; the next call goes on from
// there.
int NavMesh::StepQueuedTiles(int stages) {
    int added = 0;
    while (stages > 0 && !_queued.empty()) {
        NavTileBuild& build = *_queued.front();
        // A tile with nothing to build ends at once and costs no stage.
        if (!build.Ended()) {
            build.Step();
            --stages;
        }
        if (build.Ended()) {
            AddTile(build);
            // Erasing destroys the build that the reference names, so this comes after its last
            // use.
            _queued.erase(_queued.begin());
            ++added;
        }
    }
    return added;
}

void NavMesh::AddTile(NavTileBuild& build) {
    // The remembered polygon may belong to the tile about to be removed.
    _lastFound.valid = false;
    if (auto memo = build.TakeMemo()) {
        auto& memos = MemosOf(build.TileX(), build.TileZ());
        // Newest first; a list grown past its limit loses its last, least recently used memo.
        memos.insert(memos.begin(), std::move(memo));
        if (memos.size() > MemosPerTile) memos.pop_back();
    }
    // The old tile goes in the same step: a tile that now holds nothing walkable stays empty,
    // and no frame sees the tile missing while its new one is built.
    _mesh->removeTile(_mesh->getTileRefAt(build.TileX(), build.TileZ(), 0), nullptr, nullptr);
    int size = 0;
    unsigned char* data = build.TakeData(size);
    // With DT_TILE_FREE_DATA the mesh owns the buffer once the tile is in and frees it on removal.
    // When adding fails, ownership stays here and the buffer is freed by hand.
    if (data && dtStatusFailed(_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr)))
        dtFree(data);
}

int NavMesh::TileCount() const {
    if (!_mesh) return 0;
    // The const pointer selects Detour's public getTile; the non-const overload is private.
    const dtNavMesh* mesh = _mesh;
    int n = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Slots without a tile have no header, so it is tested before the polygon count.
        if (tile && tile->header && tile->header->polyCount > 0) ++n;
    }
    return n;
}

bool NavMesh::FindPoly(const glm::vec3& point, const glm::vec3& halfExtents, unsigned int& ref,
                       glm::vec3& nearest) const {
    if (!_query) return false;
    // A crowd chasing one player asks for the polygon under the same point once per creature
    // each frame; the mesh answers the same until a tile changes.
    FoundPoly& last = _lastFound;
    // Both point and box must match exactly, since a wider box could find a polygon where a
    // smaller one found none.
    if (last.valid && last.point == point && last.halfExtents == halfExtents) {
        ref = last.ref;
        if (ref != 0) nearest = last.nearest;
        return ref != 0;
    }
    ref = 0;
    float out[3];
    // Detour reports success even when the box holds no polygon, so the reference has to be
    // checked too.
    if (dtStatusFailed(
            _query->findNearestPoly(&point.x, &halfExtents.x, _filter.get(), &ref, out)) ||
        ref == 0) {
        ref = 0;
    } else {
        nearest = glm::vec3(out[0], out[1], out[2]);
    }
    // A miss is remembered as well, with reference 0, so repeated lookups off the mesh cost no new
    // search. Its nearest point is meaningless and is never handed out.
    last = {point, halfExtents, nearest, ref, true};
    return ref != 0;
}

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, glm::vec3& out) const {
    unsigned int ref = 0;
    glm::vec3 nearest;
    if (!FindPoly(point, glm::vec3(maxDistance), ref, nearest)) return false;
    // The search box reaches further at its corners than maxDistance. With a limit of 2, a point
    // 1.9 away in both x and z is found, but lies about 2.7 off and is refused.
    if (glm::distance(nearest, point) > maxDistance) return false;
    out = nearest;
    return true;
}

bool NavMesh::SampleInBox(const glm::vec3& point, const glm::vec3& halfExtents,
                          glm::vec3& out) const {
    unsigned int ref = 0;
    // No distance check here, unlike SamplePosition; out is written only when a polygon is found.
    return FindPoly(point, halfExtents, ref, out);
}

bool NavMesh::RandomPointAround(const glm::vec3& centre, float radius, Random& random,
                                glm::vec3& out) const {
    unsigned int start = 0;
    glm::vec3 nearest;
    if (!FindPoly(centre, glm::vec3(2.0f, 4.0f, 2.0f), start, nearest)) return false;
    t_random = &random;
    unsigned int ref = 0;
    float pt[3];
    // The radius limits which polygons the search may reach, not the point itself, so the result
    // can lie somewhat outside the circle.
    const dtStatus status = _query->findRandomPointAroundCircle(
        start, &nearest.x, radius, _filter.get(), DrawRandom, &ref, pt);
    t_random = nullptr;
    if (dtStatusFailed(status) || ref == 0) return false;
    out = glm::vec3(pt[0], pt[1], pt[2]);
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it tight into
// corners. False does not always mean no corners: a route that stops short still fills them, so a
// caller can walk as far as it goes.
bool NavMesh::FindPath(const glm::vec3& from, const glm::vec3& to,
                       std::vector<glm::vec3>& corners) const {
    corners.clear();
    unsigned int startRef = 0, endRef = 0;
    glm::vec3 start, end;
    const glm::vec3 extents(2.0f, 4.0f, 2.0f);
    if (!FindPoly(from, extents, startRef, start) || !FindPoly(to, extents, endRef, end))
        return false;
    std::array<dtPolyRef, MaxPathPolys> path;
    int count = 0;
    if (dtStatusFailed(_query->findPath(startRef, endRef, &start.x, &end.x, _filter.get(),
                                        path.data(), &count, MaxPathPolys)) ||
        count == 0)
        return false;
    std::array<float, MaxPathPolys * 3> straight;
    int nstraight = 0;
    glm::vec3 goal = end;
    // Detour also succeeds with a partial path, which shows only by its last polygon not being the
    // goal's.
    if (path[count - 1] != endRef) {
        // Cut off: the path ends at the nearest point of the last polygon it reached.
        _query->closestPointOnPoly(path[count - 1], &end.x, &goal.x, nullptr);
    }
    _query->findStraightPath(&start.x, &goal.x, path.data(), count, straight.data(), nullptr,
                             nullptr, &nstraight, MaxPathPolys);
    for (int i = 0; i < nstraight; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return path[count - 1] == endRef;
}

namespace {

dtCrowdAgentParams CrowdParams(const NavAgentParams& p) {
    dtCrowdAgentParams a{};
    a.radius = p.radius;
    a.height = p.height;
    a.maxAcceleration = p.maxAcceleration;
    a.maxSpeed = p.maxSpeed;
    // Neighbours and walls are looked for within a body and a half of clearance: a pack closes
    // in on one player, and every agent inside the range is weighed by every other each step.
    a.collisionQueryRange = p.radius * 4.0f;
    // A radius of 0.5 gives a range of 15 here and a neighbour range of 2 above.
    a.pathOptimizationRange = p.radius * 30.0f;
    a.separationWeight = 2.0f;
    a.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                    DT_CROWD_OPTIMIZE_TOPO;
    // Clamped to the preset slots that MakeCrowd fills. Quality 0 leaves the avoidance flag off,
    // so such an agent only keeps its distance by separation.
    const int quality = std::clamp(p.avoidanceQuality, 0, 3);
    if (quality > 0) a.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    a.obstacleAvoidanceType = static_cast<unsigned char>(quality);
    a.queryFilterType = 0;
    return a;
}

}  // namespace

// Returns the agent's index, or -1 without a crowd, with no mesh within 2 units, or when the crowd
// is full. The index holds until RemoveAgent or until the crowd is made anew.
int NavMesh::AddAgent(const glm::vec3& position, const NavAgentParams& params) {
    if (!_crowd) return -1;
    glm::vec3 onMesh;
    if (!SamplePosition(position, 2.0f, onMesh)) return -1;
    const dtCrowdAgentParams p = CrowdParams(params);
    return _crowd->addAgent(&onMesh.x, &p);
}

void NavMesh::RemoveAgent(int agent) {
    // The slot becomes free, and a later AddAgent may hand out the same index for another agent.
    if (AgentValid(agent)) _crowd->removeAgent(agent);
}

void NavMesh::SetAgentParams(int agent, const NavAgentParams& params) {
    if (!AgentValid(agent)) return;
    const dtCrowdAgentParams p = CrowdParams(params);
    // Replaces only the parameters; the agent keeps its place, velocity and target.
    _crowd->updateAgentParameters(agent, &p);
}

// Takes the cheapest way that works: move the stored goal of a partial path, slide the end of a
// complete one, or request a new search. The distance is measured from the last stored goal, which
// each slide moves along, so a goal creeping 0.2 a frame need never start a search.
bool NavMesh::SetAgentTarget(int agent, const glm::vec3& goal) {
    if (!AgentValid(agent)) return false;
    dtCrowdAgent* a = _crowd->getEditableAgent(agent);
    const glm::vec3 current(a->targetPos[0], a->targetPos[1], a->targetPos[2]);
    // A goal that only crept (a chased player) slides the end of the path along the surface
    // instead of searching anew each frame.
    if (a->targetState == DT_CROWDAGENT_TARGET_VALID && a->corridor.getPathCount() > 0 &&
        glm::distance(current, goal) < 1.0f) {
        if (a->partial) {
            // Cut off (a player behind a sealed wall): the crowd looks for the way again each
            // second by itself; a search for every step of the goal would find the same wall.
            unsigned int ref = 0;
            glm::vec3 nearest;
            if (!FindPoly(goal, glm::vec3(1.0f, 2.0f, 1.0f), ref, nearest)) return false;
            // Position and polygon are set together, because the crowd's own next search heads for
            // both.
            dtVcopy(a->targetPos, &nearest.x);
            a->targetRef = ref;
            return true;
        }
        // When the slide fails, control falls through to the full request below.
        if (a->corridor.moveTargetPosition(&goal.x, _query, _filter.get())) {
            dtVcopy(a->targetPos, a->corridor.getTarget());
            a->targetRef = a->corridor.getLastPoly();
            return true;
        }
    }
    unsigned int ref = 0;
    glm::vec3 nearest;
    // A goal with no mesh near it is refused, and the agent keeps the target it had.
    if (!FindPoly(goal, glm::vec3(1.0f, 2.0f, 1.0f), ref, nearest)) return false;
    return _crowd->requestMoveTarget(agent, ref, &nearest.x);
}

void NavMesh::ClearAgentTarget(int agent) {
    // The agent keeps its slot and slows down by its acceleration, unlike the instant stop in
    // SetAgentVelocity.
    if (AgentValid(agent)) _crowd->resetMoveTarget(agent);
}

void NavMesh::SetAgentVelocity(int agent, const glm::vec3& velocity) {
    if (!AgentValid(agent)) return;
    // Puts the agent into velocity mode, which gives up its path target until SetAgentTarget is
    // called again.
    _crowd->requestMoveVelocity(agent, &velocity.x);
    if (velocity == glm::vec3(0.0f)) {
        // Stopping is at once, as a brake, not the crowd's gradual acceleration.
        dtCrowdAgent* a = _crowd->getEditableAgent(agent);
        // The actual, the avoidance-adjusted and the desired velocity all go, or the next step
        // would still carry some motion over.
        dtVset(a->vel, 0, 0, 0);
        dtVset(a->nvel, 0, 0, 0);
        dtVset(a->dvel, 0, 0, 0);
    }
}

glm::vec3 NavMesh::AgentPosition(int agent) const {
    // An invalid agent reads as the origin, which is also a possible position; AgentValid tells
    // the two apart.
    if (!AgentValid(agent)) return glm::vec3(0.0f);
    const float* p = _crowd->getAgent(agent)->npos;
    return {p[0], p[1], p[2]};
}

glm::vec3 NavMesh::AgentVelocity(int agent) const {
    if (!AgentValid(agent)) return glm::vec3(0.0f);
    const float* v = _crowd->getAgent(agent)->vel;
    return {v[0], v[1], v[2]};
}

bool NavMesh::AgentPathPending(int agent) const {
    if (!AgentValid(agent)) return false;
    const unsigned char s = _crowd->getAgent(agent)->targetState;
    // A failed request is not pending either, so false alone does not mean that a path was found.
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMesh::AgentPathComplete(int agent) const {
    if (!AgentValid(agent)) return false;
    const dtCrowdAgent* a = _crowd->getAgent(agent);
    // A partial path is valid to the crowd but ends short of the goal, hence the second test.
    return a->targetState == DT_CROWDAGENT_TARGET_VALID && !a->partial;
}

// Adds up the way along the few corners the crowd keeps ahead of the agent. With the agent at 0,
// corners at 3 and 7 and the target at 12 on one line, that is 3 + 4 + 5 = 12.
float NavMesh::AgentRemainingDistance(int agent, const glm::vec3& target) const {
    if (!AgentValid(agent)) return 0.0f;
    const dtCrowdAgent* a = _crowd->getAgent(agent);
    if (a->targetState == DT_CROWDAGENT_TARGET_NONE ||
        a->targetState == DT_CROWDAGENT_TARGET_VELOCITY)
        return 0.0f;
    glm::vec3 at(a->npos[0], a->npos[1], a->npos[2]);
    float total = 0.0f;
    for (int i = 0; i < a->ncorners; ++i) {
        const glm::vec3 c(a->cornerVerts[i * 3], a->cornerVerts[i * 3 + 1],
                          a->cornerVerts[i * 3 + 2]);
        total += glm::distance(at, c);
        at = c;
        // This corner is the path's end, so the target passed in is not needed.
        if (a->cornerFlags[i] & DT_STRAIGHTPATH_END) return total;
    }
    // The corners end before the goal: the rest counts as a straight line.
    return total + glm::distance(at, target);
}

bool NavMesh::AgentValid(int agent) const {
    // The range is tested before the slot is read. Detour's agent count is the number of slots,
    // not of agents in use, so the active flag must be checked as well.
    return _crowd && agent >= 0 && agent < _crowd->getAgentCount() &&
           _crowd->getAgent(agent)->active;
}

bool NavMesh::AgentOnMesh(int agent) const {
    // Detour marks an agent invalid when it can find no polygon for it, though its slot stays
    // active.
    return AgentValid(agent) && _crowd->getAgent(agent)->state != DT_CROWDAGENT_STATE_INVALID;
}

int NavMesh::AgentCount() const {
    if (!_crowd) return 0;
    int n = 0;
    for (int i = 0; i < _crowd->getAgentCount(); ++i) n += _crowd->getAgent(i)->active ? 1 : 0;
    return n;
}

void NavMesh::UpdateCrowd(float dt) {
    // Written this way round, the test also turns away a NaN step.
    if (!_crowd || !(dt > 0.0f)) return;
    // The shortcut to a visible corner further on is a raycast per agent; taken by a few
    // agents in turn each step, every agent still looks again several times a second, which
    // a walker cannot tell apart from every frame.
    const int turn = _crowdStep++ % VisibilityShortcutTurns;
    for (int i = 0; i < _crowd->getAgentCount(); ++i) {
        dtCrowdAgent* a = _crowd->getEditableAgent(i);
        if (!a->active) continue;
        if (i % VisibilityShortcutTurns == turn) {
            // Overrides the flag that CrowdParams sets for every agent, so it must be renewed
            // before each update.
            a->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        } else {
            a->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
        }
    }
    _crowd->update(dt, nullptr);
}

}  // namespace islands
