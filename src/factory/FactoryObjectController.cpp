/*
 * Drives the factory vehicle from station to station along the ways that its checkpoints hold. Its
 * progress lives in two stored settings, the activation flag and the last checkpoint index, read
 * and saved through static accessors so that other components can use them without an instance.
 * Checkpoints arrive through RegisterCheckpoint, and the one matching the stored index places the
 * vehicle. Level events, scene triggers and activation all lead to MoveToNextCheckpoint, which
 * hands the current checkpoint's way to the SplineAgent and stores the next index.
 */
#include "factory/FactoryObjectController.h"

#include "audio/SoundPlayer.h"
#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "factory/FactoryCheckpoint.h"
#include "factory/FactoryManager.h"
#include "factory/SplineAgent.h"
#include "factory/SplineWay.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/physics/Collider.h"
#include "platform/settings/SettingsStore.h"

#include <vector>

namespace islands {

bool FactoryObjectController::IsFactoryActivated() {
    return Engine::Current().GetSettings().GetBool("IsFactoryActivated");
}

void FactoryObjectController::SetIsFactoryActivated(bool activated) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetBool("IsFactoryActivated", activated);
    settings.Save();
}

int FactoryObjectController::LastCheckpointIndex() {
    return Engine::Current().GetSettings().GetInt("LastCheckpointIndex", 0);
}

void FactoryObjectController::SetLastCheckpointIndex(int index) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt("LastCheckpointIndex", index);
    settings.Save();
}

void FactoryObjectController::Describe(Fields& f) {
    f.Field("_factoryAppearLevel", _factoryAppearLevel);
    f.Field("_factoryView", _factoryView);
    f.Field("_conversionFxView", _conversionFxView);
    f.Field("_moveRailsSound", _moveRailsSound);
    f.Operation("Activate", [this] { Activate(); });
    f.Operation("OnFactoryTrigger", [this] { OnFactoryTrigger(); });
    f.Operation("MoveToNextCheckpoint", [this] { MoveToNextCheckpoint(); });
}

void FactoryObjectController::Awake() {
    Register();
    _levelReady = LevelChunk::LevelReadyEvent().SubscribeScoped(
        LifeToken(), [this](int level) { OnLevelChanged(level); });
    // With the default appear level of 4, a player at level 3 gets no vehicle yet; OnLevelChanged
    // brings it back when an event reports level 4 or more.
    if (PlayerData::Level() < _factoryAppearLevel) SetPresent(false);
}

// Below its level the vehicle is absent, not only unseen: nothing bumps into it or uses it.
void FactoryObjectController::SetPresent(bool present) {
    if (Object* view = _factoryView.Get()) view->SetActive(present);
    std::vector<Collider*> colliders;
    GetObject().GetComponents(colliders);
    for (Collider* collider : colliders) collider->SetEnabled(present);
    if (InteractiveObject* use = GetComponent<InteractiveObject>()) use->SetEnabled(present);
}

void FactoryObjectController::Start() {
    if (SplineAgent* agent = Agent()) {
        _started = agent->StartEvent.SubscribeScoped(LifeToken(), [this] {
            if (_moveRailsSound) _moveRailsSound->Play();
        });
        _stopped = agent->StopEvent.SubscribeScoped(LifeToken(), [this] {
            if (_moveRailsSound) _moveRailsSound->Stop();
        });
    }
    // Has to agree with _isFxShown starting as false: Update switches the effect only on a change,
    // so one left active here would stay on with nothing queued.
    if (Object* fx = _conversionFxView.Get()) fx->SetActive(false);
}

SplineAgent* FactoryObjectController::Agent() {
    if (!_splineAgent) _splineAgent = GetComponent<SplineAgent>();
    return _splineAgent;
}

void FactoryObjectController::RegisterCheckpoint(FactoryCheckpoint& checkpoint) {
    // count is asked first because operator[] would insert an empty entry for an unknown index.
    // The first checkpoint of an index is kept; an entry whose reference is empty gets replaced.
    if (_checkpointsList.count(checkpoint.Index()) && _checkpointsList[checkpoint.Index()]) return;
    _checkpointsList[checkpoint.Index()] = &checkpoint;
    // Registration order does not matter: the vehicle is placed when the checkpoint with the
    // stored index turns up, which is index 0 if nothing has been stored.
    if (!_isStartPositionSet && checkpoint.Index() == LastCheckpointIndex()) SetStartPosition();
}

void FactoryObjectController::SetStartPosition() {
    auto it = _checkpointsList.find(LastCheckpointIndex());
    if (it == _checkpointsList.end() || !it->second) return;
    // Keeps a checkpoint that registers later, under an index stored in the meantime, from pulling
    // the vehicle off its journey.
    _isStartPositionSet = true;
    SetPosition(*it->second);
}

void FactoryObjectController::SetPosition(const FactoryCheckpoint& checkpoint) {
    GetTransform().SetPositionAndRotation(checkpoint.Position(), checkpoint.Rotation());
}

// With 2 stored, this looks up checkpoint 3, travels the way belonging to checkpoint 2 and stores
// 3. The vehicle does not set out, and the stored index stays, before activation, when no next
// checkpoint is registered, or when the current checkpoint, its way or the agent is missing.
void FactoryObjectController::MoveToNextCheckpoint() {
    SettingsStore::Batch journey(GetEngine().GetSettings(), "factory");
    if (!IsFactoryActivated()) return;
    const int current = LastCheckpointIndex();
    _nextCheckpoint = current + 1;
    auto next = _checkpointsList.find(_nextCheckpoint);
    if (next == _checkpointsList.end() || !next->second) return;
    auto here = _checkpointsList.find(current);
    FactoryCheckpoint* from = here != _checkpointsList.end() ? here->second.Get() : nullptr;
    SplineAgent* agent = Agent();
    if (!from || !from->Way() || !agent) return;
    agent->StartWay(*from->Way());
    // The destination is stored as the journey starts: a restart on the way puts the
    // vehicle there.
    SetLastCheckpointIndex(_nextCheckpoint);
}

void FactoryObjectController::Activate() {
    SettingsStore::Batch journey(GetEngine().GetSettings(), "factory");
    // The flag has to be set first, since MoveToNextCheckpoint returns at once without it. Both
    // writes fall within the scope of the batch above.
    SetIsFactoryActivated(true);
    MoveToNextCheckpoint();
}

void FactoryObjectController::OnFactoryTrigger() {
    // A stored 5 still moves on, to 6; from 6 a trigger does nothing. Level events are not bound
    // by this limit.
    if (LastCheckpointIndex() < 6) MoveToNextCheckpoint();
}

void FactoryObjectController::OnLevelChanged(int level) {
    // Each event at or above the appear level asks for one more station; before activation it just
    // shows the vehicle.
    if (level < _factoryAppearLevel) return;
    SetPresent(true);
    MoveToNextCheckpoint();
}

void FactoryObjectController::Update() {
    if (!IsFactoryActivated()) return;
    FactoryManager* factory = FactoryManager::Instance();
    const bool any = factory && factory->IsAnyConversion();
    // Polled every frame, so the effect object is touched only when the answer differs from what
    // is shown.
    if (any == _isFxShown) return;
    _isFxShown = any;
    if (Object* fx = _conversionFxView.Get()) fx->SetActive(any);
}

ISLANDS_REGISTER_COMPONENT(FactoryObjectController)

}  // namespace islands
