/*
 * Works the shop as a small state machine, one step per due click: open the wish's entry, click
 * its buy or fill button, then on the next due call compare the money to see whether the sale went
 * through. NextWish is asked again at every step, so the choice follows the money and ranks of
 * that moment. Once nothing is wanted the visit is done and the panel is closed; Expect must be
 * called before another visit can buy.
 */
#include "ShopVisit.h"

#include "Hands.h"
#include "Knowledge.h"
#include "ScenePaths.h"
#include "platform/core/Object.h"
#include "shop/ShopUpgradeData.h"

namespace islands {

namespace {

// In the order they are bought.
const ShopVisit::Wish VacuumRank{"Vacuum", "Vacuum", false, ShopUpgradeItem::Vacuum};
const ShopVisit::Wish PistolRank{"Pistol", "Pistol", false, ShopUpgradeItem::Pistol};
const ShopVisit::Wish AidKit{"Aid", "AidKit", false, std::nullopt};
const ShopVisit::Wish ShotgunShells{"Shotgun", "ShotgunAmmo", true, std::nullopt};

constexpr int KitsWanted = 2;
constexpr int ShellsWanted = 10;

}  // namespace

const ShopVisit::Wish* ShopVisit::NextWish() {
    const int money = Knowledge::Held(ResourceType::Money);
    for (const Wish* wish : {&VacuumRank, &PistolRank}) {
        // A negative rank means not owned: the vacuum may be bought from there, the pistol may
        // not.
        const ShopUpgradeData& data = Knowledge::Upgrade(*wish->upgrade);
        // Weapons come from the island; the shop only raises their ranks.
        if (data.Rank() < 0 && *wish->upgrade != ShopUpgradeItem::Vacuum) continue;
        // A rank that is out of reach is passed over, not saved for, so the pistol can be bought
        // while the vacuum is too dear.
        if (data.IsMaxRank() || data.IsLocked() || money < data.NextRankPrice()) continue;
        return wish;
    }
    if (Knowledge::Level() >= 2 && Knowledge::Amount(InventoryItem::AidKit) < KitsWanted &&
        money >= 200)
        return &AidKit;
    if (Knowledge::Owns(ShopUpgradeItem::Shotgun) &&
        Knowledge::Amount(InventoryItem::ShotgunAmmo) < ShellsWanted && money >= 300)
        return &ShotgunShells;
    return nullptr;
}

bool ShopVisit::WorthTheTrip(const Wish& wish) {
    // A rank always is; kits and shells only once the last kit is used.
    return wish.upgrade || Knowledge::Amount(InventoryItem::AidKit) == 0;
}

bool ShopVisit::Use(Object& panel) {
    if (!_hands->PanelClickDue()) return true;
    *_activity = "shopping";
    // Settled before the next wish is chosen, so the last purchase is recorded even when the panel
    // is about to close.
    if (!_pending.empty()) {
        // Bought once it took its money (a free rank takes none).
        const int held = Knowledge::Held(ResourceType::Money);
        if (held < _moneyBefore || _pendingFree) {
            _purchases.push_back(_pending);
            // Going from 900 to 650 records 250. If the money did not drop and the rank was not
            // free, nothing is recorded and the wish may come up again.
            _prices.push_back(_moneyBefore - held);
        }
        _pending.clear();
    }
    const Wish* wish = _done ? nullptr : NextWish();
    if (!wish) {
        _done = true;
        _entryOpen = false;
        if (Object* close = panel.Find(AutopilotPaths::Close)) _hands->Click(*close);
        return true;
    }
    if (!_entryOpen) {
        if (Object* entry = panel.Find(AutopilotPaths::ShopEntry(wish->entry)))
            _hands->Click(*entry);
        // The detail's button is looked for on a later call, after the click on the entry has had
        // time to work.
        _entryOpen = true;
        return true;
    }
    _entryOpen = false;
    Object* buy = panel.Find(wish->fill ? AutopilotPaths::ShopFill : AutopilotPaths::ShopBuy);
    if (!buy || !buy->ActiveInHierarchy()) {
        _done = true;  // the shop does not offer it after all
        return true;
    }
    // Must be read before the click, as it is the baseline the next due call compares with.
    _moneyBefore = Knowledge::Held(ResourceType::Money);
    _pending = std::string(wish->bought);
    _pendingFree = false;
    if (wish->upgrade) {
        const ShopUpgradeData& data = Knowledge::Upgrade(*wish->upgrade);
        // Names the rank being bought, not the one held: at rank 0 the report says "Vacuum 1".
        _pending += " " + std::to_string(data.Rank() + 1);
        _pendingFree = data.NextRankPrice() == 0;
    }
    _hands->Click(*buy);
    return true;
}

}  // namespace islands
