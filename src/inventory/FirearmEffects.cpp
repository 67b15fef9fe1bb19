/*
 * Plays a firearm's sounds and shows its flash, sparks and recoil in answer to the Firearm
 * component on the same object. Awake subscribes to its shot and reload events; each shot starts
 * HideFlash, which puts everything back after a moment. Several shot events in one frame count as
 * one shot.
 */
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
    f.Field("_impact", _impact);
    f.Field("_model", _model);
    f.Field("_recoil", _recoil);
}

void FirearmEffects::Awake() {
    Firearm* firearm = GetComponent<Firearm>();
    if (!firearm) return;
    // The rest position is taken before any recoil moves the model; both the kick and the return
    // are measured from it.
    if (_model) _modelRest = _model->GetTransform().LocalPosition();
    _shot = firearm->ShotFiredEvent.SubscribeScoped(LifeToken(), [this](const Firearm::Shot& shot) {
        const std::int64_t frame = GetEngine().GetTime().FrameIndex();
        // The sparks show again at each shot's first strike: shown anew, they burst anew.
        if (_impact && shot.hit && frame != _lastImpactFrame) {
            // Sparks have their own frame mark because the first pellet may miss. If pellet one
            // misses and pellets two and three hit in the same frame, the sound plays on the
            // first, the sparks show on the second, and the third changes nothing.
            _lastImpactFrame = frame;
            _impact->SetActive(false);
            _impact->GetTransform().SetPosition(shot.hitInfo.point + shot.hitInfo.normal * 0.05f);
            _impact->SetActive(true);
        }
        if (frame == _lastShotFrame) return;
        _lastShotFrame = frame;
        if (_shotSound) _shotSound->Play();
        if (_muzzleFlash) {
            _muzzleFlash->SetActive(true);
        }
        // Offset from the rest position, not the current one, so rapid fire doesn't push the model
        // further back with each shot.
        if (_model) _model->GetTransform().SetLocalPosition(_modelRest - glm::vec3(0, 0, _recoil));
        if (_muzzleFlash || _model || _impact) {
            // A routine left from the previous shot would hide this shot's flash too early.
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
    if (_impact) _impact->SetActive(false);
    if (_model) _model->GetTransform().SetLocalPosition(_modelRest);
}

// At the default 0.06 seconds, the flash goes and the model returns after 0.06, and the sparks go
// after 0.12.
Routine FirearmEffects::HideFlash() {
    co_await Wait::Seconds(_flashTime);
    if (_muzzleFlash) _muzzleFlash->SetActive(false);
    if (_model) _model->GetTransform().SetLocalPosition(_modelRest);
    // The sparks stay shown a little longer than the flash, so a drawn frame sees them.
    co_await Wait::Seconds(_flashTime);
    if (_impact) _impact->SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(FirearmEffects)

}  // namespace islands
