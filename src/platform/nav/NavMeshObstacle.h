#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace islands {

class Collider;
class NavSystem;

/// Something solid that may appear, move or go away after the walkable surface was built (a
/// wall that rises, a door that swings, a crate that bursts, a vehicle at its station). Each
/// frame the navigation compares where the solid colliders of its object's tree stand with
/// where they stood when the surface last took them in; once they differ by more than the
/// move threshold, or come to rest anywhere else, the tiles under both places are rebuilt,
/// and agents whose paths crossed those tiles look for their paths anew.
///
/// Whatever tiles the surface builds under it take it in as it stands then. One that wakes
/// after the surface was built (on a chunk that starts to rise) is taken to be in it as it
/// first stands, and moving with its parent (the rising chunk) is no change of its own: the
/// chunk's tiles are rebuilt once it is in place. The colliders are those of its tree when it
/// is enabled (inactive ones too, for when they show).
class NavMeshObstacle final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Called by the NavSystem once a frame, before the crowd moves.
    void Check(float dt);
    /// The surface rebuilt the tiles the box touches from what stands now.
    void TakenIn(const glm::vec3& min, const glm::vec3& max);
    /// Surface updates this obstacle has asked for.
    int Rebuilds() const { return _rebuilds; }

private:
    struct Footprint {
        bool solid = false;  // any active solid collider at all
        glm::vec3 min{0.0f}, max{0.0f};
        glm::vec3 parent{0.0f};  // where the parent stood when it was measured
    };
    Footprint Measure() const;
    // Whether any collider was switched, went or moved (also with a parent) since last frame.
    bool Stirred();
    // How far two footprints lie apart, their parents' own motion taken out.
    static float Shift(const Footprint& a, const Footprint& b);
    void Carve(const Footprint& now);

    float _moveThreshold = 0.1f;
    bool _carveOnlyStationary = false;
    float _timeToStationary = 0.5f;

    NavSystem* _system = nullptr;
    std::vector<Ref<Collider>> _colliders;
    std::vector<std::uint64_t> _stirs;  // per collider: gone, shown, and its pose's version
    bool _unsettled = false;            // stands elsewhere than the surface took it in
    bool _seen = false;                 // a first footprint was taken
    Footprint _carved;                  // as the surface last took it in
    Footprint _last;                    // as it was last frame
    float _still = 0.0f;
    int _rebuilds = 0;
};

}  // namespace islands
