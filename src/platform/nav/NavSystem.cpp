#include "platform/nav/NavSystem.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

#include <algorithm>

namespace islands {

NavSystem::NavSystem(Engine& engine) {
    engine.AddFrameHook([this](float dt, float) { Step(dt); });
}

void NavSystem::SetSurface(NavMeshSurface* surface) {
    if (_surface == surface) return;
    // Agents placed on the old surface are placed again on the new one.
    for (NavMeshAgent* agent : _agents) agent->Unplace();
    _surface = surface;
}

void NavSystem::RemoveSurface(NavMeshSurface& surface) {
    if (_surface == &surface) SetSurface(nullptr);
}

void NavSystem::Register(NavMeshAgent& agent) {
    if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end())
        _agents.push_back(&agent);
}

void NavSystem::Unregister(NavMeshAgent& agent) {
    std::erase(_agents, &agent);
}

bool NavSystem::GrowCrowd() {
    if (!_surface || !_surface->Mesh().GrowCrowd()) return false;
    for (NavMeshAgent* agent : _agents) agent->Replace();
    return true;
}

void NavSystem::Step(float dt) {
    if (!_surface || !_surface->Mesh().IsInitialized()) return;
    _sinceStep += dt;
    // A pack's steering is most of a frame's cost: stepping it at a walker's pace rather than
    // the screen's halves that, and gliding between the steps keeps the motion smooth. (The
    // margin lets two 60 Hz frames make one step despite rounding.)
    if (_sinceStep < CrowdStepSeconds * 0.99f) {
        for (NavMeshAgent* agent : _agents) agent->Glide(_sinceStep);
        return;
    }
    const float step = _sinceStep;
    _sinceStep = 0.0f;
    for (NavMeshAgent* agent : _agents) agent->BeforeCrowdStep();
    _surface->Mesh().UpdateCrowd(step);
    for (NavMeshAgent* agent : _agents) agent->AfterCrowdStep(step);
}

}  // namespace islands
