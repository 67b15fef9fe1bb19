#pragma once

#include "platform/core/Component.h"

namespace islands {

class Button;
class TemporaryElement;
class Text;

// Offers money for watching a rewarded ad when the player's money is short. The ads service
// is optional: while the game has none there is never an ad ready, so the watch button shows
// the no-ads notice and grants nothing.
class NoMoneyPanel final : public Component {
public:
    void Show(int reward);
    void InitButtons();
    void OnWatchButton();
    // The ad attempt ended: the reward is paid and the panel closes.
    void OnAdShown();
    void OnCloseButton();
    int Reward() const { return _reward; }

    void Describe(Fields& f) override;

private:
    Text* _rewardAmountTextField = nullptr;
    Button* _watchButton = nullptr;
    Button* _closeButton = nullptr;
    // Shown over the panel; the UI manager's notice when none is authored.
    TemporaryElement* _noAdsBlock = nullptr;
    int _reward = 0;
};

}  // namespace islands
