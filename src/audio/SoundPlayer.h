#pragma once

#include "platform/core/Component.h"
#include "platform/tween/TweenHandle.h"

namespace islands {

class AudioClip;
class AudioSource;

// Every game sound goes through one of these on the sounding object. It plays an authored
// source as it is, or makes its own child source on first use and configures it once from
// its fields, routed into the manager's sound group at the game-wide 3D distances.
class SoundPlayer final : public Component {
public:
    void Describe(Fields& fields) override;

    void Play();
    void Stop();
    // Music and ambience change without a cut: from silence up to the player's volume, or
    // down to silence and then stopped, over unscaled seconds (a paused game still fades).
    // A fade in while one out runs turns it round where it is; 0 seconds is Play or Stop.
    void FadeIn(float seconds);
    void FadeOut(float seconds);
    // Fades out over a scene change: the sounding object (a root of its scene) is kept past
    // the load and goes once silent, so the music ends under the next scene's first frames.
    void FadeOutAcrossLoad(float seconds);
    // For players whose clip is chosen at run time; configures the source anew each call.
    void Init(const AudioClip* clip, float volume, float pitch, bool is2D);
    // Takes effect at the next Play.
    void SetClip(const AudioClip* clip);

    float Pitch() const { return _pitch; }
    // Also bends a sound that plays now.
    void SetPitch(float pitch);
    float Volume() const { return _volume; }
    // 0..1; also changes a sound that plays now, and is what a later fade in ends on.
    void SetVolume(float volume);
    bool IsPlayOnAwake() const { return _playOnAwake; }
    bool IsLoop() const;
    double ClipLength() const;
    bool IsCustomSource() const { return _customSource != nullptr; }
    // The source the player acts on; made on first use when there is no custom one.
    AudioSource* Source();

private:
    void Start() override;
    // Everything but the clip; false when there is no AudioManager to route through.
    bool ApplySettings(AudioSource& source);
    // The volume a fade in ends on: what the source plays at when no fade touches it.
    float FullVolume();
    void FadeTo(float volume, float seconds, bool stopAtEnd);

    AudioSource* _customSource = nullptr;
    const AudioClip* _clip = nullptr;
    bool _playOnAwake = false;
    bool _isLoop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _is2D = false;

    bool _isInit = false;
    bool _leaveWhenSilent = false;
    AudioSource* _genericSource = nullptr;
    float _fullVolume = -1.0f;  // below 0: not known yet (read off the source)
    TweenHandle _fade;
};

}  // namespace islands
