#pragma once

#include "shop/ShopUpgradeItem.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Hands;
class Object;

/// A trip to the shop: what is worth buying with the money held, and the clicks that buy it
/// (an entry, then its button), each purchase confirmed by the money it took.
class ShopVisit {
public:
    /// Something the shop sells that the autopilot wants.
    struct Wish {
        std::string_view entry;   // the shop list's entry that shows it
        std::string_view bought;  // how the report names it
        bool fill = false;        // bought by the fill button (ammunition), else "Buy"
        std::optional<ShopUpgradeItem> upgrade;  // a rank of an upgrade, else an item
    };

    ShopVisit(Hands& hands, std::string& activity) : _hands(&hands), _activity(&activity) {}

    /// The next thing worth buying with the money held, or null.
    static const Wish* NextWish();
    /// Whether a wish is worth walking to the merchant for.
    static bool WorthTheTrip(const Wish& wish);

    /// The shop will be opened again: it looks for wishes afresh.
    void Expect() { _done = false; }
    /// Works the open shop panel, one click at a time; true while it holds the player.
    bool Use(Object& panel);
    /// What the shop sold, in order ("Vacuum 1", "AidKit", "ShotgunAmmo"...).
    const std::vector<std::string>& Purchases() const { return _purchases; }
    /// The money each of those purchases took, in the same order.
    const std::vector<int>& Prices() const { return _prices; }

private:
    Hands* _hands;
    std::string* _activity;
    // The purchase clicked, confirmed by the money it took.
    std::string _pending;
    int _moneyBefore = 0;
    bool _pendingFree = false;
    bool _entryOpen = false;  // the wish's entry was clicked: its button comes next
    bool _done = false;
    std::vector<std::string> _purchases;
    std::vector<int> _prices;
};

}  // namespace islands
