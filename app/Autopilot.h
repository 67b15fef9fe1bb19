#pragma once

#include "platform/core/Ref.h"
#include "platform/input/Key.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace islands {

class Engine;
class MaterialSource;
class Object;
class AdPanel;
class BasicEnemy;
class EnemySpawner;
class Fantom;
class FantomPit;
class LevelChunk;
class LootBox;
class Merchant;
class Storyteller;
class WeaponPickupHandler;
class FpsCharacter;
class PowerupBeamButton;
class PowerupBeamCollectable;
class PreludePanel;
class Receiver;
class Scene;

/// Plays the whole game by the same inputs a player gives (the move stick, Shift, look
/// deltas, keys, clicks on the interface), reading only what a player sees: where sources,
/// receivers, chests, characters and creatures stand, what the receiver's panel, the shop,
/// the factory panel and the HUD show. It talks to the merchant and the storytellers, opens
/// chests, takes weapons, shops, feeds the factory, fights creatures and the boss, harvests
/// what the current receiver still misses and delivers it, until the epilogue.
class Autopilot {
public:
    explicit Autopilot(Engine& engine);

    /// Feeds this frame's input; installed as a frame-begin hook.
    void Apply();

    const std::string& Activity() const { return _activity; }
    /// Game seconds at which each level was reached, from the level the run started at on.
    const std::vector<double>& LevelReachedAt() const { return _levelReachedAt; }
    /// Records when a level was first seen (after each frame).
    void NoteLevel(int level, double gameTime);
    int Deaths() const { return _deaths; }
    int Heals() const { return _heals; }
    int Reloads() const { return _reloads; }
    int BeamsUsed() const { return _beams; }
    /// What the shop sold it, in order ("Vacuum 1", "Aid", "ShotgunAmmo"...).
    const std::vector<std::string>& Purchases() const { return _purchases; }

private:
    /// Panels and conversations that hold the player: true while one does.
    bool ReadTheScreen();
    /// A panel that paused the game: buys in the shop, feeds the factory, then closes it.
    void UsePausingPanel();
    bool PanelClickDue();
    bool Shop(Object& panel);
    bool Factory(Object& panel);
    bool Fight(FpsCharacter& player);
    bool Flee(FpsCharacter& player);
    bool Errand(FpsCharacter& player);
    void IslandLoop(FpsCharacter& player, Receiver* receiver);

    void Steer(const glm::vec3& target, float stopDistance, bool aim, const glm::vec3& aimPoint);
    /// Turns the view toward a point; returns how far off the aim still is, in degrees.
    float AimAt(const glm::vec3& point);
    void Look(float yawDegrees, float pitchDegrees);
    /// Walks up to an object a player can use, aims at it and presses the use key.
    void GoUse(Object& target, const glm::vec3& aimPoint, const std::string& activity);
    /// Holds the weapon of this quick slot and fires at the point once aimed.
    void Shoot(FpsCharacter& player, int slot, const glm::vec3& aimPoint);
    void Tap(Key key);
    void Click(const Object& button);
    void Stand();

    MaterialSource* PickSource(int material, const glm::vec3& from);
    void GatherCreatures();
    /// Distance to the nearest living creature gathered this frame (and where it stands).
    float NearestCreature(const glm::vec3& from, glm::vec3* where, BasicEnemy** which) const;
    bool DealWithAd();
    int ShopWish() const;

    Engine* _engine;
    std::string _activity = "starting";
    std::vector<double> _levelReachedAt;  // from the level the run started at
    int _firstLevel = 0;
    MaterialSource* _target = nullptr;
    std::weak_ptr<const void> _targetLife;
    double _progressCheckAt = 0.0;
    float _bestDistance = 1e9f;
    double _sidestepUntil = -1.0;
    float _sidestepDirection = 1.0f;
    int _stuckCount = 0;
    Ref<PreludePanel> _prelude;
    std::vector<Ref<AdPanel>> _adPanels;
    // What stands in the world is looked up once a scene (the game's things stay where they
    // are authored); creatures and the boss come and go, and are looked for twice a second,
    // as a player glancing around would.
    void Survey();
    void Glance();
    bool IslandDone() const;
    std::uint64_t _surveyedLoad = 0;  // the scene load it last surveyed (loads count from 1)
    double _nextGlanceAt = -1.0;
    std::vector<Ref<Merchant>> _merchants;
    std::vector<Ref<LootBox>> _chests;
    std::vector<Ref<WeaponPickupHandler>> _pickups;
    std::vector<Ref<Storyteller>> _storytellers;
    std::vector<Ref<FantomPit>> _pits;
    std::vector<Ref<EnemySpawner>> _nests;
    std::vector<Ref<LevelChunk>> _chunks;
    std::vector<Ref<MaterialSource>> _sources;
    std::vector<Ref<PowerupBeamCollectable>> _charges;
    Ref<PowerupBeamButton> _beamButton;
    std::vector<Ref<BasicEnemy>> _seenCreatures;
    std::vector<Ref<Fantom>> _bosses;
    std::vector<BasicEnemy*> _creatures;  // this frame's living, kept to reuse its memory
    // What it is shooting at, and since when its health has not dropped: a target the shots
    // do not reach is walked up to, then left alone for a while.
    // Held as references: a creature that died may leave its address to the next one.
    Ref<Object> _engaged;
    float _engagedHealth = 0.0f;
    double _engagedProgressAt = 0.0;
    std::vector<std::pair<Ref<Object>, double>> _ignored;  // until when
    bool Ignored(const Object* o) const;
    bool _fleeing = false;
    std::vector<Key> _tapped;  // pressed last frame, let go this one
    double _nextUseAt = 0.0;
    double _nextClickAt = 0.0;
    double _nextHealAt = 0.0;
    double _nextBeamAt = 0.0;
    bool _triggerDown = false;
    // A conversation it started and with whom: a storyteller counts as heard this run once
    // it has ended (the epilogue counts the conversations of one run). Held as references, as
    // the targets are: a storyteller of a later load may stand at an earlier one's address.
    Ref<Object> _talkingTo;
    bool _conversationSeen = false;
    std::vector<Ref<Object>> _heard;
    // The purchase clicked in the shop, confirmed by the money it took.
    std::string _pendingPurchase;
    int _moneyBeforePurchase = 0;
    bool _pendingFree = false;
    int _shopStep = 0;
    bool _shopDone = false;
    bool _factoryDone = false;
    bool _wasAlive = true;
    int _deaths = 0;
    int _heals = 0;
    int _reloads = 0;
    int _beams = 0;
    std::vector<std::string> _purchases;
};

}  // namespace islands
