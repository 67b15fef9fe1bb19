/*
 * Plays one sound through an audio source and fades its volume up or down. Playback goes through
 * Source(), which hands out the authored source or a child made on first use. Play() configures a
 * child from the fields until that has worked once, unless Init() has done it already. While a
 * fade runs its tween writes the source's volume, and _fullVolume remembers the level to return
 * to. Stop() and the fades therefore kill a running tween before they set a volume of their own.
 */
#include "audio/SoundPlayer.h"

#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace islands {

void SoundPlayer::Describe(Fields& f) {
    f.Field("_customSource", _customSource);
    f.Field("_clip", _clip);
    f.Field("_playOnAwake", _playOnAwake);
    f.Field("_isLoop", _isLoop);
    f.Field("_volume", _volume);
    f.Field("_pitch", _pitch);
    f.Field("_is2D", _is2D);
    // Trigger volumes and animation events play sounds by name.
    f.Operation("Play", [this] { Play(); });
    f.Operation("Stop", [this] { Stop(); });
}

// The child is made only without a custom source and is then kept, so later calls return the same
// one.
AudioSource* SoundPlayer::Source() {
    if (_genericSource) return _genericSource;
    if (_customSource) return _customSource;
    // A fresh child sits at the player's own position.
    Object* child = GetObject().GetScene().CreateObject("AudioSource", &GetObject());
    _genericSource = child->AddComponent<AudioSource>();
    return _genericSource;
}

bool SoundPlayer::ApplySettings(AudioSource& source) {
    source.SetLoop(_isLoop);
    source.SetVolume(_volume);
    // Remembered apart from the source's own volume, which a fade changes from frame to frame.
    _fullVolume = _volume;
    source.SetPitch(_pitch);
    source.SetSpatialBlend(_is2D ? 0.0f : 1.0f);
    AudioManager* manager = AudioManager::Instance();
    if (!manager) {
        Log::Error("SoundPlayer on '{}' found no AudioManager to route its sound through.",
                   GetObject().Path());
        // Loop, volume, pitch and blend are already set here, so the sound can still play, only
        // without the group and the 3D distances.
        return false;
    }
    source.SetOutputGroup(manager->SoundGroup());
    if (!_is2D) {
        source.SetMinDistance(manager->MinSoundDistance());
        source.SetMaxDistance(manager->MaxSoundDistance());
        source.SetRolloffMode(AudioRolloffMode::Linear);
    }
    return true;
}

void SoundPlayer::Start() {
    if (!_playOnAwake) return;
    AudioSource* source = Source();
    // A custom source gets the clip too, but keeps its own volume, pitch and routing.
    source->SetClip(_clip);
    // Not marked configured: the first Play() configures once more, as it would anyway.
    if (!_customSource) ApplySettings(*source);
    source->Play();
}

void SoundPlayer::Play() {
    if (!_isInit && !_customSource) {
        AudioSource* source = Source();
        source->SetClip(_clip);
        // Without a manager it tries again at the next Play, when one may exist.
        _isInit = ApplySettings(*source);
    }
    Source()->Play();
}

void SoundPlayer::Stop() {
    if (_fade.IsActive()) {
        // The tween has to go first, or it would go on writing its own volume over the restored
        // one.
        _fade.Kill();
        Source()->SetVolume(FullVolume());
    }
    Source()->Stop();
}

// ApplySettings, Init and SetVolume store this level. A custom source may have had none of them,
// so its volume is then read off the source once and kept.
float SoundPlayer::FullVolume() {
    if (_fullVolume < 0.0f) _fullVolume = Source()->Volume();
    return _fullVolume;
}

void SoundPlayer::FadeIn(float seconds) {
    const bool fadingOut = _fade.IsActive();
    if (seconds <= 0.0f || (!fadingOut && Source()->IsPlaying())) {
        if (!Source()->IsPlaying()) Play();
        return;
    }
    _fade.Kill();
    if (!Source()->IsPlaying()) {
        Play();  // configures the source first, and with it the volume to end on
        Source()->SetVolume(0.0f);
    }
    const float full = FullVolume();
    // The time shrinks with the distance left, so a turned fade keeps its pace: at 0.2 of a full
    // 0.8 a four-second fade in takes 4 * (1 - 0.25) = 3 seconds. The tiny floor avoids a division
    // by zero for a muted player.
    FadeTo(full, seconds * std::max(0.0f, 1.0f - Source()->Volume() / std::max(full, 1e-6f)),
           false);
}

