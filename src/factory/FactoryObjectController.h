#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneService.h"

#include <map>

namespace islands {

class FactoryCheckpoint;
class SoundPlayer;
class SplineAgent;

/// The factory vehicle on its rails: hidden until the player's level reaches it, waiting in
/// its hangar until activated, then one station on each time a chunk finishes rising (or a
/// scene trigger says so). Where it set out for is stored when it sets out, so a restart
/// puts it at that station at once. Its working effect runs while anything is queued.
class FactoryObjectController final : public SceneService<FactoryObjectController> {
public:
    static bool IsFactoryActivated();
    static void SetIsFactoryActivated(bool activated);
    static int LastCheckpointIndex();
    static void SetLastCheckpointIndex(int index);

    void RegisterCheckpoint(FactoryCheckpoint& checkpoint);
    void MoveToNextCheckpoint();
    void Activate();
    void OnFactoryTrigger();
    void SetStartPosition();
    void SetPosition(const FactoryCheckpoint& checkpoint);
    SplineAgent* Agent();
    int NextCheckpoint() const { return _nextCheckpoint; }

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnLevelChanged(int level);
    void SetPresent(bool present);

    int _factoryAppearLevel = 4;
    Ref<Object> _factoryView;
    Ref<Object> _conversionFxView;
    SoundPlayer* _moveRailsSound = nullptr;
    SplineAgent* _splineAgent = nullptr;
    std::map<int, Ref<FactoryCheckpoint>> _checkpointsList;
    bool _isStartPositionSet = false;
    int _nextCheckpoint = 0;
    bool _isFxShown = false;
    ScopedSubscription _levelReady;
    ScopedSubscription _started;
    ScopedSubscription _stopped;
};

}  // namespace islands
