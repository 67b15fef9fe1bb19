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
    for (NavMeshAgent* agent : _agents) agent->BeforeCrowdStep();
    _surface->Mesh().UpdateCrowd(dt);
    for (NavMeshAgent* agent : _agents) agent->AfterCrowdStep();
}

}  // namespace islands
