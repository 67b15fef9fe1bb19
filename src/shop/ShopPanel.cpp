/*
 * Runs the shop screen: shows the selected entry, charges the player and hands over what was
 * bought. OnEnable takes the input focus, initialises the entry buttons, selects the first and
 * wires the panel's own buttons. A click on an entry comes back through SetButtonSelected, which
 * sets _selectedItemData for the buy and ammo handlers. Those change money and goods inside one
 * settings batch, then redraw the buy and ammo blocks. Money is held by ResourceManager and ranks
 * by UpgradeManager, so the panel keeps no copy of either and reads them anew for each check.
 */
#include "shop/ShopPanel.h"

#include "audio/SoundPlayer.h"
#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "harvesting/CharacterSoundController.h"
#include "harvesting/FirstAidKitController.h"
#include "harvesting/MyCharacter.h"
#include "inventory/InventoryHandler.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/fps/InputFocus.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AnalyticManager.h"
#include "shop/NoMoneyPanel.h"
#include "shop/ShopItemButton.h"
#include "shop/ShopUpgradeData.h"
#include "shop/UpgradeManager.h"
#include "ui/ManagerUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace islands {
namespace {

void SetActive(Object* o, bool active) {
    if (o) o->SetActive(active);
}

void SetText(Text* text, const std::string& value) {
    if (text) text->SetString(value);
}

}  // namespace

void ShopPanel::Describe(Fields& f) {
    f.Field("_firstAidKitPrice", _firstAidKitPrice);
    f.Field("_shotgunBulletPrice", _shotgunBulletPrice);
    f.Field("_lockString", _lockString);
    f.Field("_upgradeString", _upgradeString);
    f.Field("_buyString", _buyString);
    f.Field("_noMoneyString", _noMoneyString);
    f.Field("_buyBlock", _buyBlock);
    f.Field("_buyButton", _buyButton);
    f.Field("_buyButtonText", _buyButtonText);
    f.Field("_buyButtonPriceText", _buyButtonPriceText);
    f.Field("_upgradeInfoBlock", _upgradeInfoBlock);
    f.Field("_upgradeCurrentPowerText", _upgradeCurrentPowerText);
    f.Field("_upgradeNextPowerText", _upgradeNextPowerText);
    f.Field("_maxRankBlock", _maxRankBlock);
    f.Field("_takeString", _takeString);
    f.Field("_freeString", _freeString);
    f.Field("_rankString", _rankString);
    f.Field("_descriptionPrefix", _descriptionPrefix);
    f.Field("_rankText", _rankText);
    f.Field("_descriptionText", _descriptionText);
    f.Field("_ammoBlock", _ammoBlock);
    f.Field("_buyAmmoButton", _buyAmmoButton);
    f.Field("_ammoIcon", _ammoIcon);
    f.Field("_ammoText", _ammoText);
    f.Field("_itemImage", _itemImage);
    f.Field("_moneyText", _moneyText);
    f.Field("_exitButton", _exitButton);
    f.Field("_itemButtons", _itemButtons);
    f.Field("_addMoneyButton", _addMoneyButton);
    f.Field("_addMoneyPanel", _addMoneyPanel);
    f.Field("_noMoneyPanel", _noMoneyPanel);
    f.OperationBool("Show", [this](bool show) { Show(show); });
    f.Operation("OnBuyButton", [this] { OnBuyButton(); });
    f.Operation("OnAmmoButton", [this] { OnAmmoButton(); });
    f.Operation("OnExitButton", [this] { OnExitButton(); });
}

void ShopPanel::Show(bool show) {
    if (ManagerUI* ui = ManagerUI::Instance()) {
        ui->ShowShop(show);
    } else {
        GetObject().SetActive(show);
    }
}

bool ShopPanel::IsOpen() const {
    return GetObject().ActiveInHierarchy();
}

void ShopPanel::OnDisable() {
    // 0 marks that no focus is held, so a disable without a push pops nothing, and clearing it
    // lets the next enable push again.
    if (_focus != 0) GetEngine().Service<InputFocus>().Pop(_focus);
    _focus = 0;
}

void ShopPanel::OnEnable() {
    if (_focus == 0) _focus = GetEngine().Service<InputFocus>().Push("Shop");
    InventoryManager::SaveAll();
    // Init has to come before the selection: until it runs, ButtonData is null and there is
    // nothing to draw. It also builds the data anew, so each opening looks up the inventory
    // handlers again.
    for (ShopItemButton* button : _itemButtons) {
        if (button) button->Init(*this);
    }
    if (!_itemButtons.empty() && _itemButtons.front()) SetButtonSelected(*_itemButtons.front());
    InitButtons();
}

