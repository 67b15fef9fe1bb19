#pragma once

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace islands {

class AdPanel;
class BasicEnemy;
class EnemySpawner;
class Engine;
class Fantom;
class FantomPit;
class LevelChunk;
class LootBox;
class MaterialSource;
class Merchant;
class Object;
class PowerupBeamButton;
class PowerupBeamCollectable;
class PreludePanel;
class Storyteller;
class WeaponPickupHandler;

/// What the autopilot has seen of the world. What stands in it is looked up once a scene
/// (the game's things stay where they are authored); creatures and the boss come and go, and
/// are looked for twice a second, as a player glancing around would.
class Survey {
public:
    /// Where a player can stand on the chunks risen so far, on the ground plane (x, z).
    struct Area {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    explicit Survey(Engine& engine) : _engine(&engine) {}

    /// Looks the world over again after a scene load; called every frame.
    void Update();
    /// Looks for creatures and the boss, twice a second of game time.
    void Glance();
    /// Notes which of the creatures seen are living this frame: every distance of a frame is
    /// measured against that one list.
    void GatherCreatures();
    /// Distance to the nearest living creature of this frame's list on the same level as
    /// `from` (and where it stands and which it is), skipping those `skip` answers true for.
    float NearestCreature(const glm::vec3& from, glm::vec3* where, BasicEnemy** which,
                          const std::function<bool(const Object&)>& skip = {}) const;
    /// Every chunk stands and its receiver is complete (before the first frame nothing is
    /// known).
    bool IslandDone() const;
    /// The ground of the chunks risen so far, `inset` metres in from its edges across and
    /// `insetAlong` metres along the island; none before the chunks are seen.
    std::optional<Area> StandingArea(float inset, float insetAlong) const;

    /// On a chunk that has risen into place (or on no chunk at all), where a player can
    /// reach it.
    static bool Standing(const Object& object);
    /// The chunk an object stands on, if any.
    static const LevelChunk* ChunkOf(const Object& object);

    const std::vector<Ref<AdPanel>>& AdPanels() const { return _adPanels; }
    PreludePanel* Prelude() const { return _prelude.Get(); }
    const std::vector<Ref<Merchant>>& Merchants() const { return _merchants; }
    const std::vector<Ref<LootBox>>& Chests() const { return _chests; }
    const std::vector<Ref<WeaponPickupHandler>>& Pickups() const { return _pickups; }
    const std::vector<Ref<Storyteller>>& Storytellers() const { return _storytellers; }
    const std::vector<Ref<FantomPit>>& Pits() const { return _pits; }
    const std::vector<Ref<EnemySpawner>>& Nests() const { return _nests; }
    const std::vector<Ref<MaterialSource>>& Sources() const { return _sources; }
    const std::vector<Ref<PowerupBeamCollectable>>& Charges() const { return _charges; }
    PowerupBeamButton* BeamButton() const { return _beamButton.Get(); }
    const std::vector<Ref<Fantom>>& Bosses() const { return _bosses; }

private:
    Engine* _engine;
    std::uint64_t _surveyedLoad = 0;  // the scene load it last surveyed (loads count from 1)
    double _nextGlanceAt = -1.0;
    Ref<PreludePanel> _prelude;
    std::vector<Ref<AdPanel>> _adPanels;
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
};

}  // namespace islands
