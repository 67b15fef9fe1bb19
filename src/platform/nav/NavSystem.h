#pragma once

#include "platform/core/Engine.h"

#include <vector>

namespace islands {

class NavMeshAgent;
class NavMeshSurface;

/// The engine's navigation (an engine service): the surface agents walk on, and the crowd's
/// step once a frame, after the components' Update (they set destinations; the agents move
/// and their objects follow).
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
    float _sinceStep = 0.0f;
    NavMeshSurface* _surface = nullptr;
    std::vector<NavMeshAgent*> _agents;
};

}  // namespace islands