void ShopPanel::InitButtons() {
    const auto wire = [this](Button* button, void (ShopPanel::*handler)()) {
        if (!button) return;
        // OnEnable runs at each opening, so the old listeners go first; left in place, they would
        // make one click buy twice.
        button->RemoveAllListeners();
        button->AddListener(LifeToken(), [this, handler] { (this->*handler)(); });
    };
    wire(_addMoneyButton, &ShopPanel::OnAddMoneyButton);
    wire(_buyAmmoButton, &ShopPanel::OnAmmoButton);
    wire(_buyButton, &ShopPanel::OnBuyButton);
    wire(_exitButton, &ShopPanel::OnExitButton);
}

void ShopPanel::SetButtonSelected(ShopItemButton& button) {
    // Borrowed from the button, which owns the data and so must outlive its selection. Null if the
    // button has not been through Init; the highlight then moves but the item view is not redrawn.
    _selectedItemData = button.ButtonData();
    for (ShopItemButton* b : _itemButtons) {
        if (b) b->SetSelected(b == &button);
    }
    if (_selectedItemData) UpdateItemUI(*_selectedItemData);
}

void ShopPanel::UpdateItemUI(const ShopButtonUpgradeData& data) {
    if (_descriptionText && !_descriptionPrefix.empty())
        SetText(_descriptionText,
                LocalizationManager::GetText(_descriptionPrefix +
                                             std::string(EnumName(data.ButtonType()))));
    // Cleared first, so an entry without a rank (a first-aid kit, an item not owned) does not keep
    // the previous entry's text. Ranks count from 0 in the tables and from 1 on screen: rank 0 of
    // five reads 1/5.
    SetText(_rankText, "");
    if (const ShopUpgradeData* d = data.UpgradeData(); d && d->Rank() >= 0)
        SetText(_rankText, fmt::format("{} {}/{}", LocalizationManager::GetText(_rankString),
                                       d->Rank() + 1, d->MaxRank() + 1));
    UpdateAmmoUI(data);
    UpdateModelUI(data);
    UpdateBuyButtonUI(data);
}

void ShopPanel::UpdateModelUI(const ShopButtonUpgradeData& data) {
    if (_itemImage) _itemImage->SetSprite(data.Icon());
}

void ShopPanel::UpdateAmmoUI(const ShopButtonUpgradeData& data) {
    // Set before the early return below, so the balance is also refreshed for items not owned.
    SetText(_moneyText, std::to_string(Money()));
    const ShopItemButtonType type = data.ButtonType();
    if (type == ShopItemButtonType::Aid) {
        SetActive(_ammoBlock, true);
    } else {
        const bool owned = data.UpgradeData() && data.UpgradeData()->Rank() >= 0;
        SetActive(_ammoBlock, owned);
        if (!owned) return;
    }
    // The vacuum and pistol cases below hide this button, so it is shown again before the type
    // decides.
    if (_buyAmmoButton) {
        _buyAmmoButton->GetObject().SetActive(true);
        _buyAmmoButton->SetInteractable(true);
    }
    SetActive(_ammoIcon, true);
    // Shared by the two entries with a limited stock. The button needs item data, free room and
    // the price of one unit: with 3 of 5 held and money for one, the text reads 3/5 and the button
    // is on.
    const auto fillable = [this](InventoryHandler* inventory, bool affordable) {
        const InventoryItemData* item = inventory ? inventory->ItemData() : nullptr;
        if (item) SetText(_ammoText, fmt::format("{}/{}", item->Amount(), item->Capacity()));
        if (_buyAmmoButton) _buyAmmoButton->SetInteractable(item && !item->IsFull() && affordable);
    };
    switch (type) {
        case ShopItemButtonType::Vacuum:
            SetActive(_ammoIcon, false);
            SetText(_ammoText, "999");
            if (_buyAmmoButton) _buyAmmoButton->GetObject().SetActive(false);
            break;
        case ShopItemButtonType::Pistol:
            SetText(_ammoText, "999");
            if (_buyAmmoButton) _buyAmmoButton->GetObject().SetActive(false);
            break;
        case ShopItemButtonType::Aid:
            SetActive(_ammoIcon, false);
            fillable(data.Inventory(), Money() >= _firstAidKitPrice);
            break;
        case ShopItemButtonType::Shotgun:
            // The price of one shell is enough, since OnAmmoButton buys only as many as the money
            // covers.
            fillable(data.Inventory(), _shotgunBulletPrice <= static_cast<float>(Money()));
            break;
    }
}

void ShopPanel::SetCaption(const std::string& text) {
    SetText(_buyButtonText, text);
}

