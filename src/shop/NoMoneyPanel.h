#pragma once

#include "platform/core/Component.h"
#include "services/IShowAd.h"

namespace islands {

class Button;
class TemporaryElement;
class Text;

// Offers money for watching a rewarded ad when the player's money is short. Without an ad
// ready the watch button shows the no-ads notice and grants nothing.
class NoMoneyPanel final : public Component, public IShowAd {
public:
    void Show(int reward);
    void InitButtons();
    void OnWatchButton();
    // The ad was watched: the reward is paid (one commit) and the panel closes.
    void OnAdShown() override;
    // No ad could be shown: the player is told, nothing is paid.
    void OnAdNotShown() override;
    void OnCloseButton();
    int Reward() const { return _reward; }

    void Describe(Fields& f) override;

private:
    void ShowNoAds();

    Text* _rewardAmountTextField = nullptr;
    Button* _watchButton = nullptr;
    Button* _closeButton = nullptr;
    // Shown over the panel; the UI manager's notice when none is authored.
    TemporaryElement* _noAdsBlock = nullptr;
    int _reward = 0;
};

}  // namespace islands
