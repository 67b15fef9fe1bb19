#pragma once

#include "Combat.h"
#include "Errands.h"
#include "FactoryVisit.h"
#include "Hands.h"
#include "Harvest.h"
#include "ScreenReader.h"
#include "ShopVisit.h"
#include "Survey.h"

#include <string>
#include <vector>

namespace islands {

class Engine;

/// Plays the whole game by the same inputs a player gives (the move stick, Shift, look
/// deltas, keys, clicks on the interface), from what a player sees: where sources,
/// receivers, chests, characters and creatures stand, what the receiver's panel, the shop,
/// the factory panel and the HUD show (what it reads of the game's state is in Knowledge).
/// Each frame it does the first of its behaviours that applies: an ad, the epilogue, a
/// pausing panel (shop, factory, pause), a conversation or the prelude, waiting to respawn,
/// a fight, a flight, an errand (merchant, chests, weapons, storytellers, the shop), the
/// island's loop (harvest, factory, delivery, the boss's pit), until the epilogue.
class Autopilot {
public:
    explicit Autopilot(Engine& engine);
    // Its behaviours hold on to its hands, survey and activity: it stays where it was made.
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    /// Feeds this frame's input; installed as a frame-begin hook.
    void Apply();

    const std::string& Activity() const { return _activity; }
    /// Game seconds at which each level was reached, from the level the run started at on.
    const std::vector<double>& LevelReachedAt() const { return _levelReachedAt; }
    /// Records when a level was first seen (after each frame).
    void NoteLevel(int level, double gameTime);
    /// How the run stood when a level was first seen: what a designer tunes a level against.
    struct Arrival {
        int level = 0;
        double at = 0.0;
        int money = 0;
        int kills = 0;
        int deaths = 0;
        int heals = 0;
        std::size_t purchases = 0;
    };
    /// One entry per level reached, from the level the run started at on.
    const std::vector<Arrival>& Arrivals() const { return _arrivals; }
    /// The game time of the last frame seen: where the level in progress stands.
    double LastSeenAt() const { return _lastSeenAt; }
    int Deaths() const { return _deaths; }
    int Heals() const { return _combat.Heals(); }
    int Reloads() const { return _combat.Reloads(); }
    int BeamsUsed() const { return _harvest.BeamsUsed(); }
    /// What the shop sold it, in order ("Vacuum 1", "AidKit", "ShotgunAmmo"...).
    const std::vector<std::string>& Purchases() const { return _shop.Purchases(); }
    const std::vector<int>& PurchasePrices() const { return _shop.Prices(); }

private:
    /// A panel that paused the game: buys in the shop, feeds the factory, closes any other.
    void UsePausingPanel();
    /// True while the player is dead or not yet there.
    bool AwaitRespawn();

    Engine* _engine;
    std::string _activity = "starting";
    Hands _hands;
    Survey _survey;
    ScreenReader _screen;
    ShopVisit _shop;
    FactoryVisit _factory;
    Combat _combat;
    Errands _errands;
    Harvest _harvest;
    std::vector<double> _levelReachedAt;  // from the level the run started at
    std::vector<Arrival> _arrivals;
    double _lastSeenAt = 0.0;
    int _firstLevel = 0;
    bool _wasAlive = true;
    int _deaths = 0;
};

}  // namespace islands
