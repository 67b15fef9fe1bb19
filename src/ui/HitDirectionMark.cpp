/*
 * Turns a loss of the local player's health into a fading mark on the side of its source. Each
 * late update makes sure the subscription follows the current player's health, runs the remaining
 * time down, then places and fades the mark. The health event only records a direction and refills
 * the time, so drawing happens in one place.
 */
#include "ui/HitDirectionMark.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace islands {

void HitDirectionMark::Describe(Fields& f) {
    f.Field("_mark", _mark);
    f.Field("_image", _image);
    f.Field("_radius", _radius, Fields::Range::NonNegative(4096.0));
    f.Field("_showTime", _showTime, Fields::Range::Positive(60.0));
}

void HitDirectionMark::OnHealthChanged(float from, float to, Object* source) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    // Healing and unchanged health are turned away along with hits that have no source.
    if (!(to < from) || !source || !player) return;
    const Transform& body = player->GetTransform();
    const glm::vec3 away = source->GetTransform().Position() - body.Position();
    // On the ground's plane: a creature above or below still marks its side.
    glm::vec2 flat(glm::dot(away, body.Right()), glm::dot(away, body.Forward()));
    // A source straight above or below leaves almost no length to normalize, so it counts as
    // ahead.
    if (glm::length(flat) < 1e-4f) flat = {0.0f, 1.0f};
    // A source 3 m to the right and 4 m ahead gives (0.6, 0.8), which a radius of 160 puts at (96,
    // 128).
    _direction = glm::normalize(flat);
    _left = _showTime;
}

void HitDirectionMark::LateUpdate() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    CharacterHealth* health = player ? player->Health() : nullptr;
    // The player can appear, go or be replaced; the old subscription and any mark still fading go
    // with the old health.
    if (_watched.Get() != health) {
        _watched = health;
        _subscription = {};
        _left = 0.0f;
        if (health)
            _subscription = health->HealthChangedEvent.SubscribeScoped(
                LifeToken(), [this](float from, float to, bool, Object* source) {
                    OnHealthChanged(from, to, source);
                });
    }
    _left = std::max(0.0f, _left - GetEngine().GetTime().DeltaTime());
    if (_mark) {
        if (_mark->GetObject().ActiveSelf() != Shown()) _mark->GetObject().SetActive(Shown());
        _mark->SetAnchoredPosition(_direction * _radius);
    }
    if (_image) {
        glm::vec4 colour = _image->Color();
        // With 0.3 s left of 1.2 s the alpha is 0.25.
        colour.a = _showTime > 0.0f ? _left / _showTime : 0.0f;
        _image->SetColor(colour);
    }
}

ISLANDS_REGISTER_COMPONENT(HitDirectionMark)

}  // namespace islands
