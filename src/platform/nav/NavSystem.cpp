#include "platform/nav/NavSystem.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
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
    // A new surface is built from what stands.
    _changed.clear();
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

void NavSystem::Register(NavMeshObstacle& obstacle) {
    if (std::find(_obstacles.begin(), _obstacles.end(), &obstacle) == _obstacles.end())
        _obstacles.push_back(&obstacle);
}

void NavSystem::Unregister(NavMeshObstacle& obstacle) {
    std::erase(_obstacles, &obstacle);
}

void NavSystem::MarkChanged(const glm::vec3& min, const glm::vec3& max) {
    _changed.emplace_back(min, max);
}

void NavSystem::TakenIn(const glm::vec3& min, const glm::vec3& max) {
    for (NavMeshObstacle* obstacle : _obstacles) obstacle->TakenIn(min, max);
}

void NavSystem::RebuildChanged() {
    if (_changed.empty()) return;
    // Boxes that meet (a wall's old and new place, a pit's four sides) become one, so no tile
    // is built twice in a frame.
    auto meet = [](const auto& a, const auto& b) {
        return a.first.x <= b.second.x && b.first.x <= a.second.x && a.first.z <= b.second.z &&
               b.first.z <= a.second.z;
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < _changed.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < _changed.size(); ++j) {
                if (!meet(_changed[i], _changed[j])) continue;
                _changed[i].first = glm::min(_changed[i].first, _changed[j].first);
                _changed[i].second = glm::max(_changed[i].second, _changed[j].second);
                _changed.erase(_changed.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
    // A box's edge on a tile's border still changes the next tile's walls: a cell around it.
    // The tiles are queued, not built here: a pit's wall rising under several tiles cost a
    // frame of 7 to 11 ms built at once. Queued ahead of a chunk's tiles, they swap in over
    // the next few frames, a fixed number of stages a frame.
    const glm::vec3 cell(_surface->Mesh().Settings().cellSize);
    for (const auto& [lo, hi] : _changed)
        _obstacleTiles += _surface->QueueRebuildTiles(lo - cell, hi + cell);
    _changed.clear();
}

void NavSystem::TilesChanged() {
    for (NavMeshAgent* agent : _agents) agent->TilesChanged();
}

bool NavSystem::GrowCrowd() {
    if (!_surface || !_surface->Mesh().GrowCrowd()) return false;
    for (NavMeshAgent* agent : _agents) agent->Replace();
    return true;
}

void NavSystem::Step(float dt) {
    if (!_surface || !_surface->Mesh().IsInitialized()) return;
    // What moved this frame is in the surface before any agent steps on it.
    for (std::size_t i = 0; i < _obstacles.size(); ++i) _obstacles[i]->Check(dt);
    RebuildChanged();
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
