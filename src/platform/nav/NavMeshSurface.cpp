/*
 * Owns the navigation mesh and feeds it the scene's solid colliders as shapes. RebuildTiles builds
 * the tiles of a box within the call, while Queue hands them to the mesh for Update to work off a
 * few stages a frame. Both set the mesh up on first use, collect shapes from a wider box, and tell
 * the navigation system what was taken in so that obstacles reset their baselines. Agents hear of
 * new tiles only once those are in the mesh.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsTypes.h"

namespace islands {

void NavMeshSurface::Describe(Fields& f) {
    // What a walkable world can use: within the physics world's extent, cells of 10 cm and up
    // and tiles of at most 1024 cells, so the tile grid's count fits an int and no tile asks
    // Recast for more than a few megabytes.
    constexpr Fields::Range World{-MaxShapeExtent, MaxShapeExtent};
    f.Field("_boundsMin", _boundsMin, World);
    f.Field("_boundsMax", _boundsMax, World);
    f.Field("_layers", _layers);
    f.Field("_cellSize", _settings.cellSize, {0.1, 10.0});
    f.Field("_cellHeight", _settings.cellHeight, {0.05, 10.0});
    f.Field("_tileSize", _settings.tileSize, {8.0, 1024.0});
    f.Field("_agentRadius", _settings.agentRadius, Fields::Range::NonNegative(10.0));
    f.Field("_agentHeight", _settings.agentHeight, Fields::Range::Positive(20.0));
    f.Field("_agentMaxClimb", _settings.agentMaxClimb, Fields::Range::NonNegative(10.0));
    f.Field("_agentMaxSlope", _settings.agentMaxSlope, {0.0, 90.0});
    f.Field("_tileStagesPerFrame", _tileStagesPerFrame, Fields::Range{1.0, 64.0});
    f.Operation("Build", [this] { Build(); });
}

// Runs before each build and does its work until Init succeeds once; after that, changed bounds,
// layers or settings no longer reach the mesh. With no layer names the mask keeps its default.
bool NavMeshSurface::EnsureInit() {
    if (_mesh.IsInitialized()) return true;
    if (!_layers.empty()) {
        // Starts from nothing, so only named layers count. An unknown name is logged and skipped,
        // and if none is known no collider is collected.
        _mask = 0;
        for (const std::string& name : _layers) {
            const int layer = GetEngine().GetLayers().NameToLayer(name);
            if (layer < 0) {
                Log::Error("NavMeshSurface '" + GetObject().Path() + "': unknown layer '" + name +
                           "'.");
                continue;
            }
            _mask |= LayerBit(static_cast<std::uint32_t>(layer));
        }
    }
    if (!_mesh.Init(_boundsMin, _boundsMax, _settings)) return false;
    // The system gets the surface only after Init has succeeded, so a failed set-up does not
    // register it here.
    NavSystem::Of(GetEngine()).SetSurface(this);
    return true;
}

void NavMeshSurface::Start() {
    Build();
}

void NavMeshSurface::Update() {
    // A call may finish no tile at all, as a build takes several stages; agents are told only when
    // one was swapped in.
    if (_mesh.QueuedTileCount() > 0 && _mesh.StepQueuedTiles(_tileStagesPerFrame) > 0)
        NavSystem::Of(GetEngine()).TilesChanged();
}

void NavMeshSurface::OnDestroy() {
    NavSystem::Of(GetEngine()).RemoveSurface(*this);
}

int NavMeshSurface::Build() {
    return RebuildTiles(_boundsMin, _boundsMax);
}

int NavMeshSurface::RebuildTiles(const glm::vec3& min, const glm::vec3& max) {
    if (!EnsureInit()) return 0;
    // Shapes up to a cell beyond the box: their sides still shape the tiles' borders.
    const glm::vec3 margin(_mesh.TileWorldSize());
    // With the default settings the margin is 0.25 * 60 = 15 units on each side. Only the shapes
    // come from the wider box; the tiles rebuilt are those of the box itself.
    const std::vector<NavShape> shapes = CollectShapes(min - margin, max + margin);
    const int built = _mesh.BuildTiles(min, max, shapes);
    // Sent even when no tile was built, whereas agents look for their paths again only if some
    // were.
    NavSystem::Of(GetEngine()).TakenIn(min, max);
    if (built > 0) NavSystem::Of(GetEngine()).TilesChanged();
    return built;
}

// Inactive and trigger colliders count too, so the box may be larger than what the tiles will
// hold. Without a single piece it returns false and leaves min and max unset.
bool NavMeshSurface::BoundsUnder(const Object& root, glm::vec3& min, glm::vec3& max) const {
    glm::vec3 lo(1e30f), hi(-1e30f);
    std::vector<Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    for (const Collider* c : colliders) {
        for (const CompoundChild& piece : c->WorldShapes()) {
            // A radius that covers the piece however it is turned: half extents of (3, 0, 4) alone
            // give 5. Too large only means a few more tiles.
            const float r = glm::length(piece.shape.halfExtents) + piece.shape.radius +
                            0.5f * piece.shape.height;
            lo = glm::min(lo, piece.position - glm::vec3(r));
            hi = glm::max(hi, piece.position + glm::vec3(r));
        }
    }
    if (lo.x > hi.x) return false;
    const glm::vec3 cell(_settings.cellSize);
    min = lo - cell;
    max = hi + cell;
    return true;
}

int NavMeshSurface::RebuildTilesUnder(const Object& root) {
    glm::vec3 min, max;
    return BoundsUnder(root, min, max) ? RebuildTiles(min, max) : 0;
}

int NavMeshSurface::QueueRebuildTilesUnder(const Object& root) {
    glm::vec3 min, max;
    // A whole tree waits behind the builds already queued; QueueRebuildTiles puts its box ahead of
    // them.
    return BoundsUnder(root, min, max) ? Queue(min, max, false) : 0;
}

int NavMeshSurface::QueueRebuildTiles(const glm::vec3& min, const glm::vec3& max) {
    return Queue(min, max, true);
}

// The shapes are gathered now, not when the tile is built. No TilesChanged is sent, because the
// mesh still holds the old tiles until Update swaps in the new ones.
int NavMeshSurface::Queue(const glm::vec3& min, const glm::vec3& max, bool ahead) {
    if (!EnsureInit()) return 0;
    const glm::vec3 margin(_mesh.TileWorldSize());
    const std::vector<NavShape> shapes = CollectShapes(min - margin, max + margin);
    const int queued = _mesh.QueueTiles(min, max, shapes, ahead);
    // The tiles will hold the shapes as they stand now: an obstacle that moves later is a
    // change of its own, queued again over the queued tile.
    NavSystem::Of(GetEngine()).TakenIn(min, max);
    return queued;
}

std::vector<NavShape> NavMeshSurface::CollectShapes(const glm::vec3& min,
                                                    const glm::vec3& max) const {
    std::vector<NavShape> out;
    std::vector<Collider*> colliders;
    GetObject().GetScene().FindComponents(colliders);
    // Brings physics up to date with the transforms before the world shapes are read, so objects
    // moved this frame are taken where they now stand.
    PhysicsSystem::Of(GetEngine()).SyncTransforms();
    for (const Collider* c : colliders) {
        // Dynamic bodies are left out because the simulation keeps moving them, and triggers
        // because they block nothing.
        if (!c->IsActiveAndEnabled() || c->IsTrigger() || c->Kind() == BodyKind::Dynamic) continue;
        if (!(_mask & LayerBit(static_cast<std::uint32_t>(c->GetObject().Layer())))) continue;
        for (const CompoundChild& piece : c->WorldShapes()) {
            const float r = glm::length(piece.shape.halfExtents) + piece.shape.radius +
                            0.5f * piece.shape.height;
            const glm::vec3 lo = piece.position - glm::vec3(r), hi = piece.position + glm::vec3(r);
            // Height is not tested: a tile covers its patch of ground at all levels, so a piece
            // far above or below the box still belongs to it. The radius makes this a loose test
            // that may let in a piece just outside.
            if (lo.x > max.x || hi.x < min.x || lo.z > max.z || hi.z < min.z) continue;
            out.push_back({piece.shape, piece.position, piece.rotation});
        }
    }
    return out;
}

ISLANDS_REGISTER_COMPONENT(NavMeshSurface)

}  // namespace islands
