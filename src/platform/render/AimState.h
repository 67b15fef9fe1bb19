#pragma once

#include <cstdint>

namespace islands {

class Engine;

/// What the player's aim rests on, for the crosshair (an engine service). The tool or weapon
/// in hand reports each frame whether it can reach what it points at, and reports the hits
/// its shots land; the window only reads it. Nothing in the game reads it back, so it never
/// changes what a run does.
class AimState {
public:
    /// How long a hit marker shows, in unscaled seconds.
    static constexpr double HitMarkerSeconds = 0.25;

    explicit AimState(Engine& engine) : _engine(&engine) {}

    /// The aim reaches something it can work on this frame (a source in the vacuum's reach,
    /// a target in a weapon's range). Holds for the frame it is reported in only.
    void ReportOnTarget();
    bool OnTarget() const;

    /// A shot of the player's struck something that took damage.
    void ReportHit(bool critical);
    /// How strongly the hit marker shows: 1 just after a hit, fading to 0 when it is gone.
    float HitMarker() const;
    bool LastHitCritical() const { return _critical; }

private:
    Engine* _engine;
    std::int64_t _onTargetFrame = -1;
    double _hitTime = -1.0;
    bool _critical = false;
};

}  // namespace islands
