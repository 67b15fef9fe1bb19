/*
 * Recolours a creature's renderer when its health drops and puts the colour back later. While _lit
 * is set, _ownColor holds the colour to restore, for both FadeBack and OnDisable.
 */
#include "enemies/EnemyHitFlash.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/render/MeshRenderer.h"

namespace islands {

void EnemyHitFlash::Describe(Fields& f) {
    f.Field("_renderer", _renderer);
    f.Field("_flashColor", _flashColor);
    f.Field("_flashTime", _flashTime, Fields::Range::NonNegative());
}

void EnemyHitFlash::Awake() {
    CharacterHealth* health = GetComponent<CharacterHealth>();
    if (!health || !_renderer) return;
    _health = health->HealthChangedEvent.SubscribeScoped(
        LifeToken(), [this](float from, float to, bool, Object*) {
            if (to >= from) return;
            // A hit while lit keeps the colour it had before the first.
            if (!_lit) _ownColor = _renderer->Color();
            _lit = true;
            _renderer->SetColor(_flashColor);
            // Stopping the earlier wait gives the new hit its full time: with 0.12 seconds, a
            // second hit at 0.10 keeps the body lit until 0.22.
            StopRoutine(_fade);
            _fade = StartRoutine(FadeBack());
        });
}

void EnemyHitFlash::OnDisable() {
    // Restores the colour here so that a body disabled in mid-flash does not stay lit.
    if (_lit && _renderer) _renderer->SetColor(_ownColor);
    _lit = false;
}

Routine EnemyHitFlash::FadeBack() {
    co_await Wait::Seconds(_flashTime);
    if (_renderer) _renderer->SetColor(_ownColor);
    _lit = false;
}

ISLANDS_REGISTER_COMPONENT(EnemyHitFlash)

}  // namespace islands
