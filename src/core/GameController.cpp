#include "core/GameController.h"

#include "audio/SoundPlayer.h"
#include "core/PlayerData.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InputSettings.h"
#include "platform/fps/SoloGameMode.h"

#include <utility>

namespace islands {

namespace {
struct ControllerEvents {
    Event<> inventorySave;
    Event<> progressErased;
    Event<> debugGrant;
};
PerRun<ControllerEvents> g_controllerEvents;
}  // namespace

Event<>& GameController::InventorySaveEvent() {
    return g_controllerEvents.Get().inventorySave;
}

Event<>& GameController::ProgressErasedEvent() {
    return g_controllerEvents.Get().progressErased;
}

Event<>& GameController::DebugGrantEvent() {
    return g_controllerEvents.Get().debugGrant;
}

void GameController::Describe(Fields& f) {
    f.Field("_respawnSound", _respawnSound);
    f.Field("_chunkAppearSound", _chunkAppearSound);
    f.OperationBool("Pause", [this](bool p) { Pause(p); });
    f.OperationBool("DisableControls", [this](bool d) { DisableControls(d); });
    f.Operation("OnNewChunkUnlocked", [this] { OnNewChunkUnlocked(); });
    f.Operation("UpdateSense", [] { UpdateSense(); });
}

void GameController::Awake() {
    Register();
    // Every Awake of the scene runs before any OnEnable, where the merchant and the quick
    // slots first ask for their names.
    LocalizationManager::ApplyToEngine(GetEngine());
}

// The respawn subscription is a member, so it ends with this controller.
void GameController::OnDestroy() {
    DisableControls(false);
}

void GameController::Start() {
    _fpsGame = SoloGameMode::Instance();
    if (_fpsGame) {
        _respawnSubscription =
            _fpsGame->RespawnEvent.SubscribeScoped(LifeToken(), [this] { OnRespawn(); });
    }
}

void GameController::OnRespawn() {
    if (_isKilled && _respawnSound) _respawnSound->Play();
    _isKilled = false;
    _respawnEvent.Raise();
    InventorySaveEvent().Raise();
}

void GameController::Pause(bool pause) {
    Platform& platform = GetEngine().GetPlatform();
    // Resuming gives back the scale the game ran at before the pause (a slowed run stays
    // slowed); a second pause does not forget it.
    if (pause && !_isPaused) _scaleBeforePause = GetEngine().GetTime().TimeScale();
    GetEngine().SetTimeScale(pause ? 0.0f : (_isPaused ? _scaleBeforePause : 1.0f));
    _isPaused = pause;
    platform.SetCursorVisible(pause);
    platform.SetCursorLocked(!pause);
}

void GameController::UpdateSense() {
    Engine& engine = Engine::Current();
    if (!engine.GetPlatform().IsMobile()) return;
    const float sensitivity = PlayerData::SenseRatio() * 0.01f;
    InputSettings& settings = engine.Service<InputSettings>();
    settings.SetHorizontalSensitivity(sensitivity);
    settings.SetVerticalSensitivity(sensitivity);
}

void GameController::DisableControls(bool disable) {
    // The prelude holds the player's movement, look and weapons by taking the input focus
    // from the character, as a menu does; asking twice for the same state does nothing.
    auto& focus = GetEngine().Service<InputFocus>();
    if (disable && _controlsContext == 0) {
        _controlsContext = focus.Push("DisabledControls");
    } else if (!disable && _controlsContext != 0) {
        focus.Pop(std::exchange(_controlsContext, 0));
    }
}

void GameController::OnNewChunkUnlocked() {
    if (_chunkAppearSound) _chunkAppearSound->Play();
    InventorySaveEvent().Raise();
}

void GameController::Update() {
    if (!GetEngine().GetInput().GetKeyDown(Key::T)) return;
    SettingsStore::Batch grant(GetEngine().GetSettings(), "grant");
    DebugGrantEvent().Raise();
}

ISLANDS_REGISTER_COMPONENT(GameController)

}  // namespace islands
