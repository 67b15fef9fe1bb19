#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class NavMeshAgent;
class NavSystem;

/// How a creature gets about: its navigation agent walks it to wander points around where it
/// was made, or runs it at the player.
class EnemyMovementController final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;

    /// Records the start position (once).
    void Init();
    void MoveToNextWanderingPoint();
    bool IsCurrentMovePointReached();
    /// At walking speed while hurt, running speed otherwise. A prey off the walkable surface
    /// but within reach of it (a step up on a crate or a receiver, in a jump) is followed to
    /// the walkable point nearest them; only one out of reach sends the creature home.
    void MoveToPrey(const glm::vec3& destination, bool isDamaged);
    /// Straight-line distance at most maxDistance.
    bool IsTargetReached(const glm::vec3& target, float maxDistance) const;
    void Stop();
    void DisableNavigation();
    /// Faces the target at once, horizontally.
    void RotateTo(const glm::vec3& target);
    /// To the walkable point nearest the destination, or home when there is none near it.
    void MoveTo(const glm::vec3& destination);
    /// The walkable point the chase heads for: within the sample distance of the prey, else
    /// the nearest one within the prey reach around them. False when there is none.
    bool PreyGoal(const glm::vec3& prey, glm::vec3& goal);

    NavMeshAgent* Agent();
    const glm::vec3& StartPosition() const { return _startPosition; }
    const glm::vec3& WanderingPoint() const { return _wanderingPoint; }

private:
    void GoTo(const glm::vec3& goal);

    float _walkSpeed = 1.5f;
    float _runSpeed = 4.0f;
    float _wanderingRadius = 5.0f;
    float _velocityThreshold = 0.5f;
    float _navSampleMaxDistance = 0.5f;
    float _preyReach = 3.2f;
    NavMeshAgent* _agent = nullptr;
    NavSystem* _nav = nullptr;
    bool _isInit = false;
    glm::vec3 _startPosition{0.0f};
    glm::vec3 _wanderingPoint{0.0f};
};

}  // namespace islands