// Resets the blocks first, so nothing stays from the entry drawn before, then handles the kit, the
// highest rank and the next rank in turn.
void ShopPanel::UpdateBuyButtonUI(const ShopButtonUpgradeData& data) {
    SetActive(_buyBlock, true);
    if (_buyButton) _buyButton->SetInteractable(true);
    SetActive(_upgradeInfoBlock, false);
    // The max-rank block belongs to the entry that showed it; any other entry hides it.
    SetActive(_maxRankBlock, false);
    if (data.ButtonType() == ShopItemButtonType::Aid) {
        const InventoryHandler* inventory = data.Inventory();
        const InventoryItemData* item = inventory ? inventory->ItemData() : nullptr;
        if (!item || item->IsFull()) {
            SetActive(_buyBlock, false);
            return;
        }
        // The button stays clickable with too little money, because the click then makes BuyAid
        // open the no-money panel.
        SetCaption(LocalizationManager::GetText(Money() >= _firstAidKitPrice ? _buyString
                                                                             : _noMoneyString));
        SetText(_buyButtonPriceText, std::to_string(_firstAidKitPrice));
        return;
    }
    const ShopUpgradeData* d = data.UpgradeData();
    if (!d) return;
    // Has to come before the price test: at the highest rank NextRankPrice is 0, which would
    // otherwise read as a free rank.
    if (d->IsMaxRank()) {
        SetActive(_buyBlock, false);
        SetActive(_maxRankBlock, true);
        return;
    }
    const bool free = d->NextRankPrice() == 0;
    SetText(_buyButtonPriceText,
            free ? LocalizationManager::GetText(_freeString) : std::to_string(d->NextRankPrice()));
    // The power it has against the power it gets; one not owned yet shows what it would have.
    SetActive(_upgradeInfoBlock, true);
    SetText(_upgradeCurrentPowerText, d->Rank() >= 0 ? std::to_string(d->Power()) : "-");
    SetText(_upgradeNextPowerText, std::to_string(d->NextRankPower()));
    // Tested before the price, so a free rank still waits for its level. At level 2 with a next
    // rank needing 5, the caption is the lock text followed by 5 and the button is off.
    if (PlayerData::Level() < d->NextRankLevel()) {
        SetCaption(
            fmt::format("{} {}", LocalizationManager::GetText(_lockString), d->NextRankLevel()));
        if (_buyButton) _buyButton->SetInteractable(false);
    } else if (free) {
        SetCaption(LocalizationManager::GetText(_takeString));
    } else {
        // The caption does not depend on the balance; BuyUpgrade checks it on the click and opens
        // the no-money panel if it falls short.
        SetCaption(LocalizationManager::GetText(d->Rank() < 0 ? _buyString : _upgradeString));
    }
}

// Uses _selectedItemData unchecked, so the caller must have a selection; OnBuyButton returns early
// without one.
bool ShopPanel::BuyAid() {
    MyCharacter* character = MyCharacter::Instance();
    FirstAidKitController* aid = character ? character->Aid() : nullptr;
    const InventoryHandler* inventory = _selectedItemData->Inventory();
    const InventoryItemData* item = inventory ? inventory->ItemData() : nullptr;
    // Money is only taken for a kit that has somewhere to go.
    if (!aid || !item || item->IsFull()) return false;
    if (Money() < _firstAidKitPrice) {
        ShowNoMoneyPanel();
        return false;
    }
    aid->AddAids(1);
    ChangeMoney(-_firstAidKitPrice);
    return true;
}

bool ShopPanel::BuyUpgrade(const ShopUpgradeData& d) {
    // The buy button is off under the level lock; a click that reaches here anyway (a stale
    // view, an authored call) buys nothing either, and nothing is sold past the last rank.
    if (d.IsMaxRank() || d.IsLocked()) return false;
    if (Money() < d.NextRankPrice()) {
        ShowNoMoneyPanel();
        return false;
    }
    // The charge goes first because NextRankPrice follows the stored rank. With prices 0, 50, 120
    // and rank 0 this takes 50; after AddUpgradeRank the same call would give 120.
    ChangeMoney(-d.NextRankPrice());
    UpgradeManager::AddUpgradeRank(d.Item());
    return true;
}

void ShopPanel::OnBuyButton() {
    if (!_selectedItemData) return;
    bool bought = false;
    {
        // Spans both the charge and the goods, so they are stored together; the braces close the
        // batch before the report and the redraw.
        SettingsStore::Batch purchase(GetEngine().GetSettings(), "purchase");
        if (_selectedItemData->ButtonType() == ShopItemButtonType::Aid) {
            bought = BuyAid();
        } else if (const ShopUpgradeData* d = _selectedItemData->UpgradeData()) {
            bought = BuyUpgrade(*d);
        }
    }
    if (!bought) return;
    if (_selectedItemData->ButtonType() == ShopItemButtonType::Aid) {
        AnalyticManager::SendShopItemBought("FirstAidKit");
    } else if (const ShopUpgradeData* d = _selectedItemData->UpgradeData()) {
        // Read after the purchase, so the name carries the rank just reached: the first pistol
        // rank is sent as Pistol_0.
        AnalyticManager::SendShopItemBought(fmt::format("{}_{}", EnumName(d->Item()), d->Rank()));
    }
    UpdateBuyButtonUI(*_selectedItemData);
    UpdateAmmoUI(*_selectedItemData);
    PlayBuySound();
}

