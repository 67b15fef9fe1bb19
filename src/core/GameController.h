#pragma once

#include "platform/core/Event.h"
#include "platform/core/SceneService.h"

#include <cstdint>

namespace islands {

class SoundPlayer;
class SoloGameMode;

/// The game scene's controller: hooks the game into the framework's respawn, tells whether
/// the player was killed, pauses and resumes, and carries the resource debug key.
class GameController final : public SceneService<GameController> {
public:
    bool IsKilled() const { return _isKilled; }
    void SetIsKilled(bool killed) { _isKilled = killed; }
    Event<>& RespawnEvent() { return _respawnEvent; }
    /// After a respawn, when a new chunk starts to rise and on the way back to the menu: the
    /// inventory saves its amounts.
    static Event<>& InventorySaveEvent();
    /// After a new game erased the stored island: the inventory reads its amounts again, or it
    /// would write back the kits of the game that went.
    static Event<>& ProgressErasedEvent();
    /// The debug key T, raised inside the "grant" action: the ledger grants its resources.
    static Event<>& DebugGrantEvent();

    /// Pause: time scale 0, cursor shown and free. Resume: the time scale from before the
    /// pause (1 when not paused), cursor hidden and locked.
    void Pause(bool pause);
    /// On a phone: both mouse sensitivities become SenseRatio × 0.01. Elsewhere nothing.
    static void UpdateSense();
    /// Holds the player's movement, look and weapons (true) or gives them back (false), for
    /// the prelude while its texts run.
    void DisableControls(bool disable);
    /// A new chunk starts to rise: its sound, then the inventory is saved.
    void OnNewChunkUnlocked();

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRespawn();

    bool _isKilled = false;
    bool _isPaused = false;
    std::uint32_t _controlsContext = 0;  // the input focus held while controls are disabled
    float _scaleBeforePause = 1.0f;
    Event<> _respawnEvent;
    SoundPlayer* _respawnSound = nullptr;
    SoundPlayer* _chunkAppearSound = nullptr;
    SoloGameMode* _fpsGame = nullptr;
    ScopedSubscription _respawnSubscription;
};

}  // namespace islands