void SoundPlayer::FadeOut(float seconds) {
    if (!Source()->IsPlaying()) return;
    if (seconds <= 0.0f) {
        Stop();
        return;
    }
    // Asked for before the tween starts to lower the volume, so a level not known yet is read
    // while it is still whole.
    const float full = FullVolume();
    _fade.Kill();
    // Scaled like the fade in: at 0.4 of a full 0.8 a four-second fade out takes 2 seconds.
    FadeTo(0.0f, seconds * Source()->Volume() / std::max(full, 1e-6f), true);
}

void SoundPlayer::FadeOutAcrossLoad(float seconds) {
    if (!Source()->IsPlaying() || seconds <= 0.0f) {
        Stop();
        return;
    }
    if (GetObject().Parent()) {
        Log::Error("SoundPlayer on '{}' can only fade across a load from a root of its scene.",
                   GetObject().Path());
        // A child cannot be kept by itself, so it only fades as long as its scene lasts.
        FadeOut(seconds);
        return;
    }
    GetEngine().DontDestroyOnLoad(GetObject());
    // Read when the fade completes; the object kept past the load is then destroyed, as nothing
    // else here would remove it.
    _leaveWhenSilent = true;
    FadeOut(seconds);
}

void SoundPlayer::FadeTo(float volume, float seconds, bool stopAtEnd) {
    AudioSource* source = Source();
    // Starts from the volume the source has now, so a fade that replaces another does not jump.
    // The tween is tied to this component's life token because its callbacks hold bare pointers.
    _fade = GetEngine()
                .Tweens()
                .To<float>(source->Volume(), volume, seconds,
                           [source](float v) { source->SetVolume(v); })
                .SetUnscaled()
                .SetOwner(LifeToken());
    if (stopAtEnd) {
        // Stopped at silence and set back to its volume, so a later Play is heard as before.
        _fade.OnComplete([this, source] {
            source->Stop();
            source->SetVolume(FullVolume());
            if (_leaveWhenSilent) GetEngine().Destroy(&GetObject());
        });
    }
}

void SoundPlayer::Init(const AudioClip* clip, float volume, float pitch, bool is2D) {
    if (_playOnAwake) {
        Log::Error("Trying to Init custom player " + GetObject().Name() +
                   " that is set to PlayOnAwake.");
        return;
    }
    AudioSource* source = Source();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetVolume(volume);
    _fullVolume = volume;
    source->SetPitch(pitch);
    source->SetSpatialBlend(is2D ? 0.0f : 1.0f);
    if (AudioManager* manager = AudioManager::Instance()) {
        source->SetOutputGroup(manager->SoundGroup());
        if (!is2D) {
            source->SetMinDistance(manager->MinSoundDistance());
            source->SetMaxDistance(manager->MaxSoundDistance());
            source->SetRolloffMode(AudioRolloffMode::Linear);
        }
    } else {
        Log::Error("SoundPlayer on '{}' found no AudioManager to route its sound through.",
                   GetObject().Path());
    }
    // Set even without a manager, or the next Play() would put the authored clip and field values
    // over the ones given here.
    _isInit = true;
}

void SoundPlayer::SetClip(const AudioClip* clip) {
    Source()->SetClip(clip);
}

void SoundPlayer::SetPitch(float pitch) {
    // Kept in the field as well, since the first Play() applies the fields to a child source and
    // would otherwise undo the change.
    _pitch = pitch;
    Source()->SetPitch(pitch);
}

void SoundPlayer::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    _fullVolume = _volume;
    // A fade that runs owns the source's volume until it ends; it ends on this one.
    if (!_fade.IsActive()) Source()->SetVolume(_volume);
}

bool SoundPlayer::IsLoop() const {
    return _customSource ? _customSource->Loop() : _isLoop;
}

// A custom source answers with its own clip; without a clip the length is 0.
double SoundPlayer::ClipLength() const {
    const AudioClip* clip = _customSource ? _customSource->Clip() : _clip;
    return clip ? clip->Length() : 0.0;
}

ISLANDS_REGISTER_COMPONENT(SoundPlayer)

}  // namespace islands
