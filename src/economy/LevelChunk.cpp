/*
 * Shows, hides and raises one chunk of the island according to the player's level. Start places it
 * at once from the stored level; later level changes reach UpdateView through the subscription,
 * and the chunk whose index matches rises in a routine that ends in OnChunkReady. All chunks share
 * the current receiver, the ready events and the count of those rising.
 */
#include "economy/LevelChunk.h"

#include "core/GameController.h"
#include "core/Linker.h"
#include "core/MyCheckpoint.h"
#include "core/PlayerData.h"
#include "economy/Receiver.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/core/Ref.h"

namespace islands {

namespace {

struct Shared {
    Ref<Receiver> currentReceiver;
    Event<int> levelReady;
    Event<int> startLevelReady;
    // Each chunk counts at most once, guarded by its own _rising flag.
    int rising = 0;
};
PerRun<Shared> g_shared;

void SetCurrentReceiver(Receiver* receiver) {
    g_shared.Get().currentReceiver = receiver;
}

}  // namespace

Receiver* LevelChunk::CurrentReceiver() {
    return g_shared.Get().currentReceiver.Get();
}

Event<int>& LevelChunk::LevelReadyEvent() {
    return g_shared.Get().levelReady;
}
Event<int>& LevelChunk::StartLevelReadyEvent() {
    return g_shared.Get().startLevelReady;
}
int LevelChunk::RisingCount() {
    return g_shared.Get().rising;
}

void LevelChunk::Describe(Fields& f) {
    f.Field("_levelIndex", _levelIndex, Fields::Range::NonNegative());
    f.Field("_receiver", _receiver);
    f.Field("_levelView", _levelView);
    f.Field("_checkpoint", _checkpoint);
    f.Field("_enemiesRoot", _enemiesRoot);
    f.OperationBool("HideView", [this](bool hide) { HideView(hide); });
}

void LevelChunk::Awake() {
    // Both end positions come from the chunk's authored place, so they are taken before the view
    // is moved.
    _shownPosition = GetTransform().Position();
    _hiddenPosition = _shownPosition + glm::vec3(0.0f, HiddenPosDeltaY, 0.0f);
    SetEnemiesActive(false);
}

void LevelChunk::Start() {
    _levelSubscription = PlayerData::LevelChangedEvent().SubscribeScoped(
        LifeToken(), [this](int level) { UpdateView(level, false); });
    UpdateView(PlayerData::Level(), true);
}

void LevelChunk::SetEnemiesActive(bool active) {
    if (_enemiesRoot) _enemiesRoot->SetActive(active);
}

void LevelChunk::PlaceView(const glm::vec3& position) {
    if (_levelView) _levelView->GetTransform().SetPosition(position);
}

void LevelChunk::HideView(bool hide) {
    if (_levelView) _levelView->SetActive(!hide);
}

// At start with level 2, chunks 0 and 1 stand with their receivers disabled, chunk 2 stands with
// its receiver initialised, and chunk 3 is hidden below. Afterwards only the chunk equal to the
// new level reacts.
void LevelChunk::UpdateView(int level, bool isStart) {
    if (isStart) {
        if (level < _levelIndex) {
            if (_receiver) _receiver->DisableReceiver();
            HideView(true);
            PlaceView(_hiddenPosition);
        } else if (level > _levelIndex) {
            if (_receiver) _receiver->DisableReceiver();
            HideView(false);
            PlaceView(_shownPosition);
            SetEnemiesActive(true);
        } else {
            if (_receiver) _receiver->Init();
            HideView(false);
            PlaceView(_shownPosition);
            SetEnemiesActive(true);
            SetCurrentReceiver(_receiver);
            StartLevelReadyEvent().Raise(_levelIndex);
        }
        return;
    }
    if (level != _levelIndex) return;
    HideView(false);
    if (_receiver) _receiver->Init();
    PlaceView(_hiddenPosition);
    PlayChunkAppearAnimation();
}

void LevelChunk::PlayChunkAppearAnimation() {
    if (!_rising) ++g_shared.Get().rising;
    _rising = true;
    StartRoutine(Appear(ChunkAppearTime));
    if (Linker* linker = Linker::Instance()) linker->ShakeCamera(RiseShakeTime);
    if (GameController* controller = GameController::Instance()) controller->OnNewChunkUnlocked();
}

Routine LevelChunk::Appear(float animTime) {
    float timer = animTime;
    while (timer > 0.0f) {
        // With animTime 4 and timer 3 the view is a quarter of the way up. A time of zero skips
        // the loop, and with it the division.
        PlaceView(glm::mix(_hiddenPosition, _shownPosition, 1.0f - timer / animTime));
        timer -= GetEngine().GetTime().DeltaTime();
        co_await Wait::EndOfFrame();
    }
    OnChunkReady();
}

void LevelChunk::OnChunkReady() {
    if (_rising) --g_shared.Get().rising;
    _rising = false;
    // The loop ends before it draws the final step, so the view is set exactly in place here.
    PlaceView(_shownPosition);
    if (_checkpoint) _checkpoint->Activate();
    SetEnemiesActive(true);
    // Set before the event, so handlers that ask CurrentReceiver get this chunk's; during the rise
    // the previous one stays current.
    SetCurrentReceiver(_receiver);
    LevelReadyEvent().Raise(_levelIndex);
}

ISLANDS_REGISTER_COMPONENT(LevelChunk)

}  // namespace islands
