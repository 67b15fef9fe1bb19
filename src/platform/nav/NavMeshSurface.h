#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

#include <string>
#include <vector>

namespace islands {

/// The walkable surface of a scene: a tiled navigation mesh over an authored box, built when
/// it starts from the solid colliders of the chosen layers (their tops are walked on, their
/// sides block). A part of the world that moved (a platform in place, an obstacle gone) is
/// brought up to date by rebuilding the tiles under it: at once, or queued and built a few
/// Recast stages a frame, so a whole chunk's tiles never stall one frame.
class NavMeshSurface final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    NavMesh& Mesh() { return _mesh; }
    const NavMesh& Mesh() const { return _mesh; }
    /// Builds every tile from what stands now; returns the tiles built.
    int Build();
    /// Rebuilds the tiles the box touches from what stands now.
    int RebuildTiles(const glm::vec3& min, const glm::vec3& max);
    /// Rebuilds the tiles under the solid colliders of an object's tree (and one cell around).
    int RebuildTilesUnder(const Object& root);
    /// Queues the same rebuild from what stands now; the tiles swap in over the next frames,
    /// `_tileStagesPerFrame` stages a frame. Returns the tiles queued.
    int QueueRebuildTilesUnder(const Object& root);
    /// Queues a rebuild of the tiles the box touches from what stands now, ahead of the tiles
    /// already queued. Returns the tiles queued.
    int QueueRebuildTiles(const glm::vec3& min, const glm::vec3& max);
    /// The solids the mesh is built from, within a box.
    std::vector<NavShape> CollectShapes(const glm::vec3& min, const glm::vec3& max) const;
    LayerMask Layers() const { return _mask; }

private:
    bool EnsureInit();
    // The box under an object tree's solid colliders, one cell around; false with none.
    bool BoundsUnder(const Object& root, glm::vec3& min, glm::vec3& max) const;
    int Queue(const glm::vec3& min, const glm::vec3& max, bool ahead);

    glm::vec3 _boundsMin{-50.0f, -10.0f, -50.0f};
    glm::vec3 _boundsMax{50.0f, 20.0f, 50.0f};
    std::vector<std::string> _layers;
    NavBuildSettings _settings;
    // Recast's passes over one tile take a few tenths of a millisecond each.
    int _tileStagesPerFrame = 3;
    LayerMask _mask = 0xFFFFFFFFu;
    NavMesh _mesh;
};

}  // namespace islands
