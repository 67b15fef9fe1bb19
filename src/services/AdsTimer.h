#pragma once

#include "platform/core/Component.h"

namespace islands {

/// An interstitial every `_adDelaySec` seconds of play, announced by the HUD's countdown
/// notice. Game time: menus, the shop and an ad on screen hold it.
class AdsTimer final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Update() override;

    void ShowAd();
    float TimeLeft() const { return _timer; }

private:
    Routine AdShowDelay(float delayTimeSec);

    float _adDelaySec = 180.0f;
    float _timer = 0.0f;
};

}  // namespace islands
