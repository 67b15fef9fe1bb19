/*
 * Steers a creature through its navigation agent, either to random points around its start or
 * after its prey. MoveTo and MoveToPrey first turn the wanted place into a point on the walkable
 * surface, with the start position as the fallback, and both end in GoTo, which gives the agent
 * its order. The start position must be recorded before any of this, which Awake does through
 * Init.
 */
#include "enemies/EnemyMovementController.h"

#include "core/MyUtility.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"

#include <cmath>

namespace islands {

void EnemyMovementController::Describe(Fields& f) {
    f.Field("_walkSpeed", _walkSpeed);
    f.Field("_runSpeed", _runSpeed);
    f.Field("_wanderingRadius", _wanderingRadius);
    f.Field("_velocityThreshold", _velocityThreshold);
    f.Field("_navSampleMaxDistance", _navSampleMaxDistance);
    f.Field("_preyReach", _preyReach, Fields::Range::NonNegative());
}

void EnemyMovementController::Awake() {
    Init();
}

void EnemyMovementController::Init() {
    _isInit = true;
    _startPosition = GetTransform().Position();
}

NavMeshAgent* EnemyMovementController::Agent() {
    if (!_agent) _agent = GetComponent<NavMeshAgent>();
    return _agent;
}

void EnemyMovementController::MoveToNextWanderingPoint() {
    // Covers a call that comes before Awake; without it the creature would wander around the
    // world's origin.
    if (!_isInit) Init();
    if (NavMeshAgent* agent = Agent()) agent->SetSpeed(_walkSpeed);
    Random& random = GetEngine().GetRandom();
    // A uniform point on the unit sphere, flattened: a random heading.
    const float z = random.Range(-1.0f, 1.0f);
    const float angle = random.Range(0.0f, 6.2831853f);
    // Rounding can push the difference just below zero, and the root of a negative number would be
    // NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 direction(r * std::cos(angle), z, r * std::sin(angle));
    direction.y = 0.0f;
    // A point at a pole has no heading; any will do rather than a point at NaN.
    direction = glm::dot(direction, direction) > 1e-8f ? MyUtility::NeglectY(direction)
                                                       : glm::vec3(1.0f, 0.0f, 0.0f);
    // Measured from the start position rather than the present one, so repeated wandering does not
    // drift away from home.
    _wanderingPoint = _startPosition + direction * _wanderingRadius;
    MoveTo(_wanderingPoint);
}

bool EnemyMovementController::IsCurrentMovePointReached() {
    NavMeshAgent* agent = Agent();
    // With no agent there is nothing to wait for, so the point counts as reached.
    if (!agent) return true;
    // Until the path is ready, the remaining distance says nothing about arrival.
    if (agent->PathPending()) return false;
    if (agent->RemainingDistance() > agent->StoppingDistance()) return false;
    const glm::vec3 v = agent->Velocity();
    // The squared speed is compared, so a threshold of 0.5 lets through speeds up to about 0.71.
    return glm::dot(v, v) <= _velocityThreshold;
}

void EnemyMovementController::MoveToPrey(const glm::vec3& destination, bool isDamaged) {
    if (NavMeshAgent* agent = Agent()) agent->SetSpeed(isDamaged ? _walkSpeed : _runSpeed);
    glm::vec3 goal;
    // The goal already lies on the surface, so it goes straight to GoTo. MoveTo would only sample
    // it again.
    GoTo(PreyGoal(destination, goal) ? goal : _startPosition);
}

bool EnemyMovementController::PreyGoal(const glm::vec3& prey, glm::vec3& goal) {
    if (!_nav) _nav = &NavSystem::Of(GetEngine());
    NavMeshSurface* surface = _nav->Surface();
    if (!surface) return false;
    const NavMesh& mesh = surface->Mesh();
    // The short search comes first and settles the usual case of a prey on the ground. The wider
    // box is tried only when that fails, and only if it reaches further than the first search did.
    return mesh.SamplePosition(prey, _navSampleMaxDistance, goal) ||
           (_preyReach > _navSampleMaxDistance &&
            mesh.SampleInBox(prey, glm::vec3(_preyReach), goal));
}

bool EnemyMovementController::IsTargetReached(const glm::vec3& target, float maxDistance) const {
    return glm::distance(target, GetTransform().Position()) <= maxDistance;
}

void EnemyMovementController::Stop() {
    NavMeshAgent* agent = Agent();
    // Stopping is skipped for a disabled agent, as after DisableNavigation, so a late call does
    // not touch it.
    if (!agent || !agent->Enabled()) return;
    agent->SetIsStopped(true);
    agent->SetVelocity(glm::vec3(0.0f));
}

void EnemyMovementController::DisableNavigation() {
    if (NavMeshAgent* agent = Agent()) agent->SetEnabled(false);
}

void EnemyMovementController::RotateTo(const glm::vec3& target) {
    glm::vec3 direction = target - GetTransform().Position();
    direction.y = 0.0f;
    // A target straight above or below leaves no horizontal direction, and normalizing a zero
    // vector gives NaN, so the creature keeps its facing.
    if (glm::dot(direction, direction) < 1e-8f) return;
    GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0, 1, 0)));
}

void EnemyMovementController::MoveTo(const glm::vec3& destination) {
    NavMeshAgent* agent = Agent();
    if (!agent || !agent->Enabled()) return;
    // Home stands as the goal unless the sampling below finds something better, which also covers
    // a level with no surface yet.
    glm::vec3 goal = _startPosition;
    if (!_nav) _nav = &NavSystem::Of(GetEngine());
    if (NavMeshSurface* surface = _nav->Surface()) {
        glm::vec3 onMesh;
        if (surface->Mesh().SamplePosition(destination, _navSampleMaxDistance, onMesh))
            goal = onMesh;
    }
    GoTo(goal);
}

void EnemyMovementController::GoTo(const glm::vec3& goal) {
    NavMeshAgent* agent = Agent();
    if (!agent || !agent->Enabled()) return;
    // Undoes an earlier Stop; otherwise the agent would take the destination but stay halted.
    agent->SetIsStopped(false);
    agent->SetDestination(goal);
}

ISLANDS_REGISTER_COMPONENT(EnemyMovementController)

}  // namespace islands
