#include "inventory/FirearmEffects.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/Firearm.h"

namespace islands {

void FirearmEffects::Describe(Fields& f) {
    f.Field("_shotSound", _shotSound);
    f.Field("_reloadSound", _reloadSound);
    f.Field("_muzzleFlash", _muzzleFlash);
    f.Field("_flashTime", _flashTime);
}

void FirearmEffects::Awake() {
    Firearm* firearm = GetComponent<Firearm>();
    if (!firearm) return;
    _shot = firearm->ShotFiredEvent.SubscribeScoped(LifeToken(), [this](const Firearm::Shot&) {
        const std::int64_t frame = GetEngine().GetTime().FrameIndex();
        if (frame == _lastShotFrame) return;
        _lastShotFrame = frame;
        if (_shotSound) _shotSound->Play();
        if (_muzzleFlash) {
            _muzzleFlash->SetActive(true);
            StopRoutine(_flashRoutine);
            _flashRoutine = StartRoutine(HideFlash());
        }
    });
    _reload = firearm->ReloadEvent.SubscribeScoped(LifeToken(), [this] {
        if (_reloadSound) _reloadSound->Play();
    });
}

void FirearmEffects::OnDisable() {
    if (_muzzleFlash) _muzzleFlash->SetActive(false);
}

Routine FirearmEffects::HideFlash() {
    co_await Wait::Seconds(_flashTime);
    if (_muzzleFlash) _muzzleFlash->SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(FirearmEffects)

}  // namespace islands
