/*
 * Plays a firearm's shot and reload sounds, and nothing else, by subscribing in Awake to the
 * Firearm on the same object. Without a Firearm the component stays silent.
 */
#include "inventory/FirearmSound.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/Firearm.h"

namespace islands {

void FirearmSound::Describe(Fields& f) {
    f.Field("_shotSound", _shotSound);
    f.Field("_reloadSound", _reloadSound);
}

void FirearmSound::Awake() {
    Firearm* firearm = GetComponent<Firearm>();
    if (!firearm) return;
    _shot = firearm->ShotFiredEvent.SubscribeScoped(LifeToken(), [this](const Firearm::Shot&) {
        const std::int64_t frame = GetEngine().GetTime().FrameIndex();
        // Events in the same frame are taken as one shot: eight pellets in one frame play the
        // sound once, while a shot in the next frame plays it again.
        if (frame == _lastShotFrame || !_shotSound) return;
        _lastShotFrame = frame;
        _shotSound->Play();
    });
    _reload = firearm->ReloadEvent.SubscribeScoped(LifeToken(), [this] {
        if (_reloadSound) _reloadSound->Play();
    });
}

ISLANDS_REGISTER_COMPONENT(FirearmSound)

}  // namespace islands
