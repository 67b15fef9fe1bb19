/*
 * Drives camera shake, the two ambience tracks and fades of the ambient light for the scene. Awake
 * registers the service and captures the light that later fades are computed from, and Start
 * brings in the normal track. Shakes go through a camera component that is looked up on demand,
 * since it depends on the local player.
 */
#include "core/Linker.h"

#include "audio/SoundPlayer.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/RenderSettings.h"
#include "platform/fps/CameraShake.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"

namespace islands {

void Linker::Describe(Fields& f) {
    f.Field("_darkAmbientColorMulti", _darkAmbientColorMulti);
    f.Field("_defaultAmbience", _defaultAmbience);
    f.Field("_fantomFightAmbience", _fantomFightAmbience);
    f.Field("_musicFadeSeconds", _musicFadeSeconds, Fields::Range::NonNegative(30.0));
    f.OperationFloat("ShakeCamera", [this](float d) { ShakeCamera(d); });
    f.OperationBool("SetFantomMusic", [this](bool b) { SetFantomMusic(b); });
}

void Linker::Awake() {
    Register();
    // Must be read before a fade changes the light, because both fade targets derive from it.
    _ambientDefaultColor = GetEngine().Service<RenderSettings>().AmbientLight();
}

void Linker::Start() {
    if (_defaultAmbience && !_defaultAmbience->IsPlayOnAwake())
        _defaultAmbience->FadeIn(_musicFadeSeconds);
}

void Linker::Update() {
    if (GetEngine().GetInput().GetKeyDown(Key::J)) ShakeCamera(2.0f);
}

FirstPersonCamera* Linker::PlayerCamera() const {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    return player ? player->Camera() : nullptr;
}

CameraShake* Linker::CamShake() {
    // Stays null while there is no player, camera or shake component, so later calls look again;
    // until then ShakeCamera does nothing.
    if (!_shake) {
        if (FirstPersonCamera* camera = PlayerCamera())
            _shake = camera->GetComponent<CameraShake>();
    }
    return _shake;
}

void Linker::ShakeCamera(float duration) {
    if (CameraShake* shake = CamShake()) shake->Shake(ShakeStrength, duration, false);
}

void Linker::SetFantomMusic(bool fantomFight) {
    // Either track may be unassigned; the other still fades.
    SoundPlayer* stop = fantomFight ? _defaultAmbience : _fantomFightAmbience;
    SoundPlayer* play = fantomFight ? _fantomFightAmbience : _defaultAmbience;
    if (stop) stop->FadeOut(_musicFadeSeconds);
    if (play) play->FadeIn(_musicFadeSeconds);
}

void Linker::SetEnvironmentColor(float duration, bool dark) {
    RenderSettings& render = GetEngine().Service<RenderSettings>();
    // Taken from the captured colour, not the current one, so darkening twice does not add up: a
    // channel of 1.0 at factor 0.8 goes to 0.8 both times.
    const glm::vec4 target =
        dark ? _ambientDefaultColor * _darkAmbientColorMulti : _ambientDefaultColor;
    GetEngine()
        .Tweens()
        .To<glm::vec4>(render.AmbientLight(), target, duration,
                       [&render](glm::vec4 c) { render.SetAmbientLight(c); })
        .SetOwner(LifeToken());
}

ISLANDS_REGISTER_COMPONENT(Linker)

}  // namespace islands
