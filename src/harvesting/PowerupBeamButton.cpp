/*
 * Spends beam charges from PlayerData and shows how many are left. A click and the Beam key both
 * end in ActivateBeamPowerup, which starts the boost and takes off one charge; a click without
 * charges asks for a rewarded ad instead, whose callback adds one. The display is not refreshed by
 * these paths themselves: it follows the count-changed subscription made in Start, which updates
 * the view and blinks the background.
 */
#include "harvesting/PowerupBeamButton.h"

#include "core/PlayerData.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Saturating.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/InputBindings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AnalyticManager.h"
#include "ui/TemporaryElement.h"

#include <string>

namespace islands {

void PowerupBeamButton::Describe(Fields& f) {
    f.Field("_countText", _countText);
    f.Field("_countBackImage", _countBackImage);
    f.Field("_blinkColor", _blinkColor);
    f.Field("_blinkPeriodSec", _blinkPeriodSec);
    f.Field("_blinksCount", _blinksCount);
    f.Field("_adIcon", _adIcon);
    f.Field("_noAdsBlock", _noAdsBlock);
    f.Operation("OnButton", [this] { OnButton(); });
}

Button* PowerupBeamButton::Btn() {
    if (!_button) _button = GetComponent<Button>();
    return _button;
}

void PowerupBeamButton::Start() {
    if (Button* button = Btn()) {
        // Clearing the listeners first leaves OnButton as the single one, so a click cannot spend
        // two charges.
        button->RemoveAllListeners();
        button->AddListener(LifeToken(), [this] { OnButton(); });
    }
    const bool unlocked = PlayerData::IsPowerupBeamActive();
    GetObject().SetActive(unlocked);
    // UpdateView switches the object on by itself, so it must not run here for a locked button.
    if (unlocked) UpdateView();
    // Kept while the button is hidden: the first charge ever collected reveals it.
    PlayerData::SubscribePowerupBeamCountChanged(LifeToken(), [this] {
        UpdateView();
        BlinkAnimation();
    });
}

void PowerupBeamButton::Update() {
    if (!InputBindings::Current().GetKeyDown(GetEngine().GetInput(), InputBindings::Beam)) return;
    MyCharacter* character = MyCharacter::Instance();
    const PowerupController* powerups = character ? character->Powerups() : nullptr;
    // A charge is not spent on a beam that already runs.
    if (PlayerData::PowerupBeamCount() > 0 && powerups && !powerups->IsRay()) ActivateBeamPowerup();
}

// Shows the button whatever the unlock flag says. At a count of zero the ad icon appears, as the
// next click then asks for an ad.
void PowerupBeamButton::UpdateView() {
    GetObject().SetActive(true);
    const int count = PlayerData::PowerupBeamCount();
    if (_countText) _countText->SetString(std::to_string(count));
    if (_adIcon) _adIcon->SetActive(count <= 0);
}

// The running blink is stopped first, or two tweens would write the same colour. The new one may
// therefore start from a half-blinked colour, which is why completion sets opaque black outright
// and does not rely on the starting colour.
void PowerupBeamButton::BlinkAnimation() {
    _blinkTween.Kill(false);
    if (!_countBackImage) return;
    Image* image = _countBackImage;
    _blinkTween = GetEngine()
                      .Tweens()
                      .To<glm::vec4>(image->Color(), _blinkColor, _blinkPeriodSec,
                                     [image](glm::vec4 c) { image->SetColor(c); })
                      .SetLoops(_blinksCount, LoopType::Yoyo)
                      .OnComplete([image] {
                          image->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
                      })
                      .SetOwner(LifeToken());
}

void PowerupBeamButton::OnButton() {
    if (PlayerData::PowerupBeamCount() > 0) {
        ActivateBeamPowerup();
        return;
    }
    // Sent before readiness is known, so it is also sent when no ad can be shown.
    AnalyticManager::SendRewardedAd("PowerBeamButton");
    AdsManager* ads = AdsManager::Instance();
    if (ads && ads->IsAnyAdReady()) {
        ads->ShowRewardedVideo(this);
        return;
    }
    if (_noAdsBlock) _noAdsBlock->Show();
}

// Does not check the count itself; OnButton and Update do so before calling. A click, unlike the
// key, is not held back by a running beam: it spends a charge to put the timer back to full.
void PowerupBeamButton::ActivateBeamPowerup() {
    MyCharacter* character = MyCharacter::Instance();
    PowerupController* powerups = character ? character->Powerups() : nullptr;
    // Leaving here, before the count is touched, keeps the charge when there is nothing to power
    // up.
    if (!powerups) return;
    powerups->EnableRayPowerup();
    // The beam works through the vacuum, which the player holds in quick slot 0.
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (FpsInventory* inventory = player ? player->Inventory() : nullptr) inventory->SelectSlot(0);
    SettingsStore::Batch spend(GetEngine().GetSettings(), "beam");
    PlayerData::SetPowerupBeamCount(SaturatingAdd(PlayerData::PowerupBeamCount(), -1));
}

// Only adds the charge; the beam does not start until the player clicks or presses the key.
void PowerupBeamButton::OnAdShown() {
    SettingsStore::Batch reward(GetEngine().GetSettings(), "ad reward");
    PlayerData::SetPowerupBeamCount(SaturatingAdd(PlayerData::PowerupBeamCount(), 1));
}

ISLANDS_REGISTER_COMPONENT(PowerupBeamButton)

}  // namespace islands
