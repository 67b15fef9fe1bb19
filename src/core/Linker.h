#pragma once

#include "platform/core/SceneService.h"

#include <glm/glm.hpp>

namespace islands {

class CameraShake;
class FirstPersonCamera;
class SoundPlayer;

/// Scene services around the camera and the atmosphere: camera shake, the two ambience
/// tracks and the tint of the ambient light.
class Linker final : public SceneService<Linker> {
public:
    /// A shake of strength 3 for `duration` seconds, grounded or not.
    void ShakeCamera(float duration);
    void SetFantomMusic(bool fantomFight);
    /// Tweens the ambient light to the colour captured at creation, darkened in every channel
    /// (alpha too) by the dark factor when asked. Earlier fades keep running.
    void SetEnvironmentColor(float duration, bool dark);

    FirstPersonCamera* PlayerCamera() const;
    CameraShake* CamShake();
    const glm::vec4& AmbientDefaultColor() const { return _ambientDefaultColor; }

    void Describe(Fields& f) override;
    void Awake() override;
    /// The normal track rises out of silence as the island comes up, unless it is authored
    /// to start by itself.
    void Start() override;
    void Update() override;

    static constexpr float ShakeStrength = 3.0f;

private:
    CameraShake* _shake = nullptr;
    float _darkAmbientColorMulti = 0.8f;
    SoundPlayer* _defaultAmbience = nullptr;
    SoundPlayer* _fantomFightAmbience = nullptr;
    // The two tracks cross over this long instead of cutting (0 cuts).
    float _musicFadeSeconds = 0.0f;
    glm::vec4 _ambientDefaultColor{1.0f};
};

}  // namespace islands
