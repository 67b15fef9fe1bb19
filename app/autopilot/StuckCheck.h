#pragma once

namespace islands {

/// Tells a walk that stopped getting closer to its goal: checked once a second, a walk that
/// gained less than a step since steps aside for a moment, to one side then the other.
class StuckCheck {
public:
    /// This frame's sideways stick while stepping aside, else 0. `walking` is whether the
    /// stick pushes forward toward the goal `distance` away.
    float Walk(double now, float distance, bool walking);
    /// The goal is reached: the next walk starts afresh.
    void Arrived() { _bestDistance = 1e9f; }
    /// A new goal: it counts its sidesteps from the first again.
    void NewGoal() { _stuckCount = 0; }

private:
    double _checkAt = 0.0;
    float _bestDistance = 1e9f;
    double _sidestepUntil = -1.0;
    float _sidestepDirection = 1.0f;
    int _stuckCount = 0;
};

}  // namespace islands
