#pragma once

#include "Planner.h"
#include "economy/ResourceType.h"
#include "inventory/InventoryItem.h"
#include "shop/ShopUpgradeItem.h"

#include <string>

namespace islands {

class FantomPit;
class LootBox;
class Merchant;
class Receiver;
class ShopUpgradeData;

/// What a player knows of the game beyond where things stand, in one place: each answer is
/// read from the game's state, and each is one a player has in front of them (the HUD's
/// counts, the shop's prices, the chunks risen, a chest's open lid) or remembers (having
/// talked to the merchant, beaten a pit's boss).
class Knowledge {
public:
    /// The island's level: how many chunks have risen, as the island shows.
    static int Level();
    /// Units of a material held, as the HUD counts them.
    static int Held(ResourceType material);
    /// Units of an item held (kits on the aid button, shells beside the shotgun).
    static int Amount(InventoryItem item);
    /// An upgrade's rank, price and lock, as the shop's entry shows them.
    static const ShopUpgradeData& Upgrade(ShopUpgradeItem item);
    static bool Owns(ShopUpgradeItem item);
    /// Beam charges held, as the beam button shows them.
    static int BeamCharges();
    /// Whether the merchant already talked (afterwards he opens the shop).
    static bool Talked(const Merchant& merchant);
    /// Whether a chest was opened this run, as its open lid shows (one opened on an earlier
    /// start is gone from the island).
    static bool Opened(const LootBox& chest);
    /// Whether a pit's boss was beaten.
    static bool Beaten(const FantomPit& pit);
    /// What a receiver's panel still asks for, what the factory's panel shows it making and
    /// what the HUD counts of each material they name.
    static Stocktake TakeStock(const Receiver& receiver);
    /// A material's name, as the factory's blocks and the progress line write it.
    static std::string NameOf(ResourceType material);
};

}  // namespace islands
