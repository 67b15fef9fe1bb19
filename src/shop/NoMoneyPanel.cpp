/*
 * Trades a watched ad for money. Show sets the amount and wires the buttons, the watch button
 * passes this panel to the ads manager, and the manager answers through OnAdShown or OnAdNotShown.
 * The amount stays in a field because the answer comes in a separate call.
 */
#include "shop/NoMoneyPanel.h"

#include "economy/ResourceManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/ManagerUI.h"
#include "ui/TemporaryElement.h"

#include <string>

namespace islands {

void NoMoneyPanel::Describe(Fields& f) {
    f.Field("_rewardAmountTextField", _rewardAmountTextField);
    f.Field("_watchButton", _watchButton);
    f.Field("_closeButton", _closeButton);
    f.Field("_noAdsBlock", _noAdsBlock);
}

void NoMoneyPanel::Show(int reward) {
    // Show can run many times, and InitButtons clears old listeners before adding its own, so one
    // click still asks for one ad.
    InitButtons();
    GetObject().SetActive(true);
    _reward = reward;
    if (_rewardAmountTextField) _rewardAmountTextField->SetString(std::to_string(reward));
}

void NoMoneyPanel::InitButtons() {
    if (_watchButton) {
        _watchButton->RemoveAllListeners();
        _watchButton->AddListener(LifeToken(), [this] { OnWatchButton(); });
    }
    if (_closeButton) {
        _closeButton->RemoveAllListeners();
        _closeButton->AddListener(LifeToken(), [this] { OnCloseButton(); });
    }
}

void NoMoneyPanel::OnWatchButton() {
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsAnyAdReady()) {
        ads->ShowRewardedVideo(this);
        // The panel stays open while the ad runs; the outcome arrives in one of the two callbacks.
        return;
    }
    ShowNoAds();
}

void NoMoneyPanel::OnAdNotShown() {
    ShowNoAds();
}

void NoMoneyPanel::ShowNoAds() {
    TemporaryElement* notice = _noAdsBlock;
    // The panel's own notice comes first, then the UI manager's; with neither, nothing is shown.
    if (!notice) {
        ManagerUI* ui = ManagerUI::Instance();
        notice = ui ? ui->NoAdsBlock() : nullptr;
    }
    if (notice) notice->Show();
}

void NoMoneyPanel::OnAdShown() {
    {
        // The braces end the batch before the panel is hidden, so the payment does not wait on the
        // display.
        SettingsStore::Batch grant(GetEngine().GetSettings(), "ad reward");
        if (ResourceManager* ledger = ResourceManager::Instance())
            ledger->AddResource(ResourceType::Money, _reward);
    }
    GetObject().SetActive(false);
}

void NoMoneyPanel::OnCloseButton() {
    GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(NoMoneyPanel)

}  // namespace islands
