/*
 * Mirrors the ads service's current ad onto the panel, countdown and close button by polling it
 * every frame. It keeps no ad state of its own: closing goes to the service, and the panel follows
 * on a later Update.
 */
#include "services/AdPanel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace islands {

void AdPanel::Describe(Fields& f) {
    f.Field("_panel", _panel);
    f.Field("_countdownText", _countdownText);
    f.Field("_closeButton", _closeButton);
}

void AdPanel::OnEnable() {
    if (_closeButton) {
        // Clearing first keeps repeated enabling from stacking several close handlers on the
        // button.
        _closeButton->RemoveAllListeners();
        _closeButton->AddListener(LifeToken(), [this] { OnClose(); });
    }
    // Brings the panel in line with the service at once instead of waiting for the next frame.
    Update();
}

// Every frame, paused or not: the ad counts down in real time while play stands still.
void AdPanel::Update() {
    const AdsService* ads = GetEngine().FindService<AdsService>();
    const AdsService::Showing ad = ads ? ads->CurrentAd() : AdsService::Showing{};
    Object* panel = _panel.Get();
    if (panel && panel->ActiveSelf() != ad.active) panel->SetActive(ad.active);
    if (!ad.active) return;
    // Rounded up, so 4.2 s left reads "5" and 0.3 s reads "1"; at zero the text is blank.
    if (_countdownText)
        _countdownText->SetString(
            ad.timeLeft > 0.0f ? std::to_string(static_cast<int>(std::ceil(ad.timeLeft))) : "");
    if (_closeButton && _closeButton->GetObject().ActiveSelf() != ad.CanClose())
        _closeButton->GetObject().SetActive(ad.CanClose());
}

bool AdPanel::IsShowing() const {
    const Object* panel = _panel.Get();
    return panel && panel->ActiveInHierarchy();
}

void AdPanel::OnClose() {
    GetEngine().Service<AdsService>().Close();
}

ISLANDS_REGISTER_COMPONENT(AdPanel)

}  // namespace islands
