#pragma once

#include "platform/core/Component.h"
#include "platform/nav/NavMesh.h"

namespace islands {

class NavMeshSurface;
class NavSystem;

/// Moves its object over the scene's walkable surface as one of the crowd: it goes to its
/// destination along a path, steers around the other agents and slows to a halt within its
/// stopping distance. Its object follows the agent one crowd step behind, gliding between the
/// steps (and faces where it walks, unless told not to); moving the object by hand does nothing
/// but Warp does.
class NavMeshAgent final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float Speed() const { return _speed; }
    void SetSpeed(float speed);
    float StoppingDistance() const { return _stoppingDistance; }
    void SetStoppingDistance(float distance) { _stoppingDistance = distance; }
    bool UpdateRotation() const { return _updateRotation; }
    void SetUpdateRotation(bool update) { _updateRotation = update; }

    /// Heads for the walkable point nearest `destination`; false (and nothing changes) when
    /// the agent is not on the surface or the point is not near it.
    bool SetDestination(const glm::vec3& destination);
    const glm::vec3& Destination() const { return _destination; }
    bool HasDestination() const { return _hasDestination; }
    /// A stopped agent keeps its destination but stands still.
    bool IsStopped() const { return _stopped; }
    void SetIsStopped(bool stopped);
    glm::vec3 Velocity() const;
    /// Only zero is meaningful here: it halts the agent at once.
    void SetVelocity(const glm::vec3& velocity);
    /// Its path is still being looked for.
    bool PathPending() const;
    /// It has a path to its destination and that path reaches it (not cut off).
    bool HasCompletePath() const;
    /// Along its path to the destination; 0 without one.
    float RemainingDistance() const;
    bool IsOnNavMesh() const { return _agent >= 0; }
    /// Puts the agent at the walkable point nearest `position` (within 2 units); false if none.
    bool Warp(const glm::vec3& position);

    // Called by the NavSystem around each crowd step.
    void BeforeCrowdStep();
    /// After a step of `step` seconds: the object stands where the previous step left the
    /// agent and glides on to where this one did.
    void AfterCrowdStep(float step);
    /// A frame between crowd steps, `elapsed` seconds after the last one.
    void Glide(float elapsed);
    void Unplace();
    /// The crowd was made anew: an agent that was on it is added again where it stands.
    void Replace();
    /// Tiles of the surface swapped in: an agent whose path ends short of its goal looks for
    /// its way again, since the crowd only does so by itself when its path crossed them.
    void TilesChanged();

private:
    NavMesh* Mesh() const;
    NavAgentParams Params() const;
    bool Place(const glm::vec3& position);

    float _speed = 3.5f;
    float _acceleration = 20.0f;
    float _stoppingDistance = 0.0f;
    float _radius = 0.4f;
    float _height = 1.8f;
    int _avoidanceQuality = 0;
    bool _updateRotation = true;

    NavSystem* _system = nullptr;
    int _agent = -1;
    glm::vec3 _placedAt{0.0f};
    bool _hasDestination = false;
    bool _stopped = false;
    bool _braking = false;  // within the stopping distance: held still
    glm::vec3 _destination{0.0f};
    // The glide between crowd steps; not known after a placement, which the object jumps to.
    bool _glideKnown = false;
    float _glideSpan = 0.0f;
    glm::vec3 _glideFrom{0.0f};
    glm::vec3 _glideTo{0.0f};
};

}  // namespace islands
