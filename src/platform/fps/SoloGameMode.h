#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"

#include <memory>

namespace islands {

class FpsCharacter;
class SpawnPoint;

/// The single-player game mode: places the local player character at the spawn point when the
/// game starts and, a delay after each death, places it there again and revives it.
/// RespawnEvent follows every placement, the first included.
class SoloGameMode final : public SceneService<SoloGameMode> {
public:
    static constexpr float DefaultRespawnDelay = 2.0f;

    void Describe(Fields& f) override;

    SpawnPoint* GetSpawnPoint() const { return _spawnPoint; }
    void SetSpawnPoint(SpawnPoint* spawn) { _spawnPoint = spawn; }
    /// Game seconds between a death and the respawn.
    float RespawnDelay() const { return _respawnDelay; }
    /// True from a death until the respawn that follows it.
    bool IsRespawning() const { return _respawning; }

    Event<> RespawnEvent;

    // The first placement waits for the first frame call rather than Start, so every component
    // that subscribes to RespawnEvent in its own Start has done so.
    void Update() override;

private:
    void Awake() override;
    void OnDisable() override;

    void Attach(FpsCharacter& character);
    void OnAliveChanged(bool alive);
    Routine RespawnAfterDelay();
    void Place(FpsCharacter& character);

    SpawnPoint* _spawnPoint = nullptr;
    float _respawnDelay = DefaultRespawnDelay;
    Ref<FpsCharacter> _character;
    ScopedSubscription _aliveSubscription;  // the attached character's
    bool _spawned = false;
    bool _respawning = false;
    RoutineHandle _respawnRoutine;
};

}  // namespace islands
