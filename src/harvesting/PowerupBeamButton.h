#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/tween/TweenHandle.h"
#include "services/IShowAd.h"

#include <glm/glm.hpp>

namespace islands {

class Button;
class Image;
class TemporaryElement;
class Text;

/// The HUD button that spends a beam charge. Hidden until the first charge is ever collected;
/// it shows the charge count and blinks it on every change. Without a charge it offers a
/// rewarded ad for one, and shows the no-ads notice when none is ready. The player's "Beam" key
/// (or the pad's button for it) spends a charge too, but never asks for an ad.
class PowerupBeamButton final : public Component, public IShowAd {
public:
    void UpdateView();
    void BlinkAnimation();
    void OnButton();
    void ActivateBeamPowerup();
    /// A rewarded ad was watched: one charge more.
    void OnAdShown() override;
    Button* Btn();

    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

private:
    Text* _countText = nullptr;
    Image* _countBackImage = nullptr;
    glm::vec4 _blinkColor{1.0f, 1.0f, 0.3f, 1.0f};
    float _blinkPeriodSec = 0.15f;
    int _blinksCount = 4;
    Object* _adIcon = nullptr;
    TemporaryElement* _noAdsBlock = nullptr;
    Button* _button = nullptr;
    TweenHandle _blinkTween;
};

}  // namespace islands
