/*
 * Ties a scene object to a slot in the navigation crowd. The wish (destination, stopped or not) is
 * kept here and outlives the slot, so Place can hand it to a new slot after a warp, a regrown
 * crowd or lost ground. Around a crowd step, BeforeCrowdStep regains a lost slot and brakes near
 * the goal, and AfterCrowdStep reads back where the agent got to. Glide then moves the object
 * between the last two such positions until the next step.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace islands {

void NavMeshAgent::Describe(Fields& f) {
    // A crowd agent is the size of a creature: a radius of metres makes every neighbour
    // search of the crowd cover the whole mesh.
    f.Field("_speed", _speed, Fields::Range::NonNegative(100.0));
    f.Field("_acceleration", _acceleration, Fields::Range::NonNegative(1000.0));
    f.Field("_stoppingDistance", _stoppingDistance, Fields::Range::NonNegative(100.0));
    f.Field("_radius", _radius, Fields::Range::Positive(10.0));
    f.Field("_height", _height, Fields::Range::Positive(20.0));
    f.Field("_avoidanceQuality", _avoidanceQuality, Fields::Range::NonNegative(3.0));
    f.Field("_updateRotation", _updateRotation);
}

// Null before the first enable, without a surface, or while the surface's mesh is not initialised,
// so callers must test it.
NavMesh* NavMeshAgent::Mesh() const {
    NavMeshSurface* surface = _system ? _system->Surface() : nullptr;
    return surface && surface->Mesh().IsInitialized() ? &surface->Mesh() : nullptr;
}

// Filled by position: the order must match the fields of NavAgentParams, where swapped floats
// would still compile.
NavAgentParams NavMeshAgent::Params() const {
    return {_radius, _height, _speed, _acceleration, _avoidanceQuality};
}

void NavMeshAgent::OnEnable() {
    _system = &NavSystem::Of(GetEngine());
    _system->Register(*this);
}

// The destination and the stopped flag are kept, so an agent enabled again resumes them when it is
// next placed.
void NavMeshAgent::OnDisable() {
    Unplace();
    _system->Unregister(*this);
}

bool NavMeshAgent::Place(const glm::vec3& position) {
    NavMesh* mesh = Mesh();
    if (!mesh) return false;
    // A full crowd is grown and the add tried once more. Growing empties the crowd and its agents
    // are added again; this one still holds -1 then, so Replace would pass over it and it is not
    // added twice.
    _agent = mesh->AddAgent(position, Params());
    if (_agent < 0 && mesh->CrowdFull() && _system->GrowCrowd())
        _agent = mesh->AddAgent(position, Params());
    if (_agent < 0) return false;
    // Forgetting the glide makes the object jump to its new place instead of sliding there from
    // the old one.
    _glideKnown = false;
    // The target goes first and the zero velocity last, because the later request wins: the other
    // way round a stopped agent would walk off.
    if (_hasDestination) mesh->SetAgentTarget(_agent, _destination);
    if (_stopped) mesh->SetAgentVelocity(_agent, glm::vec3(0.0f));
    return true;
}

void NavMeshAgent::Unplace() {
    if (NavMesh* mesh = Mesh(); mesh && _agent >= 0) mesh->RemoveAgent(_agent);
    _agent = -1;
}

// The slot number is dropped without RemoveAgent, since it belongs to a crowd that is gone and may
// already name another agent in the new one.
void NavMeshAgent::Replace() {
    if (_agent < 0) return;
    _agent = -1;
    Place(GetTransform().Position());
}

// Stopped and braking agents are left out because a new target would set them walking again.
void NavMeshAgent::TilesChanged() {
    NavMesh* mesh = Mesh();
    if (!mesh || _agent < 0 || !_hasDestination || _stopped || _braking) return;
    if (mesh->AgentPathPending(_agent) || mesh->AgentPathComplete(_agent)) return;
    mesh->SetAgentTarget(_agent, _destination);
}

void NavMeshAgent::SetSpeed(float speed) {
    if (speed == _speed) return;
    _speed = speed;
    if (NavMesh* mesh = Mesh(); mesh && _agent >= 0) mesh->SetAgentParams(_agent, Params());
}

bool NavMeshAgent::SetDestination(const glm::vec3& destination) {
    NavMesh* mesh = Mesh();
    // Place fails without a mesh, so an agent placed here has one for the calls below.
    if (_agent < 0 && !Place(GetTransform().Position())) return false;
    // The same goal again (a chaser whose prey stands still) asks the crowd for nothing.
    if (_hasDestination && !_braking && !_stopped && destination == _destination &&
        (mesh->AgentPathPending(_agent) || mesh->AgentPathComplete(_agent)))
        return true;
    // The fields change only once the crowd has accepted the goal, so a refused point leaves the
    // old destination in force.
    if (!mesh->SetAgentTarget(_agent, destination)) return false;
    _destination = destination;
    _hasDestination = true;
    _braking = false;
    if (_stopped) mesh->SetAgentVelocity(_agent, glm::vec3(0.0f));
    return true;
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped == _stopped) return;
    _stopped = stopped;
    NavMesh* mesh = Mesh();
    if (!mesh || _agent < 0) return;
    if (stopped) {
        mesh->SetAgentVelocity(_agent, glm::vec3(0.0f));
    } else if (_hasDestination) {
        // The zero velocity took the place of the target, so resuming asks for the path again.
        // With braking cleared, BeforeCrowdStep judges the stopping distance afresh.
        mesh->SetAgentTarget(_agent, _destination);
        _braking = false;
    }
}

glm::vec3 NavMeshAgent::Velocity() const {
    NavMesh* mesh = Mesh();
    return mesh && _agent >= 0 ? mesh->AgentVelocity(_agent) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
    if (NavMesh* mesh = Mesh(); mesh && _agent >= 0 && velocity == glm::vec3(0.0f))
        mesh->SetAgentVelocity(_agent, velocity);
}

bool NavMeshAgent::PathPending() const {
    NavMesh* mesh = Mesh();
    return mesh && _agent >= 0 && !_stopped && mesh->AgentPathPending(_agent);
}

// An agent held still by a zero velocity follows no path in the crowd, so the answer then comes
// from a new path search on each call.
bool NavMeshAgent::HasCompletePath() const {
    NavMesh* mesh = Mesh();
    if (!mesh || _agent < 0 || !_hasDestination) return false;
    return _braking || _stopped ? mesh->PathExists(GetTransform().Position(), _destination)
                                : mesh->AgentPathComplete(_agent);
}

float NavMeshAgent::RemainingDistance() const {
    NavMesh* mesh = Mesh();
    if (!mesh || _agent < 0 || !_hasDestination) return 0.0f;
    if (_braking || _stopped) {
        std::vector<glm::vec3> corners;
        // The result is ignored on purpose of length: a partial path still gives the way to the
        // nearest reachable point. Corners (0,0,0), (3,0,0), (3,0,4) add up to 3 + 4 = 7; fewer
        // than two give 0.
        mesh->FindPath(GetTransform().Position(), _destination, corners);
        float total = 0.0f;
        for (std::size_t i = 1; i < corners.size(); ++i)
            total += glm::distance(corners[i - 1], corners[i]);
        return total;
    }
    return mesh->AgentRemainingDistance(_agent, _destination);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMesh* mesh = Mesh();
    if (!mesh) return false;
    glm::vec3 onMesh;
    // Sampled before the old slot is given up, so a point too far from the mesh leaves the agent
    // where it was.
    if (!mesh->SamplePosition(position, 2.0f, onMesh)) return false;
    Unplace();
    if (!Place(onMesh)) return false;
    GetTransform().SetPosition(mesh->AgentPosition(_agent));
    return true;
}

void NavMeshAgent::BeforeCrowdStep() {
    NavMesh* mesh = Mesh();
    // The ground under it was rebuilt away (a wall rose where it stood): it steps to the
    // walkable point nearest where it is, as a fresh placement would.
    if (_agent >= 0 && mesh && !mesh->AgentOnMesh(_agent)) Unplace();
    // Tried again before each step, so an agent enabled before the surface was ready joins the
    // crowd once it is.
    if (_agent < 0 && !Place(GetTransform().Position())) return;
    if (_stopped || !_hasDestination || _braking) return;
    if (mesh->AgentPathPending(_agent)) return;
    // Only the goal's own end stops it: at the end of a path cut short (a wall rose across
    // it, or tiles swap in under it one by one) it waits there while the crowd looks again.
    if (mesh->AgentPathComplete(_agent) &&
        mesh->AgentRemainingDistance(_agent, _destination) <= _stoppingDistance) {
        mesh->SetAgentVelocity(_agent, glm::vec3(0.0f));
        _braking = true;
    }
}

// The object trails by one step. If the agent reached x = 1.0 last step and 1.2 in this one, the
// object is put at 1.0 and glides to 1.2. The first step after a placement has both ends at the
// reached point.
void NavMeshAgent::AfterCrowdStep(float step) {
    NavMesh* mesh = Mesh();
    if (!mesh || _agent < 0) return;
    Transform& t = GetTransform();
    const glm::vec3 velocity = mesh->AgentVelocity(_agent);
    const glm::vec3 reached = mesh->AgentPosition(_agent);
    _glideFrom = _glideKnown ? _glideTo : reached;
    _glideTo = reached;
    _glideSpan = step;
    _glideKnown = true;
    const glm::vec3 position = _glideFrom;
    const glm::vec3 flat(velocity.x, 0.0f, velocity.z);
    // The limit is on the squared speed, so below 0.1 units a second the facing is kept; this also
    // keeps a zero vector out of normalize. Height is dropped so that slopes do not tilt the
    // object.
    if (_updateRotation && glm::dot(flat, flat) > 0.01f) {
        t.SetPositionAndRotation(position,
                                 glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0)));
    } else if (position != _placedAt) {
        t.SetPosition(position);
    }
    // Standing still costs its object nothing: the transform is only written when it moved.
    _placedAt = position;
}

void NavMeshAgent::Glide(float elapsed) {
    if (!_glideKnown || _agent < 0 || _glideFrom == _glideTo || !(_glideSpan > 0.0f)) return;
    // With a span of 0.1 s, 0.025 s elapsed gives a quarter of the way. The cap at 1 holds the
    // object at the reached point when the next step comes late.
    const glm::vec3 position = glm::mix(_glideFrom, _glideTo, std::min(1.0f, elapsed / _glideSpan));
    if (position == _placedAt) return;
    GetTransform().SetPosition(position);
    _placedAt = position;
}

ISLANDS_REGISTER_COMPONENT(NavMeshAgent)

}  // namespace islands