// Fills the stock in one click, as far as room and money allow, while OnBuyButton sells a single
// kit or rank.
void ShopPanel::OnAmmoButton() {
    if (!_selectedItemData) return;
    {
        SettingsStore::Batch purchase(GetEngine().GetSettings(), "purchase");
        InventoryHandler* inventory = _selectedItemData->Inventory();
        const InventoryItemData* item = inventory ? inventory->ItemData() : nullptr;
        switch (_selectedItemData->ButtonType()) {
            case ShopItemButtonType::Shotgun:
                // Without item data the count is 0, so inventory is not null inside the branch.
                if (const int n = item ? GetToBuyCount(*item, _shotgunBulletPrice) : 0; n > 0) {
                    inventory->AddAmountDirectly(n);
                    inventory->SaveData();
                    // The charge is the whole price rounded up to a unit of money.
                    ChangeMoney(static_cast<int>(std::floor(_shotgunBulletPrice * -n)));
                }
                break;
            case ShopItemButtonType::Aid: {
                MyCharacter* character = MyCharacter::Instance();
                FirstAidKitController* aid = character ? character->Aid() : nullptr;
                if (const int n = item && aid ? GetToBuyCount(*item, _firstAidKitPrice) : 0;
                    n > 0) {
                    aid->AddAids(n);
                    ChangeMoney(-n * _firstAidKitPrice);
                }
                break;
            }
            // The vacuum and the pistol have no stock to fill; UpdateAmmoUI hides the button for
            // them.
            default:
                break;
        }
    }
    UpdateBuyButtonUI(*_selectedItemData);
    UpdateAmmoUI(*_selectedItemData);
    PlayBuySound();
}

// Returns the free room if the money covers all of it, else as many units as the money pays for.
// With room for 8, a price of 5 and 23 money, the room would cost 40, so floor(23 / 5) gives 4.
int ShopPanel::GetToBuyCount(const InventoryItemData& inventory, float price) const {
    if (inventory.IsFull()) return 0;
    const int room = inventory.ToFull();
    const int money = Money();
    // A price of 0 returns here for a balance of 0 or more, so it does not reach the division.
    if (static_cast<float>(room) * price <= static_cast<float>(money)) return room;
    // The max keeps a negative balance from giving a negative count. Money is whole, so the cost
    // rounded up still fits: 8 money at 2.5 each gives 3, which cost 7.5 and are charged as 8.
    return std::max(0, static_cast<int>(std::floor(static_cast<float>(money) / price)));
}

void ShopPanel::OnAddMoneyButton() {
    ShowRewardPanel(_addMoneyPanel);
}

void ShopPanel::ShowNoMoneyPanel() {
    ShowRewardPanel(_noMoneyPanel);
}

// The reward for an ad is the ads manager's, so the shop offers what the ad then pays.
void ShopPanel::ShowRewardPanel(NoMoneyPanel* panel) {
    if (!panel) return;
    const AdsManager* ads = AdsManager::Instance();
    if (!ads) {
        Log::Error("Shop: no ads manager to name the reward for an ad");
        return;
    }
    panel->Show(ads->MoneyReward());
}

void ShopPanel::OnExitButton() {
    Show(false);
    InventoryManager::SaveAll();
}

// Takes a signed amount, negative for a charge. Without a ResourceManager the change is dropped,
// but Money then reads 0, so a purchase priced above 0 is refused before it gets here.
void ShopPanel::ChangeMoney(int amount) {
    if (ResourceManager* ledger = ResourceManager::Instance())
        ledger->AddResource(ResourceType::Money, amount);
}

int ShopPanel::Money() const {
    const ResourceManager* ledger = ResourceManager::Instance();
    return ledger ? ledger->GetResourceCount(ResourceType::Money) : 0;
}

void ShopPanel::PlayBuySound() {
    MyCharacter* character = MyCharacter::Instance();
    CharacterSoundController* sound = character ? character->Sound() : nullptr;
    if (sound && sound->BuySound) sound->BuySound->Play();
}

ISLANDS_REGISTER_COMPONENT(ShopPanel)

}  // namespace islands
