/*
 * Drives the player through spawn, death and respawn. Update attaches to the local player when it
 * changes, places it and raises RespawnEvent; a death, reported by the health's event or noticed
 * by Update, starts the RespawnAfterDelay routine, which places and revives it. _respawning marks
 * the wait as pending, and while it is set a further death starts nothing.
 */
#include "platform/fps/SoloGameMode.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/SpawnPoint.h"

namespace islands {
void SoloGameMode::Describe(Fields& f) {
    f.Field("_spawnPoint", _spawnPoint);
    f.Field("_respawnDelay", _respawnDelay);
}

void SoloGameMode::Awake() {
    Register();
    if (_respawnDelay < 0.0f) {
        Log::Error("SoloGameMode on '{}': the respawn delay must not be negative",
                   GetObject().Path());
        _respawnDelay = 0.0f;
    }
}

// Clears the flag along with the routine: left set, it would make Update and OnAliveChanged ignore
// the dead player afterwards. Once Update runs again, it starts a new wait of the full delay.
void SoloGameMode::OnDisable() {
    if (!_respawning) return;
    StopRoutine(_respawnRoutine);
    _respawning = false;
}

void SoloGameMode::Update() {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    if (!player) return;
    // A new player counts as not yet spawned, so it is placed in this same call.
    if (_character.Get() != player) {
        Attach(*player);
        _spawned = false;
    }
    if (_spawned) {
        // Covers a death while this mode was disabled, which stopped or never began the wait.
        if (!_respawning && !player->IsAlive()) OnAliveChanged(false);
        return;
    }
    _spawned = true;
    Place(*player);
    RespawnEvent.Raise();
}

void SoloGameMode::Attach(FpsCharacter& character) {
    _character = &character;
    _aliveSubscription.Reset();
    _respawning = false;
    CharacterHealth* health = character.Health();
    if (!health) {
        Log::Error(
            "SoloGameMode: the player character '{}' has no CharacterHealth; it will not respawn",
            character.GetObject().Path());
        return;
    }
    _aliveSubscription = health->AliveChangedEvent.SubscribeScoped(
        LifeToken(), [this](bool alive) { OnAliveChanged(alive); });
}

void SoloGameMode::OnAliveChanged(bool alive) {
    if (alive || _respawning) return;
    _respawning = true;
    _respawnRoutine = StartRoutine(RespawnAfterDelay());
}

Routine SoloGameMode::RespawnAfterDelay() {
    co_await Wait::Seconds(_respawnDelay);
    // Cleared before Revive and RespawnEvent, so a death that a listener causes can start the next
    // wait.
    _respawning = false;
    _respawnRoutine = {};
    if (!_character) co_return;
    FpsCharacter& character = *_character;
    Place(character);
    if (CharacterHealth* health = character.Health()) health->Revive();
    RespawnEvent.Raise();
}

// Without a spawn point the callers still go on: the revival and RespawnEvent happen where the
// player stands.
void SoloGameMode::Place(FpsCharacter& character) {
    if (!_spawnPoint) {
        Log::Error("SoloGameMode on '{}': no spawn point; the player stays where it is",
                   GetObject().Path());
        return;
    }
    const Transform& spawn = _spawnPoint->GetTransform();
    character.Teleport(spawn.Position(), spawn.Rotation());
}

ISLANDS_REGISTER_COMPONENT(SoloGameMode)

}  // namespace islands
