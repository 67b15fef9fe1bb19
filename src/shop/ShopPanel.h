#pragma once

#include "platform/core/Component.h"
#include "shop/ShopButtonUpgradeData.h"

#include <string>
#include <vector>

namespace islands {

class Button;
class Image;
class InventoryItemData;
class NoMoneyPanel;
class ShopItemButton;
class Text;

// The shop: the player spends money on the vacuum, the pistol, first-aid kits and the
// shotgun with its shells. Every number shown is read from the stored state when the panel
// opens, on each selection and after each purchase. A purchase is one commit of the stored
// settings (money down with the rank up, or with the kits or shells in); one the money cannot
// pay, or that the level does not allow yet, changes nothing stored.
class ShopPanel final : public Component {
public:
    // Opens or closes the shop through the UI manager, which pauses the game while it is open.
    void Show(bool show);
    bool IsOpen() const;

    void InitButtons();
    void SetButtonSelected(ShopItemButton& button);
    void OnItemButton(ShopItemButton& button) { SetButtonSelected(button); }
    void UpdateItemUI(const ShopButtonUpgradeData& data);
    void UpdateAmmoUI(const ShopButtonUpgradeData& data);
    void UpdateModelUI(const ShopButtonUpgradeData& data);
    void UpdateBuyButtonUI(const ShopButtonUpgradeData& data);
    void OnBuyButton();
    void OnAmmoButton();
    void OnAddMoneyButton();
    void ShowNoMoneyPanel();
    void OnExitButton();
    int GetToBuyCount(const InventoryItemData& inventory, float price) const;
    void ChangeMoney(int amount);
    int Money() const;
    const ShopButtonUpgradeData* SelectedItemData() const { return _selectedItemData; }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool BuyUpgrade(const ShopUpgradeData& d);
    bool BuyAid();
    void PlayBuySound();
    void SetCaption(const std::string& text);
    void ShowRewardPanel(NoMoneyPanel* panel);

    int _firstAidKitPrice = 100;
    float _shotgunBulletPrice = 5.0f;
    std::string _lockString = "Level";
    std::string _upgradeString = "Upgrade";
    std::string _buyString = "Buy";
    std::string _noMoneyString = "Not enough money";
    // A rank that costs nothing is taken, not bought, and its price reads as free.
    std::string _takeString = "Take";
    std::string _freeString = "Free";
    std::string _rankString = "Rank";
    // The entry's description is the text named this prefix and the entry ("shopAboutPistol").
    std::string _descriptionPrefix;
    Text* _rankText = nullptr;
    Text* _descriptionText = nullptr;
    Object* _buyBlock = nullptr;
    Button* _buyButton = nullptr;
    Text* _buyButtonText = nullptr;
    Text* _buyButtonPriceText = nullptr;
    Object* _upgradeInfoBlock = nullptr;
    Text* _upgradeCurrentPowerText = nullptr;
    Text* _upgradeNextPowerText = nullptr;
    Object* _maxRankBlock = nullptr;
    Object* _ammoBlock = nullptr;
    Button* _buyAmmoButton = nullptr;
    Object* _ammoIcon = nullptr;
    Text* _ammoText = nullptr;
    Image* _itemImage = nullptr;
    // The money the player holds, refreshed with every other number.
    Text* _moneyText = nullptr;
    Button* _exitButton = nullptr;
    std::vector<ShopItemButton*> _itemButtons;
    Button* _addMoneyButton = nullptr;
    NoMoneyPanel* _addMoneyPanel = nullptr;
    NoMoneyPanel* _noMoneyPanel = nullptr;

    const ShopButtonUpgradeData* _selectedItemData = nullptr;
    // While shown, the player's controls (fire, use, look) give the focus to the panel.
    std::uint32_t _focus = 0;
};

}  // namespace islands
