/*
 * Draws one shop entry and passes its clicks to the panel. Init must run first: it stores the
 * panel, wires the click and builds the entry's data, without which OnClick and UpdateUI do
 * nothing. The panel answers a click by calling SetSelected, while UpdateUI works out the lock
 * from the player's level and the item's stored rank.
 */
#include "shop/ShopItemButton.h"

#include "core/PlayerData.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "shop/ShopPanel.h"
#include "shop/ShopUpgradeData.h"

#include <fmt/format.h>

namespace islands {

void ShopItemButton::Describe(Fields& f) {
    f.Field("_icon", _icon);
    f.Field("_levelString", _levelString);
    f.Field("_itemType", _itemType);
    f.Field("_backgroundImage", _backgroundImage);
    f.Field("_itemImage", _itemImage);
    f.Field("_backSelectedColor", _backSelectedColor);
    f.Field("_backColor", _backColor);
    f.Field("_itemAvailableIcon", _itemAvailableIcon);
    f.Field("_itemLockedIcon", _itemLockedIcon);
    f.Field("_lockedBlock", _lockedBlock);
    f.Field("_requiredLevelText", _requiredLevelText);
    f.Operation("OnClick", [this] { OnClick(); });
}

Button* ShopItemButton::Btn() {
    if (!_btn) _btn = GetComponent<Button>();
    return _btn;
}

void ShopItemButton::Init(ShopPanel& root) {
    _root = &root;
    if (Button* button = Btn()) {
        // Init runs at each opening of the panel, so the old listener goes first to keep one call
        // per click.
        button->RemoveAllListeners();
        button->AddListener(LifeToken(), [this] { OnClick(); });
    }
    _buttonUpgradeData.emplace(_itemType, _icon);
    UpdateUI();
}

void ShopItemButton::OnClick() {
    if (_root) _root->SetButtonSelected(*this);
}

void ShopItemButton::SetSelected(bool selected) {
    if (_backgroundImage) _backgroundImage->SetColor(selected ? _backSelectedColor : _backColor);
}

void ShopItemButton::UpdateUI() {
    // First-aid kits have no upgrade data, so their picture and lock are left alone.
    if (!_buttonUpgradeData || !_buttonUpgradeData->UpgradeData()) return;
    const ShopUpgradeData& d = *_buttonUpgradeData->UpgradeData();
    // An owned item is never shown locked here; only its next rank may wait for a level.
    const bool locked = PlayerData::Level() < d.NextRankLevel() && d.Rank() < 0;
    // An item not owned whose first rank needs level 3 is locked at level 2; once owned, it shows
    // as available even if its next rank needs level 9.
    if (_itemImage) _itemImage->SetSprite(locked ? _itemLockedIcon : _itemAvailableIcon);
    if (_lockedBlock) _lockedBlock->SetActive(locked);
    if (locked && _requiredLevelText) {
        _requiredLevelText->SetString(
            fmt::format("{} {}", LocalizationManager::GetText(_levelString), d.NextRankLevel()));
    }
}

ISLANDS_REGISTER_COMPONENT(ShopItemButton)

}  // namespace islands
