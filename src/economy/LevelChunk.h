#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <glm/glm.hpp>

namespace islands {

class MyCheckpoint;
class Receiver;

/// One island chunk, tied to one level: finished chunks stand, the current one has its
/// receiver open, later ones wait 30 m below and rise when their level comes.
class LevelChunk final : public Component {
public:
    static constexpr float ChunkAppearTime = 11.0f;
    static constexpr float HiddenPosDeltaY = -30.0f;
    static constexpr float RiseShakeTime = 14.0f;

    static Receiver* CurrentReceiver();
    static Event<int>& LevelReadyEvent();
    static Event<int>& StartLevelReadyEvent();
    /// Chunks rising right now.
    static int RisingCount();

    void HideView(bool hide);
    int LevelIndex() const { return _levelIndex; }
    bool IsRising() const { return _rising; }
    Object* LevelView() const { return _levelView; }
    Receiver* GetReceiver() const { return _receiver; }
    const glm::vec3& ShownPosition() const { return _shownPosition; }
    const glm::vec3& HiddenPosition() const { return _hiddenPosition; }

    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;

private:
    void UpdateView(int level, bool isStart);
    void PlayChunkAppearAnimation();
    Routine Appear(float animTime);
    void OnChunkReady();
    void PlaceView(const glm::vec3& position);
    void SetEnemiesActive(bool active);

    int _levelIndex = 0;
    Receiver* _receiver = nullptr;
    Object* _levelView = nullptr;
    MyCheckpoint* _checkpoint = nullptr;
    Object* _enemiesRoot = nullptr;
    glm::vec3 _shownPosition{0.0f};
    glm::vec3 _hiddenPosition{0.0f};
    bool _rising = false;
    ScopedSubscription _levelSubscription;  // for the chunk's lifetime
};

}  // namespace islands
