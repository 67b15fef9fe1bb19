#pragma once

#include "platform/core/Engine.h"

#include <glm/glm.hpp>

#include <utility>
#include <vector>

namespace islands {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

/// The engine's navigation (an engine service): the surface agents walk on, the obstacles
/// that change it, and the crowd's step once a frame, after the components' Update (they set
/// destinations; the surface takes in what moved; the agents move and their objects follow).
class NavSystem {
public:
    explicit NavSystem(Engine& engine);
    static NavSystem& Of(Engine& engine) { return engine.Service<NavSystem>(); }

    /// The surface that serves the agents; the latest built one.
    NavMeshSurface* Surface() const { return _surface; }
    void SetSurface(NavMeshSurface* surface);
    void RemoveSurface(NavMeshSurface& surface);

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    const std::vector<NavMeshAgent*>& Agents() const { return _agents; }

    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    /// The tiles the box touches are queued for a rebuild at the next frame hook, ahead of
    /// the surface's other queued tiles; boxes that meet are queued as one.
    void MarkChanged(const glm::vec3& min, const glm::vec3& max);
    /// The surface rebuilt the tiles the box touches: the obstacles there are in it as they
    /// stand now.
    void TakenIn(const glm::vec3& min, const glm::vec3& max);
    /// Tiles of the surface swapped in (see NavMeshAgent::TilesChanged).
    void TilesChanged();
    /// Tiles queued for rebuilds for obstacles so far.
    int ObstacleTilesRebuilt() const { return _obstacleTiles; }

    /// For an agent that found the crowd full: makes it bigger and places again, where they
    /// stand, the agents that were on it (their paths are looked for anew). False when the
    /// crowd cannot grow.
    bool GrowCrowd();

    /// The crowd steps at most this often; between its steps the agents' objects glide from
    /// where the step before last left them to where the last one did.
    static constexpr float CrowdStepSeconds = 1.0f / 30.0f;

    /// A frame of dt seconds; a frame hook calls it with the scaled frame time. The crowd
    /// steps by all the time since its last step once that reaches CrowdStepSeconds.
    void Step(float dt);

private:
    void RebuildChanged();

    float _sinceStep = 0.0f;
    NavMeshSurface* _surface = nullptr;
    std::vector<NavMeshAgent*> _agents;
    std::vector<NavMeshObstacle*> _obstacles;
    std::vector<std::pair<glm::vec3, glm::vec3>> _changed;
    int _obstacleTiles = 0;
};

}  // namespace islands
