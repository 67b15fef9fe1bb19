/*
 * Shows the reset notice with its reward and closes it through its button.
 */
#include "ui/WipePanel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace islands {

void WipePanel::Describe(Fields& f) {
    f.Field("_closeButton", _closeButton);
    f.Field("_rewardText", _rewardText);
}

void WipePanel::Awake() {
    if (!_closeButton) return;
    // Clears whatever listeners the button already had, so that a click only closes the notice.
    _closeButton->RemoveAllListeners();
    _closeButton->AddListener(LifeToken(), [this] { OnCloseButton(); });
}

void WipePanel::Show(int reward) {
    GetObject().SetActive(true);
    // The bare number, with no label: a reward of 500 reads "500".
    if (_rewardText) _rewardText->SetString(std::to_string(reward));
}

void WipePanel::OnCloseButton() {
    GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(WipePanel)

}  // namespace islands
