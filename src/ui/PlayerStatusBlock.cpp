/*
 * Refreshes the health and ammo parts of the HUD from the local player in LateUpdate, with nothing
 * cached between frames. The player, its health and its held gun may each be null, and a null
 * hides the matching part. The widget pointers are optional too.
 */
#include "ui/PlayerStatusBlock.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FirearmInput.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace islands {

void PlayerStatusBlock::Describe(Fields& f) {
    f.Field("_healthBar", _healthBar);
    f.Field("_healthFill", _healthFill);
    f.Field("_healthText", _healthText);
    f.Field("_ammo", _ammo);
    f.Field("_ammoText", _ammoText);
}

void PlayerStatusBlock::LateUpdate() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    const CharacterHealth* health = player ? player->Health() : nullptr;
    // Written only when the state differs, so SetActive is not called each frame.
    if (_healthBar && _healthBar->ActiveSelf() != (health != nullptr))
        _healthBar->SetActive(health != nullptr);
    if (health) {
        const float max = health->MaxHealth();
        // A maximum of zero gives an empty bar instead of a division by zero; 30 of 120 gives
        // 0.25.
        const float share = max > 0.0f ? health->CurrentHealth() / max : 0.0f;
        if (_healthFill) _healthFill->SetFillAmount(share);
        // Rounded up: a player with a sliver of health left does not read 0.
        if (_healthText)
            _healthText->SetString(
                fmt::format("{}", static_cast<int>(std::ceil(health->CurrentHealth()))));
    }
    const FirearmInput* hands = player ? player->GetComponent<FirearmInput>() : nullptr;
    const Firearm* gun = hands ? hands->Held() : nullptr;
    // A held gun with a magazine size of 0 hides the line as well.
    const bool showAmmo = gun && gun->MagazineSize() > 0;
    if (_ammo && _ammo->ActiveSelf() != showAmmo) _ammo->SetActive(showAmmo);
    if (!showAmmo || !_ammoText) return;
    // With 12 loaded and 48 in reserve this reads "12 / 48"; with an endless reserve, "12".
    _ammoText->SetString(gun->HasEndlessReserve()
                             ? fmt::format("{}", gun->Magazine())
                             : fmt::format("{} / {}", gun->Magazine(), gun->ReserveAmmo()));
}

ISLANDS_REGISTER_COMPONENT(PlayerStatusBlock)

}  // namespace islands
