/*
 * Keeps a list of running shakes and turns the strongest into random camera offsets each frame.
 * Shake() adds entries; Update() ages them, drops the finished ones and redraws the offsets.
 */
#include "platform/fps/CameraShake.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/FpsCharacter.h"

#include <algorithm>
#include <cmath>

namespace islands {

void CameraShake::Describe(Fields& f) {
    f.Field("_metresPerStrength", _metresPerStrength);
    f.Field("_degreesPerStrength", _degreesPerStrength);
}

void CameraShake::Shake(float strength, float duration, bool requireGrounded) {
    if (!(strength > 0.0f) || !(duration > 0.0f)) return;
    if (requireGrounded) {
        // With neither a character up the parents nor a local player, the shake goes ahead.
        const FpsCharacter* character = GetObject().GetComponentInParent<FpsCharacter>();
        if (!character) character = FpsCharacter::LocalPlayer();
        if (character && !character->IsGrounded()) return;
    }
    _shakes.push_back({strength, duration, 0.0f});
    _strength = std::max(_strength, strength);
}

void CameraShake::Update() {
    if (_shakes.empty()) return;
    const float dt = GetEngine().GetTime().DeltaTime();
    _strength = 0.0f;
    for (Active& s : _shakes) {
        s.elapsed += dt;
        // Strength 4 over 2 s is 4 * (1 - 0.5 / 2) = 3 after 0.5 s. The inner max stops a frame
        // that overshoots the duration from giving a negative strength.
        _strength = std::max(_strength, s.strength * std::max(0.0f, 1.0f - s.elapsed / s.duration));
    }
    std::erase_if(_shakes, [](const Active& s) { return s.elapsed >= s.duration; });
    // Goes on to the draws instead of returning: scaled by 0 they bring both offsets back to zero,
    // where the early return above then leaves them.
    if (_shakes.empty()) _strength = 0.0f;
    Random& random = GetEngine().GetRandom();
    const auto draw = [&random] {
        return glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                         random.Range(-1.0f, 1.0f));
    };
    _positionOffset = draw() * (_strength * _metresPerStrength);
    _angleOffset = draw() * (_strength * _degreesPerStrength);
}

ISLANDS_REGISTER_COMPONENT(CameraShake)

}  // namespace islands
