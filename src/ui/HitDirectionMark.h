#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

namespace islands {

class CharacterHealth;
class Image;
class UiRect;

/// A mark on a ring round the crosshair on the side a hit on the player came from (ahead is
/// up, behind is down), fading out over a moment. A hit with no source (a fall) shows none.
class HitDirectionMark final : public Component {
public:
    void Describe(Fields& f) override;
    void LateUpdate() override;

    /// Whether a mark shows now.
    bool Shown() const { return _left > 0.0f; }
    /// Where the last mark stands on the ring: a unit vector, x right and y up on the screen.
    glm::vec2 Direction() const { return _direction; }

private:
    void OnHealthChanged(float from, float to, Object* source);

    UiRect* _mark = nullptr;
    Image* _image = nullptr;
    /// The ring's radius in reference pixels.
    float _radius = 160.0f;
    float _showTime = 1.2f;
    Ref<CharacterHealth> _watched;
    ScopedSubscription _subscription;
    glm::vec2 _direction{0.0f, 1.0f};
    float _left = 0.0f;
};

}  // namespace islands
